#pragma once
// A record kept as one JSON text in a cache file: read back at start, replaced when a newer
// one arrives. Failures are reported through CatchedException under the caller's prefix.
//   auto info = CachedRecord::Read<ApplicationInfo>(path, "Read AppStore Info from Cache",
//                                                   &ApplicationInfo::FromJson);
//   CachedRecord::Write(path, info.ToJson(), "Save Curren Application info to cache");
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZUV::Utility::CachedRecord {

// The whole file, or none when it cannot be opened.
std::optional<std::string> ReadText(const std::string& path);
// Reports "<prefix> ... - <why>" as a caught failure.
void Report(std::string_view prefix, const std::string& why);

// The record in the file: none when there is no file, and none (reported under `prefix`)
// when its text is not such a record. `parse` sets the reason it refused a text.
template <class Record>
std::optional<Record> Read(
    const std::string& path, std::string_view prefix,
    const std::function<std::optional<Record>(std::string_view, std::string*)>& parse) {
    std::optional<std::string> text = ReadText(path);
    if (!text) return std::nullopt;
    std::string why;
    if (std::optional<Record> record = parse(*text, &why)) return record;
    Report(prefix, why);
    return std::nullopt;
}

// Replaces the file with `json`; a failure ("cannot write <file name>") is reported under
// `prefix` and answers false.
bool Write(const std::string& path, std::string_view json, std::string_view prefix);

}  // namespace ZUV::Utility::CachedRecord
