#pragma once
// The cached icons of other applications (cross-promotion): PNG files under the icon cache.
// A file that exists but does not read is deleted, so a broken download is fetched again.
#include <string>
#include <string_view>

#include "engine/render/Png.h"

namespace ZUV::Utility {

class Texture2DUtils {
public:
    // False when the file does not exist or does not read (logged with "Read texture").
    static bool TryLoad(const std::string& path, sq::PixelImage& texture);
    static bool TryLoadSprite(const std::string& path, sq::PixelImage& sprite);
    static bool CacheLikeIconFor(std::string_view alias, const sq::PixelImage& icon);
    static bool TryLoadIconFor(std::string_view alias, sq::PixelImage& sprite);
    static bool EncodeToPNG(const sq::PixelImage& texture, const std::string& path);
};

}  // namespace ZUV::Utility
