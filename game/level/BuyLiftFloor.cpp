/*
 * Ties a purchase window to a trigger zone. Awake subscribes to the PlayerChecker, entering
 * creates and fills the window, and leaving or destroying the point closes it. _buyLiftFloorWindow
 * marks the window as open and is emptied on every way out.
 */
#include "game/level/BuyLiftFloor.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/level/BuyLiftFloorWindow.h"
#include "game/player/PlayerChecker.h"
#include "game/upgrades/GameFactoryUI.h"

namespace Game {

void BuyLiftFloor::VisitFields(sq::FieldVisitor& v) {
    v("_playerChecker", _playerChecker);
}

void BuyLiftFloor::Init(LiftController* liftController, GameFactoryUI* factory) {
    _liftController = liftController;
    _factory = factory;
}

void BuyLiftFloor::Awake() {
    if (PlayerChecker* checker = _playerChecker.Get()) {
        _playerEnter = checker->OnPlayerEnter().Connect([this] { OnPlayerEnter(); });
        _playerExit = checker->OnPlayerExit().Connect([this] { OnPlayerExit(); });
    }
}

void BuyLiftFloor::OnPlayerEnter() {
    // A repeated enter must not open a second window over the first.
    if (_buyLiftFloorWindow) return;
    LiftController* liftController = _liftController;
    GameFactoryUI* factory = _factory;
    // Each value from Init is replaced separately, so one may be given and the other looked up.
    if (!liftController || !factory) {
        GameController* game = GameController::Instance();
        if (!liftController) liftController = game->GetLiftController();
        if (!factory) factory = game->GetGameFactoryUI();
    }
    BuyLiftFloorWindow* window = factory ? factory->CreateBuyLiftFloorWindow() : nullptr;
    if (!window) return;
    _buyLiftFloorWindow = window;
    // The window may outlive this point, so both callbacks check a reference instead of capturing
    // this.
    sq::Ref<BuyLiftFloor> self(this);
    _windowClosed = window->OnCloseButtonClick.Connect([self](PopupWindow*) {
        if (BuyLiftFloor* point = self.Get()) point->_buyLiftFloorWindow.Reset();
    });
    window->SetContent(liftController, [self] {
        if (BuyLiftFloor* point = self.Get()) point->OnBuy();
    });
}

void BuyLiftFloor::OnPlayerExit() {
    CloseWindow();
}

void BuyLiftFloor::CloseWindow() {
    // The reference and the connection are dropped before Close, so nothing raised while closing
    // reaches this point's handler. A window already marked for destruction is left alone.
    BuyLiftFloorWindow* window = _buyLiftFloorWindow.Get();
    _buyLiftFloorWindow.Reset();
    _windowClosed.Disconnect();
    if (window && !window->gameObject().markedForDestroy()) window->Close();
}

void BuyLiftFloor::OnDestroy() {
    CloseWindow();
}

}  // namespace Game
