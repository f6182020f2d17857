#pragma once
// The framework's basic dialog: a panel that scales in and out (unscaled time, so it works
// while the game is paused) over a full-screen blocker that closes it when tapped. While
// open it may register as an ordered view (contains_external_links) so the banner hides;
// covered by a higher view it closes itself (disable_on_overlap_view) or just hides.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/IOrderedView.h"
#include "framework/ui/PointerClickBase.h"

namespace ZUV::UI {

class DialoguePanel : public sq::Component, public IOrderedView {
    SQ_COMPONENT(DialoguePanel, "ZUV.UI.DialoguePanel")
public:
    sq::Event<bool> OnVisibleChanged;
    sq::Ref<sq::RectTransform> pannel;
    sq::Ref<sq::GameObject> blocker;
    float anim_duration = 0.2f;
    bool contains_external_links = false;
    bool disable_on_overlap_view = true;
    int order_of_view = 0;
    bool pannelVisible = false;
    sq::Ref<PointerClickHandler> blocker_handler;
    float timeAllowBlocker = 0;
    // Buttons that toggle the panel (optional: the settings button, a close button).
    std::vector<sq::Ref<sq::Button>> toggle_buttons;

    void OnVisibilityChanged(bool visible) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void OnBlockerClick();
    virtual void ShowPannel(bool param, bool use_tween);
    virtual void TweenAnimation(bool show, std::function<void()> complete);
    virtual void NoTweenAction(bool show);
    virtual void ActivatePanelObjects(bool param);

    bool isVisible() const { return pannelVisible; }
    bool isAnimating() const { return animating_; }
    void TogglePannel() { ShowPannel(!pannelVisible, true); }
    void OpenSettingsPannel() { ShowPannel(!pannelVisible, true); }
    void BlockerClick(sq::PointerEventData& e);
    void ActivateView();
    void DeactivateView();
    void CreateLink();
    void DestroyLink();

    void VisitFields(sq::FieldVisitor& v) override;

private:
    float PanelScale() const;
    void SetPanelScale(float s);

    bool animating_ = false;
    float animTarget_ = 0, animSpeed_ = 0;
    std::function<void()> animDone_;
    sq::ScopedConnection blockerClick_;
    std::vector<sq::ScopedConnection> buttonClicks_;
};

// The settings dialog (language, music, effects, vibration).
class SettingsPanel : public DialoguePanel {
    SQ_COMPONENT(SettingsPanel, "ZUV.UI.SettingsPanel")
public:
    sq::Event<bool>& OnSettingsShown() { return OnVisibleChanged; }
};

}  // namespace ZUV::UI
