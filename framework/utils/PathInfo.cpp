/*
 * Composes the location of a language's asset bundle from a prefix, folders for platform and
 * version, the language name and a postfix. GetRoot decides between remote and local: a root sends
 * Path to the remote layout, while no root, or an empty one, selects the local layout. The
 * settings are read on each call, so a changed storage path, version or list of local languages
 * shows in the next path.
 */
#include "framework/core/PathInfo.h"

#include <algorithm>
#include <cctype>

#include "framework/core/ZUVSettings.h"
#include "framework/localization/Languages.h"
#include "framework/utils/ConstSettings.h"

namespace ZUV::Utility {

namespace {

bool StoredLocally(Localization::Language lang) {
    const auto& local = ZUVSettings::settings().localized_local_storage;
    return std::find(local.begin(), local.end(), lang) != local.end();
}

std::string LanguagePart(Localization::Language lang) {
    if (lang == Localization::Language::None) return {};
    std::string name = Localization::LanguageName(lang);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

std::string RunningPlatformName() {
    return std::string(sq::platform::Device::Name(sq::platform::Device::Platform()));
}

}  // namespace

// nullopt means "use local storage". The local-language test comes first, so it wins over a
// configured prefix when allow_local_lang is set.
std::optional<std::string> PathInfo::GetRoot(Localization::Language lang, bool allow_local_lang) const {
    if (allow_local_lang && StoredLocally(lang)) return std::nullopt;
    if (prefix == main_project_folder) return ZUVSettings::settings().global_bundle_storage_path;
    if (prefix.empty()) return std::nullopt;
    return prefix;
}

// With root "cdn", platform "p", version "12", a language named French and postfix ".x" the result
// is "cdn/p/12/french.x". With local_root "r" and no root it is "r/p/french.x": the local layout
// has no version folder. Empty parts are skipped, so they leave no double '/'.
std::string PathInfo::Path(Localization::Language lang, std::string_view local_root,
                           std::string_view platform, std::string_view version, bool,
                           bool allow_local_lang) const {
    std::string path;
    auto folder = [&](std::string_view part) {
        if (!part.empty()) path += std::string(part) + "/";
    };
    if (auto root = GetRoot(lang, allow_local_lang); root && !root->empty()) {
        path = *root;
        if (!path.empty() && path.back() != '/') path += "/";
        folder(platform);
        folder(version);
    } else {
        folder(local_root);
        folder(platform);
    }
    return path + LanguagePart(lang) + postfix;
}

std::string PathInfo::Path(Localization::Language lang) const {
    return Path(lang, "StreamingAssets", GetPlatformFolderName(RunningPlatformName()), VersionFolder(), false,
                true);
}

// Unlike Path, this adds no '/' after the root, nor platform or version folders; the root must
// bring its own separator.
std::string PathInfo::PathResource(Localization::Language lang, bool allow_local_lang,
                                   bool force_local) const {
    std::string root;
    if (prefix == main_project_folder)
        root = ZUVSettings::settings().global_bundle_storage_path;
    else
        root = prefix;
    if (force_local || (allow_local_lang && StoredLocally(lang))) {
        // Only the last folder of the root: the text after the second-to-last '/'.
        const size_t last = root.find_last_of('/');
        // For "a/b/c/" last is 5 and before is 3, which leaves "c/"; a root with fewer than two
        // '/' stays whole. The test last > 0 matters because last - 1 would wrap around at 0 and
        // search the whole string again.
        if (last != std::string::npos && last > 0) {
            const size_t before = root.find_last_of('/', last - 1);
            if (before != std::string::npos) root = root.substr(before + 1);
        }
    }
    return root + LanguagePart(lang) + postfix;
}

// A language kept locally answers false whatever the prefix is. The comparison is case-sensitive.
bool PathInfo::IsHttps(Localization::Language lang, bool allow_local_lang) const {
    auto root = GetRoot(lang, allow_local_lang);
    return root && root->starts_with("https://");
}

std::string PathInfo::ToString() const {
    return Path(Localization::Language::None, "", "", "", false, false);
}

std::string PathInfo::GetPlatformFolderName(std::string_view platform) {
    std::string name(platform);
    if (platform == "OSXPlayer" || platform == "macOS") name = osx_standalone_unified;
    if (platform == "WindowsPlayer" || platform == "Windows") name = windows_standalone_unified;
    return name + std::string(postfix_bundles);
}

// An empty result makes Path leave the version folder out. The setting 0 stands for the
// application's own version, so "1.0.0" gives "100"; other values are used as they are.
std::string PathInfo::VersionFolder() {
    const uint32_t v = ZUVSettings::settings().custom_global_assets_version;
    if (v == without_version_folder) return {};
    return std::to_string(v == 0 ? ConstSettings::GetVersionNumber() : v);
}

}  // namespace ZUV::Utility
