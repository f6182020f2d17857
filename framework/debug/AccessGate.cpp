/*
 * Shows a small window with a code field and opens the way when the hash of the typed text equals
 * the expected one. The constructor builds the window from CanvasConstructor parts and wires its
 * two buttons to CheckValidPassword and CancelGate. Both can end in DestroyWindow, so they copy
 * what they still need from the gate beforehand.
 */
#include "framework/debug/AccessGate.h"

#include <openssl/evp.h>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/CanvasConstructor.h"

namespace ZUV::Debug {

std::string HiddenMenuSettings::Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size; ++i) {
        // High half first, so the byte 0xAF becomes "af"; the 32 bytes of SHA-256 give 64
        // characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string HiddenMenuSettings::CodeHash() {
    // Looks before loading, so a missing asset yields an empty hash, which EqualHashes refuses.
    if (!sq::Resources::Exists(resource_name)) return {};
    auto* s = sq::Resources::Load<HiddenMenuSettings>(resource_name);
    return s ? s->access_code_sha256 : std::string();
}

void HiddenMenuSettings::VisitFields(sq::FieldVisitor& v) {
    v("access_code_sha256", access_code_sha256);
}

AccessGateWindow::AccessGateWindow(std::string codeHash, Success onSuccess,
                                   std::optional<std::string> sceneOnCancel, bool destroyOnSuccess)
    : OnSuccess(std::move(onSuccess)),
      destroyWindowOnSuccses(destroyOnSuccess),
      returnToSceneOnCancel(std::move(sceneOnCancel)),
      codeHash_(std::move(codeHash)) {
    sq::RectTransform* canvas = CanvasConstructor::CreateSimpleCanvas("AccessGate");
    root_ = canvas;
    sq::RectTransform* window = CanvasConstructor::AddVertical(canvas);
    window->SetAnchors({0.2f, 0.3f}, {0.8f, 0.7f});
    window->gameObject().GetComponent<sq::VerticalLayoutGroup>()->spacing = 10;
    sq::InputField* field = CanvasConstructor::AddInputField(window);
    field->contentType = sq::InputField::ContentType::Pin;
    input_ = field;
    // The buttons hold a plain this, so the gate object must outlive their clicks; its destructor
    // takes the window down.
    CanvasConstructor::AddButton(window, "Enter", [this] { CheckValidPassword(); });
    CanvasConstructor::AddButton(window, "Cancel", [this] { CancelGate(); });
}

namespace {
// Same time whatever the first differing character.
bool EqualHashes(std::string_view a, std::string_view b) {
    // The lengths may be compared with an early exit, the characters may not. The test for empty
    // keeps two empty strings from counting as a match.
    if (a.size() != b.size() || a.empty()) return false;
    // Collects differing bits: 'a' against 'c' leaves 2, and later equal characters cannot clear
    // it.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

bool AccessGateWindow::CheckValidPassword() {
    sq::InputField* field = input_.Get();
    if (!field || !EqualHashes(HiddenMenuSettings::Sha256Hex(field->text()), codeHash_)) return false;
    const std::string back = returnToSceneOnCancel.value_or("");
    Success success = OnSuccess;  // the window may be destroyed below
    if (destroyWindowOnSuccses) DestroyWindow();
    // Runs last and from a local copy, after the window is gone; no member is read after the
    // callback.
    if (success) success(back);
    return true;
}

void AccessGateWindow::CancelGate() {
    // An absent scene and an empty name both mean close without loading.
    auto back = returnToSceneOnCancel;
    DestroyWindow();
    if (back && !back->empty()) sq::SceneManager::LoadSceneAsync(*back);
}

void AccessGateWindow::DestroyWindow() {
    // Destroying the canvas object takes the field and buttons with it. The reset makes a repeated
    // call harmless, as when the destructor follows Cancel.
    if (sq::RectTransform* r = root_.Get()) sq::Engine::Destroy(&r->gameObject());
    root_.Reset();
}

}  // namespace ZUV::Debug
