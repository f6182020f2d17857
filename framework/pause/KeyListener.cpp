/*
 * Polls a short list of keys each frame and passes every fresh press to one shared event. The
 * static calls edit the agent's listeners and keys, then Wake decides whether Update has to run at
 * all.
 */
#include "framework/pause/KeyListener.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace ZUV::Pause {
namespace {
std::function<bool()>& TransitionCheck() {
    static std::function<bool()> check;
    return check;
}
}  // namespace

void KeyListener::SetTransitionCheck(std::function<bool()> inTransition) {
    TransitionCheck() = std::move(inTransition);
}

void KeyListener::AgentAwake() {
    if (!on_key_pressed) SetEnabled(false);
}

// Must follow every change to the listeners or the keys: the agent ticks only while it has at
// least one of both.
void KeyListener::Wake() {
    SetEnabled(on_key_pressed && !keys_to_check.empty());
}

void KeyListener::AddOnKeyPressed(Listener listener) {
    KeyListener* k = CheckAgent();
    if (!k) return;
    k->on_key_pressed.Add(std::move(listener));
    k->Wake();
}

void KeyListener::RemoveOnKeyPressed(const Listener& listener) {
    KeyListener* k = Instance();
    if (!k) return;
    k->on_key_pressed.Remove(listener);
    k->Wake();
}

// A key is watched once however often it is added. The listener joins the shared event and hears
// the other watched keys too, so it has to check which key it was given.
void KeyListener::AddKey(sq::KeyCode key, Listener on_pressed) {
    KeyListener* k = CheckAgent();
    if (!k) return;
    if (std::find(k->keys_to_check.begin(), k->keys_to_check.end(), key) == k->keys_to_check.end())
        k->keys_to_check.push_back(key);
    if (!on_pressed.IsNull()) k->on_key_pressed.Add(std::move(on_pressed));
    k->Wake();
}

void KeyListener::RemoveKey(sq::KeyCode key) {
    KeyListener* k = Instance();
    if (!k) return;
    std::erase(k->keys_to_check, key);
    k->Wake();
}

void KeyListener::Update() {
    if (TransitionCheck() && TransitionCheck()()) return;
    // By index: a listener may add or remove keys, and an idle frame allocates nothing.
    for (size_t i = 0; i < keys_to_check.size(); ++i)
        if (const sq::KeyCode key = keys_to_check[i]; sq::Input::GetKeyDown(key)) on_key_pressed.Invoke(key);
}

}  // namespace ZUV::Pause
