/*
 * Assembles a whole lift scene and gives the tests frame-by-frame control over it. SetUp creates
 * the objects and connects the event counters but builds no controller; a test first adjusts
 * state_ or the floor data and then calls Build, which initialises diver, controller and lift in
 * that order. After that, tests move the diver with the step helpers and advance time with Tick or
 * TickUntil. TearDown disconnects the counters first and frees the controller and factory last.
 */
#pragma once
// A lift scene from the templates of this folder: the playing area with floors [open, locked
// for 50, locked for 150] at depths 0, -10 and -20, the lift, a diver on the island 4 units in
// front of the cabin, the camera (framing change 0.25 s) and the window factory. Driven frame
// by frame.
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "game/core/GameController.h"
#include "game/level/LevelContainer.h"
#include "game/level/Lift.h"
#include "game/level/LiftController.h"
#include "game/level/LiftWindow.h"
#include "game/player/Player.h"
#include "game/player/PlayerChecker.h"
#include "game/upgrades/GameFactoryUI.h"
#include "game/upgrades/GameFactoryUIData.h"
#include "game/upgrades/PopupWindowsController.h"
#include "tests/game/level/LevelTestSupport.h"

namespace sq::test {

class LiftScene : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        area_ = Instantiate<Game::LevelContainer>("Levels/LiftArea");
        lift_ = Instantiate<Game::Lift>("Lift");
        player_ = Instantiate<Game::Player>("Diver");
        ASSERT_NE(Resources::Instantiate(Resources::Load<Template>("CameraRig")), nullptr);
        GameObject* ui = GameObject::Create("UI");
        uiData_ = ui->AddComponent<Game::GameFactoryUIData>();
        // The UI object is its own popup holder, so opened windows become direct children of its
        // transform.
        uiData_->HolderPopupWindows = &ui->transform();
        uiData_->LiftWindowPrefab = Resources::Load<Template>("Windows/LiftWindow");
        uiData_->BuyLiftFloorWindowPrefab = Resources::Load<Template>("Windows/BuyLiftFloorWindow");
        factory_ = std::make_unique<Game::GameFactoryUI>(Ref<Game::GameFactoryUIData>(uiData_), &popups_);
        // Instantiate reports failure as null, so the three pointers are checked together before a
        // test can use them.
        ASSERT_TRUE(area_ && lift_ && player_) << Errors();

        // These events belong to the classes and not to one lift, so the handlers, which capture
        // this, must be disconnected when the test ends.
        counters_.push_back(Game::Lift::OnStartMoving().Connect([this] { ++startMoving_; }));
        counters_.push_back(Game::Lift::OnEndMoving().Connect([this] { ++endMoving_; }));
        counters_.push_back(Game::Lift::OnShowLiftWindow().Connect([this] { ++windowsShown_; }));
        counters_.push_back(Game::GameController::OnStartDiving().Connect([this] { ++startDiving_; }));
        counters_.push_back(Game::GameController::OnEndDiving().Connect([this] { ++endDiving_; }));
    }
    void TearDown() override {
        // Dropping the connections first keeps events raised during the shutdown from reaching the
        // counters.
        counters_.clear();
        lift_ = nullptr;
        // The lift holds raw pointers to the controller and the factory, so the engine is reset
        // while both still exist, and they are freed afterwards.
        LevelTest::TearDown();
        controller_.reset();
        factory_.reset();
    }

    template <class T>
    T* Instantiate(const char* name) {
        // Gives null both when no object was created and when its root lacks a T.
        GameObject* go = Resources::Instantiate(Resources::Load<Template>(name));
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The saved floors apply when the controller is built.
    // The diver first: what it says about its missing tools is not the lift's business.
    void Build() {
        player_->Init(nullptr, nullptr, nullptr, area_->GetSpawnPoint());
        log_->Clear();
        // Floor data and state_ have to be ready by now. Build may be called again in one test:
        // the lift then receives the new controller.
        controller_ = std::make_unique<Game::LiftController>(area_->GetLiftData(), state_);
        lift_->Init(controller_.get(), factory_.get());
    }
    void Tick(int frames = 1) {
        // A fixed step of 1/60 s makes frame counts convertible to time: 30 frames are half a
        // second and 120 are two seconds.
        for (int i = 0; i < frames; ++i)
            Engine::Tick(1 / 60.f);
    }
    // Ticks until `done` holds; false after `maxFrames`.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 600) {
        // The condition is tested before each tick, so one that already holds costs no frame. The
        // default of 600 frames allows ten seconds, and the check after the loop covers the last
        // tick.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    void StepIntoCabin() {
        // Measured from where the lift is now, so it works at whichever floor the lift stands. The
        // tick lets the cabin zone register the diver.
        player_->transform().SetPosition(lift_->transform().position() + Vector3{0, 0, -0.5f});
        Tick();
    }
    void StepOutOfCabin() {
        player_->transform().SetPosition(lift_->transform().position() + Vector3{0, 0, -4});
        Tick();
    }
    Game::PlayerChecker* Cabin() {
        return lift_->transform().Find("Cabin")->gameObject().GetComponent<Game::PlayerChecker>();
    }
    Vector3 FloorPosition(int i) { return area_->GetLiftData().FloorDatas[i].Dummy->position(); }
    // Reads the flag given to the animator, so it changes as soon as the lift decides, not when
    // the door animation ends.
    bool DoorsOpen() { return lift_->GetComponent<Animator>()->GetBool("IsOpen"); }
    GameObject* Child(Component* c, std::string_view path) {
        return &c->transform().Find(path)->gameObject();
    }
    bool MoverOn() { return player_->GetComponent<CharacterController>()->enabled(); }

    Game::LevelContainer* area_ = nullptr;
    Game::Lift* lift_ = nullptr;
    Game::Player* player_ = nullptr;
    Game::GameFactoryUIData* uiData_ = nullptr;
    Game::PopupWindowsController popups_;
    std::unique_ptr<Game::GameFactoryUI> factory_;
    std::unique_ptr<Game::LiftController> controller_;
    // Declared after controller_ and so destroyed before it; this is fine because TearDown has
    // already reset the controller that writes here.
    SaveManagerPackage::LevelState state_;

    int startMoving_ = 0, endMoving_ = 0, windowsShown_ = 0, startDiving_ = 0, endDiving_ = 0;
    std::vector<ScopedConnection> counters_;
};

}  // namespace sq::test
