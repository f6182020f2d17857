/*
 * Reads and writes cached icons as PNG files, reporting failures by false and the log. Saving and
 * loading by alias both take the path from ConstSettings::GetStorageIconPath, so aliases equal up
 * to their first '/' share one file.
 */
#include "framework/utils/Texture2DUtils.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/utils/ConstSettings.h"
#include "framework/utils/Utils.h"

namespace ZUV::Utility {

namespace fs = std::filesystem;

bool Texture2DUtils::TryLoad(const std::string& path, sq::PixelImage& texture) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    if (sq::ReadPng(path, texture)) return true;
    Utils::LogException(std::runtime_error("cannot decode " + path), "Read texture");
    return false;
}

bool Texture2DUtils::TryLoadSprite(const std::string& path, sq::PixelImage& sprite) {
    std::error_code ec;
    // Tested here as well as in TryLoad, so that a later false means an undecodable file; a
    // missing one is neither logged nor deleted.
    if (!fs::is_regular_file(path, ec)) return false;
    if (TryLoad(path, sprite)) return true;
    sq::Debug::LogError("Can't read content at " + path);
    // remove also returns false when the file is already gone; only a set ec is a real failure.
    if (!fs::remove(path, ec) && ec)
        Utils::LogException(std::runtime_error(ec.message() + ": " + path), "Delete corrupted cache");
    return false;
}

bool Texture2DUtils::CacheLikeIconFor(std::string_view alias, const sq::PixelImage& icon) {
    // This call also creates the folder, so it must come before the write.
    auto path = ConstSettings::GetStorageIconPath(alias);
    if (!path) return false;
    if (EncodeToPNG(icon, *path)) return true;
    Utils::LogException(std::runtime_error("cannot write " + *path), "Save Icon.");
    return false;
}

bool Texture2DUtils::TryLoadIconFor(std::string_view alias, sq::PixelImage& sprite) {
    auto path = ConstSettings::GetStorageIconPath(alias);
    return path && TryLoadSprite(*path, sprite);
}

bool Texture2DUtils::EncodeToPNG(const sq::PixelImage& texture, const std::string& path) {
    return sq::WritePng(path, texture);
}

}  // namespace ZUV::Utility
