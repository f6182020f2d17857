/*
 * Connects button clicks and map progress to the screens. A MapProgressTypeView subscribes in
 * Awake, each progress event then switches its view on or off, and its button runs the OnClick of
 * the concrete screen. Those handlers open the confirmation window or ask MapSwitchManager for a
 * reload or the next map.
 */
#include "game/progression/MapProgressUI.h"

#include "game/progression/MapSwitchManager.h"

namespace MapManagerPackage {

void MapProgressTypeView::Awake() {
    _changed =
        MapProgressManager::OnMapProgressTypeChanged().Connect([this](MapProgressType t) { Refresh(t); });
    if (sq::Button* b = _button.Get()) _click = b->onClick.Connect([this] { OnClick(); });
    // The event reports only later changes, so the current type is applied once here; otherwise a
    // view created during Play would keep its authored state until the next change.
    Refresh(MapProgressManager::CurrentMapProgressType());
}

void MapProgressTypeView::OnDestroy() {
    _changed.Disconnect();
    _click.Disconnect();
}

sq::GameObject& MapProgressTypeView::View() {
    return _view ? *_view.Get() : gameObject();
}

bool MapProgressTypeView::IsVisible() const {
    return const_cast<MapProgressTypeView*>(this)->View().activeSelf();
}

void MapProgressTypeView::Refresh(MapProgressType type) {
    bool visible = type == VisibleWhile();
    if (View().activeSelf() != visible) View().SetActive(visible);
}

void ReloadMapButtonUI::OnClick() {
    if (ReloadAreSureWindowUI* window = _reloadAreSureWindowUI.Get()) window->Show();
}

void LoseMapUI::OnClick() {
    MapSwitchManager::Reload();
}

void WinMapUI::OnClick() {
    MapSwitchManager::LoadNextMap();
}

void ReloadAreSureWindowUI::Awake() {
    if (sq::Button* b = _yesButton.Get())
        _yes = b->onClick.Connect([this] {
            // Hides first, because without a fade Reload requests the scene load within this very
            // call.
            Hide();
            MapSwitchManager::Reload();
        });
    if (sq::Button* b = _noButton.Get()) _no = b->onClick.Connect([this] { Hide(); });
    Hide();
}

void ReloadAreSureWindowUI::OnDestroy() {
    _yes.Disconnect();
    _no.Disconnect();
}

sq::GameObject& ReloadAreSureWindowUI::View() {
    return _view ? *_view.Get() : gameObject();
}

void ReloadAreSureWindowUI::Show() {
    View().SetActive(true);
}

void ReloadAreSureWindowUI::Hide() {
    View().SetActive(false);
}

bool ReloadAreSureWindowUI::IsShown() const {
    return const_cast<ReloadAreSureWindowUI*>(this)->View().activeSelf();
}

void TestTryFinishMapButton::Awake() {
    if (sq::Button* b = _button.Get())
        _click = b->onClick.Connect([] { MapProgressManager::TryFinishMap(); });
}

}  // namespace MapManagerPackage
