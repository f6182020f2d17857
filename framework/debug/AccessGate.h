#pragma once
// The code gate in front of the debug menu. The expected code is a setting stored only as
// its SHA-256 (the "HiddenMenuSettings" asset); what is typed is hashed and compared, and
// neither is ever logged.
//   AccessGateWindow gate(HiddenMenuSettings::CodeHash(), [](const std::string& back) {...}, "Map");
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/resources/ScriptableObject.h"

namespace sq {
class InputField;
class RectTransform;
}  // namespace sq

namespace ZUV::Debug {

class HiddenMenuSettings : public sq::ScriptableObject {
    SQ_ASSET(HiddenMenuSettings, "ZUV.Debug.HiddenMenuSettings")
public:
    static constexpr const char* resource_name = "HiddenMenuSettings";
    // Lower-case hex SHA-256 of the access code; empty: the gate never opens.
    std::string access_code_sha256;

    // The configured hash, or empty when the asset is missing.
    static std::string CodeHash();
    static std::string Sha256Hex(std::string_view text);
    void VisitFields(sq::FieldVisitor& v) override;
};

class AccessGateWindow {
public:
    using Success = std::function<void(const std::string& returnScene)>;

    AccessGateWindow(std::string codeHash, Success OnSuccess,
                     std::optional<std::string> sceneOnCancel = std::nullopt,
                     bool destroyWindowOnSuccses = true);
    ~AccessGateWindow() { DestroyWindow(); }
    AccessGateWindow(const AccessGateWindow&) = delete;
    AccessGateWindow& operator=(const AccessGateWindow&) = delete;

    Success OnSuccess;
    bool destroyWindowOnSuccses = true;
    std::optional<std::string> returnToSceneOnCancel;

    // "Enter": the typed code against the expected hash; a wrong code keeps the gate open.
    bool CheckValidPassword();
    // "Cancel": back to the return scene, or just closed when there is none.
    void CancelGate();
    void DestroyWindow();
    bool IsOpen() const { return bool(root_); }
    sq::InputField* input() const { return input_.Get(); }
    sq::RectTransform* root() const { return root_.Get(); }

private:
    std::string codeHash_;
    sq::Ref<sq::RectTransform> root_;
    sq::Ref<sq::InputField> input_;
};

}  // namespace ZUV::Debug
