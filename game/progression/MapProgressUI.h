#pragma once
// The screens that follow the loaded map's progress: the reload button (while playing) with its
// confirmation window, the lose screen (reloads the map) and the win screen (opens the next
// map), and the test button that tries to finish the map. Each shows or hides its _view (its
// own object when none is set), so the component keeps listening while hidden.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/progression/MapProgressManager.h"

namespace MapManagerPackage {

// Visible exactly while the map progress is VisibleWhile(); the button runs OnClick().
class MapProgressTypeView : public sq::Component {
public:
    bool IsVisible() const;
    sq::Button* GetButton() const { return _button.Get(); }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_view", _view);
        v("_button", _button);
    }
    void Awake() override;
    void OnDestroy() override;

protected:
    virtual MapProgressType VisibleWhile() const = 0;
    virtual void OnClick() = 0;
    void Refresh(MapProgressType type);
    sq::GameObject& View();

    sq::Ref<sq::GameObject> _view;
    sq::Ref<sq::Button> _button;

private:
    sq::ScopedConnection _changed, _click;
};

// "Are you sure?" before a reload: yes reloads, no hides. Hidden at creation.
class ReloadAreSureWindowUI : public sq::Component {
    SQ_COMPONENT(ReloadAreSureWindowUI, "MapManagerPackage.ReloadAreSureWindowUI")
public:
    void Show();
    void Hide();
    bool IsShown() const;
    sq::Button* GetYesButton() const { return _yesButton.Get(); }

    void VisitFields(sq::FieldVisitor& v) override {
        v("_view", _view);
        v("_yesButton", _yesButton);
        v("_noButton", _noButton);
    }
    void Awake() override;
    void OnDestroy() override;

private:
    sq::GameObject& View();

    sq::Ref<sq::GameObject> _view;
    sq::Ref<sq::Button> _yesButton, _noButton;
    sq::ScopedConnection _yes, _no;
};

class ReloadMapButtonUI : public MapProgressTypeView {
    SQ_COMPONENT(ReloadMapButtonUI, "MapManagerPackage.ReloadMapButtonUI")
public:
    void VisitFields(sq::FieldVisitor& v) override {
        MapProgressTypeView::VisitFields(v);
        v("_reloadAreSureWindowUI", _reloadAreSureWindowUI);
    }

protected:
    MapProgressType VisibleWhile() const override { return MapProgressType::Play; }
    void OnClick() override;

private:
    sq::Ref<ReloadAreSureWindowUI> _reloadAreSureWindowUI;
};

class LoseMapUI : public MapProgressTypeView {
    SQ_COMPONENT(LoseMapUI, "MapManagerPackage.LoseMapUI")
protected:
    MapProgressType VisibleWhile() const override { return MapProgressType::Lose; }
    void OnClick() override;
};

class WinMapUI : public MapProgressTypeView {
    SQ_COMPONENT(WinMapUI, "MapManagerPackage.WinMapUI")
protected:
    MapProgressType VisibleWhile() const override { return MapProgressType::Win; }
    void OnClick() override;
};

// Always visible; tries to finish the map (for testers).
class TestTryFinishMapButton : public sq::Component {
    SQ_COMPONENT(TestTryFinishMapButton, "MapManagerPackage.TestTryFinishMapButton")
public:
    void VisitFields(sq::FieldVisitor& v) override { v("_button", _button); }
    void Awake() override;
    void OnDestroy() override { _click.Disconnect(); }

private:
    sq::Ref<sq::Button> _button;
    sq::ScopedConnection _click;
};

}  // namespace MapManagerPackage
