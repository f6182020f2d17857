#pragma once
// The quit confirmation: a warning panel with the localized "quit_dialogue" text whose
// accept button quits the application and whose cancel button and background tap close it.
// While enabled, Escape opens it and closes it again; a button (optional) opens it too.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "framework/ui/WarningPanel.h"

namespace ZUV::Pause {

class QuitMenu : public sq::Component {
    SQ_COMPONENT(QuitMenu, "ZUV.QuitMenu")
public:
    std::string localizationKey = "quit_dialogue";
    std::string defaultMessage = "Do you want to quit ?";
    sq::Ref<UI::WarningPanel> panel;
    sq::Ref<sq::Button> button;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowQuitDialogue();
    void ShowQuitDialogue(sq::KeyCode key);
    void HideDialogue();
    bool IsDialogueOpen() const;

    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::ScopedConnection click_;
};

}  // namespace ZUV::Pause
