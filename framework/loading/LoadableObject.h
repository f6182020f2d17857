#pragma once
// Work a scene change can wait for, once: not begun -> begun -> done, never again after. It
// joins the next transition (LoadForNextScene), runs at once (LoadAsync), or joins only the
// transitions toward some scenes (SetNecessaryFor: it waits as a scene offer until then).
//   auto texts = std::make_shared<LoadableEnumerator>(DownloadTexts(), "texts");
//   texts->LoadForNextScene();
// Held by shared_ptr (the loader and the offer list keep it alive).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/ISceneOffer.h"

namespace ZUV::SceneManagement {

class LoadableObject : public ILoadable,
                       public ISceneOffer,
                       public std::enable_shared_from_this<LoadableObject> {
public:
    static constexpr uint8_t modeNotLoad = 0, modeLoadAsync = 1, modeLoadForNextScene = 2;
    static constexpr int offer_priority = 40;

    std::string identifier_;
    bool isDone_ = false;
    uint8_t loadMode = modeNotLoad;
    bool loadPrepared = false;
    std::optional<std::vector<std::string>> dependent_scenes;
    int64_t content_length = 0;  // bytes; 0 or less: no size

    std::string identifier() const override { return identifier_; }
    bool isDone() const override { return isDone_; }
    std::string GetProgressBytesString() const override;
    sq::Coroutine GetEnumerator() override;
    void Dispose() override { isDone_ = true; }

    // The offer face: never empty, valid while not done and tied to scenes.
    bool IsEmpty() override { return false; }
    bool IsValid() override { return !isDone_ && dependent_scenes.has_value(); }
    int priority() override { return offer_priority; }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    std::vector<std::string> ScenesList() override {
        return dependent_scenes.value_or(std::vector<std::string>{});
    }
    std::string OfferScene() override { return {}; }
    std::string KindName() const override { return "LoadableObject"; }

    virtual sq::Coroutine GetInstruction() = 0;

    LoadableObject* LoadForNextScene();
    LoadableObject* Preload() { return LoadForNextScene(); }
    LoadableObject* SetNecessaryAll() { return LoadForNextScene(); }
    LoadableObject* LoadAsync();
    LoadableObject* LoadOnZeroScene();
    LoadableObject* SetNecessaryFor(std::vector<std::string> necessary_for_scenes);
    LoadableObject* ClearNecessaryAll();
    // The identifier is a well-formed absolute https address.
    bool IsValidURL() const;

    static std::string BytesToString(double current, double total);

private:
    sq::Coroutine DefaultLoader();
    sq::Coroutine WaitUntilDone();
};

// A loadable over a given routine, for work without a measurable progress.
class LoadableEnumerator : public LoadableObject {
public:
    LoadableEnumerator(std::function<sq::Coroutine()> instruction, std::string id);
    std::function<sq::Coroutine()> instruction;
    // A ramp repeating every 1/0.3 seconds of game time.
    float progress() const override;
    sq::Coroutine GetInstruction() override { return instruction ? instruction() : sq::Coroutine(); }
};

}  // namespace ZUV::SceneManagement
