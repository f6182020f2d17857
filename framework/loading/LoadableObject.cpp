/*
 * Takes one piece of work from not begun to done and lets scene transitions wait for it. LoadAsync
 * starts the work at once, while the other entry points hand the object to SceneLoaderBase as a
 * loadable or as an offer. GetEnumerator then either runs the work through DefaultLoader or, if it
 * has begun elsewhere, only waits for its end. loadPrepared marks the beginning and isDone_ the
 * end, and these two flags keep the work from being run again.
 */
#include "framework/loading/LoadableObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace ZUV::SceneManagement {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Shortest text that reads back, as the number would print ("0.5", "2", "1.25").
std::string Number(double v) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

// The total alone picks the unit, and both numbers use it: 512 of 1536 bytes gives 0.5/1.5 Kb.
std::string LoadableObject::BytesToString(double current, double total) {
    // Unknown (negative) or empty lengths count in bytes; the unit stops at gigabytes.
    int e = total > 0 ? int(std::floor(std::log(total) / std::log(1024.0))) : 0;
    // A total below 1 would give a negative exponent and a terabyte 4; both are brought back into
    // the range of units.
    e = std::clamp(e, 0, 3);
    const double scale = std::pow(1024.0, e);
    auto round2 = [](double v) { return std::nearbyint(v * 100.0) / 100.0; };
    static constexpr const char* units[] = {"b", "Kb", "Mb", "Gb"};
    return Number(round2(current / scale)) + "/" + Number(round2(total / scale)) + " " + units[e];
}

std::string LoadableObject::GetProgressBytesString() const {
    if (content_length <= 0) return {};
    return BytesToString(double(progress()) * double(content_length), double(content_length));
}

// This is a plain function, not a coroutine, so the choice between running and waiting is made at
// the call and not when the result is first resumed.
sq::Coroutine LoadableObject::GetEnumerator() {
    loadMode = modeLoadForNextScene;
    if (!loadPrepared) return DefaultLoader();
    return WaitUntilDone();
}

sq::Coroutine LoadableObject::DefaultLoader() {
    auto self = shared_from_this();
    isDone_ = false;
    // Set before the first suspension, so a caller arriving while the work runs gets WaitUntilDone
    // instead of a second run.
    loadPrepared = true;
    co_await GetInstruction();
    isDone_ = true;
}

sq::Coroutine LoadableObject::WaitUntilDone() {
    auto self = shared_from_this();
    // Dispose also ends this wait, since it sets isDone_.
    while (!isDone_)
        co_await sq::NextFrame;
}

LoadableObject* LoadableObject::LoadForNextScene() {
    if (isDone_) {
        ZUVDebugExtensions::Error(ZUVDebug::SceneLoader,
                                  "LoadableObject already loaded, but you try call LoadForNextScene().");
        return this;
    }
    SceneLoaderBase::AddLoadable(shared_from_this());
    return this;
}

LoadableObject* LoadableObject::LoadAsync() {
    if (isDone_ || loadPrepared) return this;
    loadMode = modeLoadAsync;
    Utility::CoroutineHandler::Start(DefaultLoader());
    return this;
}

LoadableObject* LoadableObject::LoadOnZeroScene() {
    if (isDone_) {
        ZUVDebugExtensions::Error(ZUVDebug::SceneLoader,
                                  "LoadableObject already loaded, but you try call LoadOnZeroScene().");
        return this;
    }
    // Away from the zero scene the work starts right now and the transition waits for what
    // remains. On the zero scene it is only queued, and begins when GetEnumerator is run.
    if (!loadPrepared && SceneLoaderBase::GetCurrentSceneName() != SceneLoaderBase::zero_scene) LoadAsync();
    SceneLoaderBase::AddLoadable(shared_from_this());
    return this;
}

LoadableObject* LoadableObject::SetNecessaryFor(std::vector<std::string> scenes) {
    if (isDone_) return this;
    auto self = shared_from_this();
    auto transition = SceneLoaderBase::GetTransitionHandler();
    // A transition already heading for one of the scenes takes the object in directly, and an
    // offer is no longer needed. An empty list stands for every scene.
    if (transition && (scenes.empty() || Contains(scenes, transition->target_scene))) {
        if (!SceneLoaderBase::IsWaiting(this)) SceneLoaderBase::AddLoadable(self);
        SceneLoaderBase::RemoveOffer(this);
    } else if (!SceneLoaderBase::HasOffer(this)) {
        SceneLoaderBase::AddOffer(self);
    }
    // Moved last because the test above still reads the list. Storing even an empty list gives the
    // optional a value, which IsValid requires.
    dependent_scenes = std::move(scenes);
    return this;
}

LoadableObject* LoadableObject::ClearNecessaryAll() {
    if (isDone_) return this;
    SceneLoaderBase::RemoveOffer(this);
    // Matches by address, so another loadable with the same identifier stays queued.
    SceneLoaderBase::EraseLoadables([this](const ILoadable& l) { return &l == this; });
    dependent_scenes.reset();
    return this;
}

// Queues the object as a side effect and answers Skipped in either case. Reloading the same scene
// does not queue it, nor does a repeated offer while it is already waiting.
OfferReply LoadableObject::TryShow(const std::string& current_scene, const std::string& target_scene) {
    const auto scenes = ScenesList();
    if (current_scene != target_scene && (scenes.empty() || Contains(scenes, target_scene)) &&
        !SceneLoaderBase::IsWaiting(this))
        SceneLoaderBase::AddLoadable(shared_from_this());
    return OfferReply::Skipped;
}

bool LoadableObject::IsValidURL() const {
    const std::string& u = identifier_;
    const std::string scheme = "https://";
    if (u.size() <= scheme.size() || u.compare(0, scheme.size(), scheme) != 0) return false;
    const size_t hostEnd = u.find_first_of("/?#", scheme.size());
    const std::string host = u.substr(scheme.size(), hostEnd - scheme.size());
    if (host.empty()) return false;
    // Spaces and control characters are refused in the whole address, not just the host.
    for (char c : u)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
               c == ']';
    });
}

LoadableEnumerator::LoadableEnumerator(std::function<sq::Coroutine()> instruction_, std::string id)
    : instruction(std::move(instruction_)) {
    // Assigned in the body because the field belongs to the base class and cannot appear in this
    // initializer list.
    identifier_ = std::move(id);
}

float LoadableEnumerator::progress() const {
    // Only the fraction is kept: at 5 seconds the ramp is 1.5 and the progress 0.5. It is
    // unrelated to the real work, so completion has to be read from isDone.
    const double ramp = 0.3 * sq::Time::timeAsDouble();
    return float(ramp - std::floor(ramp));
}

}  // namespace ZUV::SceneManagement
