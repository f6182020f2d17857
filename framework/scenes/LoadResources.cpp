/*
 * Runs the waiting loadables one by one while a transition holds, and shows how far they are. Run
 * picks the next unfinished entry of the loader's list and hands it to RunOne, which starts its
 * work as a separate routine and polls it each frame. Every poll publishes the progress through
 * SceneLoaderBase and refreshes the byte message. The message text is a static, so all instances
 * share it.
 */
#include "framework/scenes/LoadResources.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ZUVDebug.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/ILoadable.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/ui/ServiceMessage.h"

namespace ZUV::SceneManagement {

namespace {

void Log(std::string_view m) {
    ZUVDebugExtensions::Log(ZUVDebug::SceneLoader, m);
}

std::string& MessageText() {
    static std::string text;
    return text;
}

// The loadable's work in a routine of its own, so a failing step ends only that work.
sq::Coroutine Guarded(sq::Coroutine work, std::shared_ptr<bool> finished) {
    // An exception here skips the assignment below, so a flag still false after the routine has
    // ended tells RunOne that the work failed.
    co_await std::move(work);
    *finished = true;
}

}  // namespace

LoadResources::LoadResources() {
    loading_message = LocalizationManager::GetLanguage() == Localization::Language::Russian
                          ? " Пожалуйста, подождите, скачивается обновление."
                          : " Please wait, the update is downloading.";
    Log("Load resources for scene count: " + std::to_string(SceneLoaderBase::loaddable_list().size()));
}

const std::string& LoadResources::ServiceMessageText() {
    return MessageText();
}

void LoadResources::ShowMessage(const std::string& bytes) {
    const std::string text = bytes.empty() ? std::string() : bytes + loading_message;
    // RunOne calls this each frame; the comparison keeps an unchanged text from being shown or
    // hidden again.
    if (text == MessageText()) return;
    MessageText() = text;
    if (text.empty())
        UI::ServiceMessage::Hide();
    else
        UI::ServiceMessage::Show(text);
}

sq::Coroutine LoadResources::Run() {
    for (;;) {
        if (!continueLoad) {
            ShowMessage({});
            // Work added while this ran waits for the next transition.
            SceneLoaderBase::EraseLoadables(
                [&](const ILoadable& l) { return l.isDone() || attempted_.count(&l) > 0; });
            Log("Load resources for scene done!");
            co_return;
        }
        continueLoad = false;
        // Copied afresh on each pass, so the scan follows entries added or removed while the last
        // loadable ran.
        const auto list = SceneLoaderBase::loaddable_list();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->isDone() || attempted_.count(list[i].get())) continue;
            continueLoad = true;
            // The share of the list before this entry: for the third of four, 2 / 4 = 0.5, and
            // RunOne then aims between 0.5 and 0.75.
            done_percent = float(i) / float(list.size());
            attempted_.insert(list[i].get());
            co_await RunOne(list[i], list.size());
            break;
        }
    }
}

sq::Coroutine LoadResources::RunOne(std::shared_ptr<ILoadable> loadable, size_t count) {
    Log("Load resources for scene: " + loadable->identifier());
    auto finished = std::make_shared<bool>(false);
    sq::RoutineHandle work = Utility::CoroutineHandler::Start(Guarded(loadable->GetEnumerator(), finished));
    for (;;) {
        const float target = done_percent + loadable->progress() / float(count);
        const float step = sq::Time::deltaTime();
        // The step equals the frame time, so a 0.02 s frame moves the value by at most 0.02;
        // within one step it lands on the target instead of swinging around it.
        load_percent = std::abs(target - load_percent) <= step
                           ? target
                           : load_percent + (target > load_percent ? step : -step);
        SceneLoaderBase::ChangeLoadProgress(load_percent);
        ShowMessage(loadable->GetProgressBytesString());
        // Tested after publishing, so the last progress of the work still goes out.
        if (!work.IsRunning()) break;
        co_await sq::NextFrame;
    }
    if (!*finished)
        ZUVDebugExtensions::Exception(ZUVDebug::SceneLoader, "Loadable",
                                      std::runtime_error("the work of " + loadable->identifier() +
                                                         " failed (see the routine log above)"));
    co_await sq::WaitForEndOfFrame{};
}

}  // namespace ZUV::SceneManagement
