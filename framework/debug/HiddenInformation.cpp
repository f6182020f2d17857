/*
 * Counts taps on an element and, when a series is complete, swaps the active scene for an empty
 * one and puts an access gate in front of the debug menu. Tap leads to ShowAccessWindow, which
 * gives the gate the name of the scene to return to and a callback into ShowWindow, where the
 * HiddenWindow opens. The gate has one static owner, so it does not depend on the component that
 * was tapped.
 */
#include "framework/debug/HiddenInformation.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/debug/AccessGate.h"
#include "framework/debug/HiddenWindow.h"

namespace ZUV::Debug {

namespace {
std::unique_ptr<AccessGateWindow>& HeldGate() {
    static std::unique_ptr<AccessGateWindow> g;
    return g;
}
}  // namespace

sq::Event<sq::RectTransform*>& HiddenInformation::onCreateGUI() {
    static sq::Event<sq::RectTransform*> e;
    return e;
}

void HiddenInformation::OnPointerClick(sq::PointerEventData&) {
    Tap();
}

void HiddenInformation::Tap() {
    if (!active) return;
    const double now = sq::Time::realtimeSinceStartup();
    // The series resets 8 seconds after its first tap.
    if (clicksInRow > 0 && now - seriesStart_ >= seriesSeconds) clicksInRow = 0;
    // The time window is fixed, not sliding: a sixth tap at 7.9 seconds opens the gate, but one at
    // 8 becomes the first tap of a new series.
    if (clicksInRow == 0) seriesStart_ = now;
    if (++clicksInRow >= tapsToOpen) {
        clicksInRow = 0;
        ShowAccessWindow();
    }
}

void HiddenInformation::VisitFields(sq::FieldVisitor& v) {
    v("active", active);
}

void HiddenInformation::ShowAccessWindow() {
    sq::Scene* current = sq::SceneManager::GetActiveScene();
    const std::string back = current ? current->name() : std::string();
    sq::Scene* menu = sq::SceneManager::CreateScene(menuSceneName);
    // The new scene is active before the old one is unloaded, and the old name was copied above
    // because the Scene may be gone later.
    sq::SceneManager::SetActiveScene(menu);
    if (current) sq::SceneManager::UnloadSceneAsync(current);
    sq::GameObject* camera = sq::GameObject::Create("Camera", nullptr, menu);
    camera->AddComponent<sq::AudioListener>();
    camera->AddComponent<sq::Camera>()->backgroundColor = {0.549f, 0.224f, 0.224f, 1};
    HeldGate() = std::make_unique<AccessGateWindow>(
        HiddenMenuSettings::CodeHash(), [](const std::string& scene) { ShowWindow(scene); }, back);
}

void HiddenInformation::ShowWindow(const std::string& backToSceneName) {
    HiddenWindow::Open(backToSceneName);
}

AccessGateWindow* HiddenInformation::Gate() {
    AccessGateWindow* g = HeldGate().get();
    return g && g->IsOpen() ? g : nullptr;
}

void HiddenInformation::CloseGate() {
    HeldGate().reset();
}

}  // namespace ZUV::Debug
