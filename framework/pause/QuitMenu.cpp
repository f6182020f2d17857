/*
 * Toggles a single quit dialog and remembers it in panel. Escape, heard through KeyListener while
 * the component is enabled, and the optional button both end in ShowQuitDialogue, which closes an
 * open dialog or builds a new one.
 */
#include "framework/pause/QuitMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/pause/KeyListener.h"

namespace ZUV::Pause {
namespace {
using KeyFn = Utility::Delegate<void(sq::KeyCode)>;
// ShowQuitDialogue is overloaded, so the cast picks the version that takes a key. Adding and
// removing both use this helper, so that the delegate removed matches the one added.
KeyFn KeyDelegate(QuitMenu* q) {
    return KeyFn(q, static_cast<void (QuitMenu::*)(sq::KeyCode)>(&QuitMenu::ShowQuitDialogue));
}
}  // namespace

void QuitMenu::Awake() {
    if (sq::Button* b = button.Get()) click_ = b->onClick.Connect([this] { ShowQuitDialogue(); });
}

void QuitMenu::OnEnable() {
    KeyListener::AddKey(sq::KeyCode::Escape, KeyDelegate(this));
}

void QuitMenu::OnDisable() {
    KeyListener::RemoveOnKeyPressed(KeyDelegate(this));
}

void QuitMenu::ShowQuitDialogue(sq::KeyCode key) {
    if (key == sq::KeyCode::Escape) ShowQuitDialogue();
}

// The reference can outlast the dialog's use: a panel that still exists but is marked disposed
// counts as closed.
bool QuitMenu::IsDialogueOpen() const {
    UI::WarningPanel* p = panel.Get();
    return p && !p->disposed;
}

void QuitMenu::ShowQuitDialogue() {
    // A dialog already closing (cancelled, tapped away) counts as gone: the press opens a new one.
    if (IsDialogueOpen()) {
        panel->HideMessage();
        // Forgets the dialog at once, so the next press opens a new one even if this one is still
        // closing.
        panel.Reset();
        return;
    }
    UI::WarningPanel* p = UI::WarningPanel::Show(false, true);
    p->SetMessage(LocalizationManager::GetString(localizationKey, defaultMessage))
        ->OnAccept([] { sq::Engine::RequestQuit(); }, false)
        ->OnCancel(nullptr)
        ->OnFadeClick(nullptr);
    panel = sq::Ref<UI::WarningPanel>(p);
}

void QuitMenu::HideDialogue() {
    if (UI::WarningPanel* p = panel.Get()) p->HideMessage();
    panel.Reset();
}

void QuitMenu::VisitFields(sq::FieldVisitor& v) {
    v("localizationKey", localizationKey);
    v("defaultMessage", defaultMessage);
    v("button", button);
}

}  // namespace ZUV::Pause
