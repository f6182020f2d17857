#pragma once
// Where a kind of downloadable or local content lives: a storage root (`prefix`: a root,
// "main" for the settings' shared storage root, or empty for none) and a `postfix` put after
// the language part. Equality and hashing use both texts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "framework/core/Language.h"

namespace ZUV::Utility {

struct PathInfo {
    static constexpr std::string_view postfix_bundles = "Bundles";
    static constexpr std::string_view osx_standalone_unified = "StandaloneOSX";
    static constexpr std::string_view windows_standalone_unified = "StandaloneWindows";
    static constexpr std::string_view android_unified = "Android";
    static constexpr std::string_view ios_unified = "iOS";
    static constexpr std::string_view separator = "/";
    static constexpr std::string_view main_project_folder = "main";
    static constexpr uint32_t without_version_folder = 4294967295u;

    std::string prefix;
    std::string postfix;

    PathInfo() = default;
    PathInfo(std::string prefix_, std::string postfix_)
        : prefix(std::move(prefix_)), postfix(std::move(postfix_)) {}
    // Unique paths have no root; shared ones live under "main".
    static PathInfo FromPostfix(std::string postfix_, bool unique) {
        return PathInfo(unique ? std::string() : std::string(main_project_folder), std::move(postfix_));
    }

    bool IsUnique() const { return prefix != main_project_folder; }
    void SetUnique(bool unique) {
        if (!unique)
            prefix = main_project_folder;
        else if (!IsUnique())
            prefix.clear();
    }

    // Storage paths per language and platform (framework/utils/PathInfo.cpp). A root of none
    // is an empty optional; "main" means the settings' shared storage root.
    std::optional<std::string> GetRoot(Localization::Language lang, bool allow_local_lang) const;
    std::string Path(Localization::Language lang, std::string_view local_root, std::string_view platform,
                     std::string_view version, bool allow_editor_redirect, bool allow_local_lang) const;
    std::string Path(Localization::Language lang) const;
    std::string PathResource(Localization::Language lang, bool allow_local_lang, bool force_local) const;
    bool IsHttps(Localization::Language lang, bool allow_local_lang) const;
    bool IsLocal(Localization::Language lang, bool allow_local_lang) const {
        return !IsHttps(lang, allow_local_lang);
    }
    std::string ToString() const;
    // "StandaloneOSX", "StandaloneWindows", "iOS", "Android" or the name, then "Bundles".
    static std::string GetPlatformFolderName(std::string_view platform);
    // The settings' version folder: empty for "no version".
    static std::string VersionFolder();

    void Visit(sq::FieldVisitor& v) {
        v("prefix", prefix);
        v("postfix", postfix);
    }
    bool operator==(const PathInfo&) const = default;
};

}  // namespace ZUV::Utility

template <>
struct std::hash<ZUV::Utility::PathInfo> {
    size_t operator()(const ZUV::Utility::PathInfo& p) const noexcept {
        size_t h = std::hash<std::string>{}(p.prefix);
        return h ^ (std::hash<std::string>{}(p.postfix) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};
