#pragma once
// Where a kind of downloadable or local content lives: a storage root (`prefix`: a root,
// "main" for the settings' shared storage root, or empty for none) and a `postfix` put after
// the language part. Equality and hashing use both texts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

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
