/*
 * Keeps the process-wide table of debug menu extensions and answers queries by kind, sorted by
 * priority.
 */
#include "framework/debug/HiddenMenuExtension.h"

#include <algorithm>

namespace ZUV::Debug {

namespace {
std::vector<HiddenMenuExtensionAttribute>& Table() {
    static std::vector<HiddenMenuExtensionAttribute> t;
    return t;
}
}  // namespace

std::string_view ToString(HiddenMenuExtension kind) {
    switch (kind) {
        case HiddenMenuExtension::BuildInfo:
            return "BuildInfo";
        case HiddenMenuExtension::Utility:
            return "Utility";
        case HiddenMenuExtension::GUILine:
            return "GUILine";
        case HiddenMenuExtension::GUIBlock:
            return "GUIBlock";
        case HiddenMenuExtension::OnClosed:
            return "OnClosed";
    }
    return "Unknown";
}

void HiddenMenuExtensions::Add(HiddenMenuExtensionAttribute extension) {
    // Name and kind together form the key and the first entry wins, so registering again each time
    // a menu is built adds nothing.
    for (auto& e : Table())
        if (e.fullName == extension.fullName && e.type == extension.type) return;
    Table().push_back(std::move(extension));
}

// The pointers lead into the table's vector, so a later Add or Clear can invalidate them; use the
// result at once. Priorities 0, 1, 0 for A, B, C give B, A, C.
std::vector<const HiddenMenuExtensionAttribute*> HiddenMenuExtensions::Of(HiddenMenuExtension type) {
    std::vector<const HiddenMenuExtensionAttribute*> r;
    for (auto& e : Table())
        if (e.type == type) r.push_back(&e);
    std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->priority > b->priority; });
    return r;
}

void HiddenMenuExtensions::Clear() {
    Table().clear();
}

}  // namespace ZUV::Debug
