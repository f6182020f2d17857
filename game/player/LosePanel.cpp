/*
 * Reacts to the empty tank by opening the panel and making the diver sink, then leaves that state
 * by one of two ways: Close hands over to the sinking controller, and a finished ad refills the
 * tank and respawns the diver. The gameplay objects are fetched once, by whichever entry point
 * runs first.
 */
#include "game/player/LosePanel.h"

#include "framework/ads/AdsManager.h"
#include "game/core/SaveManager.h"
#include "game/economy/InventoryManager.h"
#include "game/player/DiveLookup.h"
#include "game/player/DivingAirTank.h"
#include "game/player/Player.h"
#include "game/player/ShowSinkingController.h"

namespace Game {

void LosePanel::VisitFields(sq::FieldVisitor& v) {
    DivingPanel::VisitFields(v);
    v("_closeBtn", _closeBtn);
    v("_rewardBtn", _rewardBtn);
}

void LosePanel::Init(DivingAirTank* divingAirTank, ShowSinkingController* showSinkingController,
                     Player* player) {
    _divingAirTank = divingAirTank;
    _showSinkingController = showSinkingController;
    _player = player;
    _tookGameObjects = true;
}

void LosePanel::Awake() {
    if (sq::Button* b = _closeBtn.Get()) _closeClick = b->onClick.Connect([this] { Close(); });
    if (sq::Button* b = _rewardBtn.Get()) _rewardClick = b->onClick.Connect([this] { RewardClick(); });
}

void LosePanel::Start() {
    TakeGameObjects();
}

void LosePanel::TakeGameObjects() {
    if (_tookGameObjects) return;
    // Set even if the lookups return none, so they are not tried again later.
    _tookGameObjects = true;
    _divingAirTank = DiveLookup::AirTank();
    _showSinkingController = DiveLookup::SinkingController();
    _player = DiveLookup::GetPlayer();
}

void LosePanel::OnEnable() {
    // Tied to enabling, so a disabled panel does not open when the air runs out.
    _endAir = DivingAirTank::OnEndAir().Connect([this] { Show(); });
}

void LosePanel::OnDisable() {
    _endAir.Disconnect();
}

void LosePanel::Show() {
    // The tank may empty before this panel's first frame.
    TakeGameObjects();
    DivingPanel::Show();
    if (Player* player = _player.Get()) player->StartSinking();
}

void LosePanel::Close() {
    TakeGameObjects();
    // The carried items are settled before the sinking controller takes over.
    InventoryManager::Close();
    Hide();
    if (_showSinkingController) _showSinkingController->OnEndAir();
}

void LosePanel::RewardClick() {
    // The ad may finish after this panel is gone; the reference then gives none and the reward
    // does nothing.
    sq::Ref<LosePanel> self(this);
    ZUV::ADS::AdsManager::ShowRewardedAd(
        [self] {
            if (LosePanel* panel = self.Get()) panel->OnRewarded();
        },
        [] {});
}

void LosePanel::OnRewarded() {
    TakeGameObjects();
    // Refilled before the diver swims again, so the dive does not resume on an empty tank.
    if (_divingAirTank) _divingAirTank->Refill();
    if (Player* player = _player.Get()) player->Respawn();
    Hide();
}

void LosePanel::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && IsShown()) InventoryManager::Resume();
}

void LosePanel::OnApplicationPause(bool paused) {
    if (!paused || !IsShown()) return;
    // A dive abandoned by killing the app must not keep the carried items.
    InventoryManager::Close();
    // Saved after the inventory is closed, so the stored state already lacks the carried items.
    SaveManagerPackage::SaveManager::SaveAll();
}

}  // namespace Game
