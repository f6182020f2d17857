/*
 * Creates a uniquely named directory under the system temp path for as long as the object lives,
 * with two free helpers that read and write whole files as raw bytes.
 */
#pragma once
// A fresh folder per test for store files, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sq::test {

class PrefsTestDir {
public:
    PrefsTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sq-prefs-XXXXXX").string();
        // mkdtemp writes the real name over the X's in this buffer, so pattern is usable only
        // after success; on failure dir_ stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~PrefsTestDir() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    PrefsTestDir(const PrefsTestDir&) = delete;
    PrefsTestDir& operator=(const PrefsTestDir&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace sq::test
