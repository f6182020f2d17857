/*
 * Fades a full-screen image in and out with coroutines and raises an event at the end of each
 * fade. Instance builds the object from a template when none is alive and keeps it across scene
 * loads. A finished scene load starts the fade-out by itself, so code that loads on OnFadeIn need
 * not uncover the screen.
 */
#include "game/progression/UIFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/MapAssetManager.h"
#include "game/progression/MapAssetDB.h"

namespace MapManagerPackage {

namespace {
sq::Ref<UIFade> g_instance;
}

UIFade* UIFade::Instance() {
    // An instance already marked for destruction counts as gone, and a new one is built.
    if (UIFade* alive = g_instance.Get(); alive && !alive->markedForDestroy()) return alive;
    auto* original = Game::MapAssetManager::LoadResource<sq::Template>(kTemplateName);
    sq::GameObject* made = original ? sq::Resources::Instantiate(original) : nullptr;
    if (!made) return nullptr;
    sq::Engine::DontDestroyOnLoad(made);
    g_instance = made->GetComponentInChildren<UIFade>();
    if (!g_instance) sq::Debug::LogError("UIFade: template FadeCanvas has no UIFade component");
    return g_instance.Get();
}

void UIFade::Awake() {
    _sceneLoaded = sq::SceneManager::sceneLoaded().Connect([this](sq::Scene* scene, sq::LoadSceneMode) {
        MapAssetDB* db = Game::MapAssetManager::MapAssetDB();
        // The loading scene keeps the cover; the next scene load removes it.
        if (scene && db && scene->name() == db->LoadingSceneName) return;
        StartFadeOut();
    });
}

void UIFade::OnDestroy() {
    _sceneLoaded.Disconnect();
}

void UIFade::StartFadeIn() {
    // Stops the running fade, so two coroutines never write the alpha in turn.
    _fade.Stop();
    if (sq::Image* image = _image.Get()) image->SetEnabled(true);
    _fade = sq::Routines::Start(this, FadeIn());
}

void UIFade::StartFadeOut() {
    _fade.Stop();
    _fade = sq::Routines::Start(this, FadeOut());
}

void UIFade::SetAlpha(float alpha) {
    if (sq::Image* image = _image.Get()) image->color.a = alpha;
}

sq::Coroutine UIFade::FadeIn() {
    // A _fadeTime of 0 skips the loop and its division, going straight to full alpha and the
    // event. With 0.5, t = 0.25 gives alpha 0.5.
    for (float t = 0; t < _fadeTime; t += sq::Time::deltaTime()) {
        SetAlpha(std::min(t / _fadeTime, 1.0f));
        co_await sq::NextFrame;
    }
    SetAlpha(1);
    OnFadeIn.Invoke();
}

sq::Coroutine UIFade::FadeOut() {
    for (float t = _fadeTime; t > 0; t -= sq::Time::deltaTime()) {
        SetAlpha(std::max(t / _fadeTime, 0.0f));
        co_await sq::NextFrame;
    }
    SetAlpha(0);
    OnFadeOut.Invoke();
    if (sq::Image* image = _image.Get()) image->SetEnabled(false);
}

}  // namespace MapManagerPackage
