#pragma once
// A floor purchase point: the diver stepping into its zone opens the floor purchase window,
// stepping out closes it. The window sells the first locked floor, whichever point opened it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Game {

class PlayerChecker;
class BuyLiftFloorWindow;
class LiftController;
class GameFactoryUI;

class BuyLiftFloor : public sq::Component {
    SQ_COMPONENT(BuyLiftFloor, "Game.Scripts.Level.BuyLiftFloor")
public:
    // Runs after the window sold a floor; nothing here.
    virtual void OnBuy() {}

    // Where the window comes from and what it sells. Without it the point asks the gameplay
    // controller at each opening.
    void Init(LiftController* liftController, GameFactoryUI* factory);
    // The open window, or none.
    BuyLiftFloorWindow* GetWindow() const { return _buyLiftFloorWindow.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    void CloseWindow();

private:
    void OnPlayerEnter();
    void OnPlayerExit();

    sq::Ref<PlayerChecker> _playerChecker;
    sq::Ref<BuyLiftFloorWindow> _buyLiftFloorWindow;
    LiftController* _liftController = nullptr;
    GameFactoryUI* _factory = nullptr;
    sq::ScopedConnection _playerEnter;
    sq::ScopedConnection _playerExit;
    sq::ScopedConnection _windowClosed;
};

}  // namespace Game
