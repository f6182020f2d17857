/*
 * Reads and writes whole cache files as raw bytes and logs failures instead of throwing them.
 */
#include "framework/utils/CachedRecord.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/core/CatchedException.h"

namespace ZUV::Utility::CachedRecord {

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An existing empty file gives an empty string, not none, so it reaches the parser.
    return text.str();
}

void Report(std::string_view prefix, const std::string& why) {
    CatchedException::Log(prefix, std::runtime_error(why));
}

bool Write(const std::string& path, std::string_view json, std::string_view prefix) {
    // Opening truncates the file, so the old record is lost even if the write then fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << json;
    // A failed open or write leaves the stream in a failed state, so this one test covers every
    // step.
    if (out.flush()) return true;
    Report(prefix, "cannot write " + std::filesystem::path(path).filename().string());
    return false;
}

}  // namespace ZUV::Utility::CachedRecord
