/*
 * Finds a text file under the resources root by trying a fixed list of extensions and returns its
 * bytes whole.
 */
#include "engine/resources/TextAsset.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"

namespace sq {

std::optional<std::string> TextAsset::Load(std::string_view name) {
    namespace fs = std::filesystem;
    // Two dots anywhere reject the name, even inside a segment such as "a..b".
    if (name.empty() || name.find("..") != std::string_view::npos) return std::nullopt;
    static constexpr std::array<std::string_view, 5> kExtensions = {".xml", ".json", ".txt", ".csv",
                                                                    ".bytes"};
    for (std::string_view ext : kExtensions) {
        fs::path path = fs::path(Resources::Root()) / (std::string(name) + std::string(ext));
        std::error_code ec;
        // The error_code overload returns false instead of throwing, so a failed lookup moves on
        // to the next extension.
        if (!fs::is_regular_file(path, ec)) continue;
        std::ifstream in(path, std::ios::binary);
        // A file that exists but will not open ends the search.
        if (!in) return std::nullopt;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

}  // namespace sq
