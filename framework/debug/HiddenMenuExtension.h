#pragma once
// Sections other modules add to the hidden debug menu. Each module lists its operations in
// the explicit registration table (RegisterHiddenMenuExtensions) instead of being found by
// scanning: a kind, a priority (highest first) and the operation's full name for reports.
//   HiddenMenuExtensions::Add({HiddenMenuExtension::Utility, 1, "ZUV.ZUVDebug.AddToggle",
//                              UtilityOp(&AddToggle)});
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sq {
class RectTransform;
}

namespace ZUV::Debug {

enum class HiddenMenuExtension { BuildInfo = 0, Utility = 1, GUILine = 2, GUIBlock = 3, OnClosed = 4 };

std::string_view ToString(HiddenMenuExtension kind);

// BuildInfo: appends lines to the info text. Utility and GUILine: add one control under the
// given row or container. GUIBlock: adds a block at the given content height and answers the
// new height. OnClosed: no arguments.
using BuildInfoOp = std::function<void(std::string& info)>;
using ControlOp = std::function<void(sq::RectTransform* parent)>;
using BlockOp = std::function<float(sq::RectTransform* content, float height)>;
using ClosedOp = std::function<void()>;

struct HiddenMenuExtensionAttribute {
    HiddenMenuExtension type;
    int priority = 0;
    std::string fullName;  // "Class.Operation", for the failure report
    std::variant<BuildInfoOp, ControlOp, BlockOp, ClosedOp> operation;
};

class HiddenMenuExtensions {
public:
    static void Add(HiddenMenuExtensionAttribute extension);
    // Every registered extension of a kind, highest priority first (equal: in table order).
    static std::vector<const HiddenMenuExtensionAttribute*> Of(HiddenMenuExtension type);
    static void Clear();
};

// The framework's own table; called once by the menu before it looks up extensions.
void RegisterHiddenMenuExtensions();

}  // namespace ZUV::Debug
