/*
 * Turns two signals, the diver stepping on or off and upgrades being applied, into the content and
 * visibility of one floating window. Both showing and refilling first convert the pad's upgrade
 * kind into fresh cell data, then pass it to the window with the anchor point, seller and effect.
 * Init has to supply the conversion and the window; until MakeAvailable sets the flag, steps on
 * the pad are ignored.
 */
#include "game/upgrades/BuyUpgradePlace.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerChecker.h"
#include "game/upgrades/PlayerUpgradesHandler.h"
#include "game/upgrades/ScaleUpObjectWithCurve.h"
#include "game/upgrades/Seller.h"
#include "game/upgrades/UpgradePlaceWindow.h"
#include "game/upgrades/UpgradePlaceWindowsHolder.h"
#include "game/upgrades/UpgradesWindowConvertToCellDataLogic.h"

namespace Game {

void BuyUpgradePlace::VisitFields(sq::FieldVisitor& v) {
    v("_playerChecker", _playerChecker);
    v("_upgradeAssetType", _upgradeAssetType);
    v("_windowPoint", _windowPoint);
    v("_scaleUpObject", _scaleUpObject);
}

void BuyUpgradePlace::Init(const UpgradesWindowConvertToCellDataLogic* convertToCellDataLogic, Seller* seller,
                           sq::ParticleSystem* winEffect) {
    _convertToCellDataLogic = convertToCellDataLogic;
    _seller = seller;
    _winEffect = winEffect;
    _upgradePlaceWindow = UpgradePlaceWindowsHolder::Create();
    if (UpgradePlaceWindow* window = _upgradePlaceWindow.Get()) window->Init();
    if (PlayerChecker* checker = _playerChecker.Get()) {
        // The callbacks capture this, so the connections are kept in members that live as long as
        // the pad.
        _enter = checker->OnPlayerEnter().Connect([this] { OnPlayerEnter(); });
        _exit = checker->OnPlayerExit().Connect([this] { OnPlayerExit(); });
    } else {
        sq::Debug::LogError("BuyUpgradePlace: " + gameObject().name() + " _playerChecker is null");
    }
    _upgradesApplied = PlayerUpgradesHandler::OnUpdated().Connect([this] { OnUpgradesApplied(); });
}

void BuyUpgradePlace::MakeAvailable() {
    _isAvailable = true;
    PlayerChecker* checker = _playerChecker.Get();
    // An enter event that came before the flag was set did nothing, so the checker is asked
    // whether the diver is already standing here.
    if (checker && checker->HasPlayer()) ShowWindow();
}

void BuyUpgradePlace::OnPlayerEnter() {
    if (_isAvailable) ShowWindow();
}

void BuyUpgradePlace::OnPlayerExit() {
    if (_isAvailable) TryHideWindow();
}

void BuyUpgradePlace::UpdateCellData() {
    // With the last level, so a fully bought kind still shows its maximum view.
    _upgradeCellData = _convertToCellDataLogic
                           ? _convertToCellDataLogic->ConvertUpgradeAssetToCellData(_upgradeAssetType, true)
                           : std::nullopt;
}

void BuyUpgradePlace::ShowWindow() {
    if (ScaleUpObjectWithCurve* pad = _scaleUpObject.Get()) pad->ScaleUp();
    UpdateCellData();
    UpgradePlaceWindow* window = _upgradePlaceWindow.Get();
    if (!window) return;
    // No cell data means nothing to display, so a window left open from before is closed instead
    // of keeping old content.
    if (!_upgradeCellData) return window->Hide();
    window->SetContent(*_upgradeCellData, _windowPoint.Get(), _seller.Get(), _winEffect.Get());
    window->Show();
}

void BuyUpgradePlace::TryHideWindow() {
    if (ScaleUpObjectWithCurve* pad = _scaleUpObject.Get()) pad->ScaleDown();
    if (UpgradePlaceWindow* window = _upgradePlaceWindow.Get()) window->Hide();
}

void BuyUpgradePlace::OnUpgradesApplied() {
    // The event is shared by all upgrade kinds, so this also runs for other pads' purchases and
    // while the window is hidden; it refills the content but does not call Show itself.
    UpdateCellData();
    UpgradePlaceWindow* window = _upgradePlaceWindow.Get();
    if (!window) return;
    if (!_upgradeCellData) return window->Hide();
    window->SetContent(*_upgradeCellData, _windowPoint.Get(), _seller.Get(), _winEffect.Get());
}

}  // namespace Game
