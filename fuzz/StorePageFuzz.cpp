// Store pages are outside text: any bytes must give a record or none, never a crash, and a
// record must hold only what later requests may use (an https icon, checked ids).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/store/StorePageParser.h"

namespace {

using ZUV::AppStore::StorePageParser;
using sq::platform::DevicePlatform;

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

size_t Characters(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto page = StorePageParser::ParseAndroidPage(body);
    if (page.info) {
        Check(StorePageParser::IsHttpsAddress(page.info->artworkUrl100));
        Check(page.info->artistId.empty() ||
              StorePageParser::IsAccountPath(std::string_view(page.info->artistId).substr(14)));
        Check(page.info->imageURL().empty() || StorePageParser::IsHttpsAddress(page.info->imageURL()));
        Check(Characters(page.info->description) <= 100);
    }
    if (auto lookup = StorePageParser::ParseiOSLookup(body))
        Check(lookup->artworkUrl100.empty() || StorePageParser::IsHttpsAddress(lookup->artworkUrl100));
    if (auto id = StorePageParser::ParseAccountPage(body, DevicePlatform::Android)) Check(StorePageParser::IsPackageId(*id));
    if (auto id = StorePageParser::ParseAccountPage(body, DevicePlatform::IOS)) Check(StorePageParser::IsDigits(*id));
    return 0;
}
