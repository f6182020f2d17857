// The preference store file from any bytes: opened read-only and for writing (a file that is
// not a store is moved aside), every value read, a change saved and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const bool quiet = (sq::fuzz::Quiet(), true);
    (void)quiet;
    const fs::path dir = sq::fuzz::Scratch() / "prefs";
    fs::remove_all(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    sq::fuzz::WriteFile(path, sq::fuzz::Text(data, size));
    using sq::PlayerPrefs;
    if (PlayerPrefs::OpenReadOnly(path)) {
        for (const std::string& key : PlayerPrefs::KeysWithPrefix(""))
            (void)PlayerPrefs::GetString(key), (void)PlayerPrefs::NonStringValue(key);
        PlayerPrefs::Close();
    }
    if (PlayerPrefs::Open(path)) {
        for (const std::string& key : PlayerPrefs::KeysWithPrefix(""))
            (void)PlayerPrefs::GetString(key), (void)PlayerPrefs::GetInt(key),
                (void)PlayerPrefs::NonStringValue(key);
        PlayerPrefs::SetString("game_state_save", "{}");
        PlayerPrefs::SetInt("fuzz", 1);
        const bool saved = PlayerPrefs::Save();
        PlayerPrefs::Close();
        // A store that opened and saved must give the value back.
        if (saved && (!PlayerPrefs::Open(path) || PlayerPrefs::GetString("game_state_save") != "{}"))
            std::abort();
        PlayerPrefs::Close();
    }
    return 0;
}
