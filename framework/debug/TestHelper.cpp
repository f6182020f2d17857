/*
 * Draws a debug overlay from a canvas built in code and keeps its texts current. OnEnable
 * registers a log sink, subscribes to ad visibility and builds the widgets, and OnDisable undoes
 * this. Error entries travel from the sink's locked queue through Update into AddLogLine, which
 * extends errorsList. A pass made once per second measures the frame rate, rebuilds infoText and
 * calls ShowState, which pushes the fields into the widgets. Button and slider callbacks act on
 * the same fields between those passes.
 */
#include "framework/debug/TestHelper.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsInterop.h"
#include "framework/audio/AudioCoreBridge.h"
#include "framework/debug/CanvasConstructor.h"

namespace ZUV::Debug {

// Log lines may come from any thread; they are queued and taken in on the main thread.
struct TestHelper::Sink : sq::LogSink {
    // Guards pending, which Write appends to while Update swaps it out.
    std::mutex lock;
    std::vector<sq::LogEntry> pending;
    void Write(const sq::LogEntry& e) override {
        // Filtering before the lock keeps ordinary log traffic from contending for it or filling
        // the queue.
        if (e.type != sq::LogType::Error && e.type != sq::LogType::Exception) return;
        std::lock_guard<std::mutex> g(lock);
        pending.push_back(e);
    }
};

void TestHelper::OnEnable() {
    sink_ = std::make_shared<Sink>();
    sq::Debug::AddSink(sink_);
    // Only a change to visible counts, so an ad that opens and closes adds one.
    adsVisible_ = ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged().Connect([this](bool visible) {
        if (visible) ++interShownCount;
    });
    // Portrait gives 55, landscape and a square screen 110. The value is taken once per enable,
    // and AddLogLine divides line lengths by it.
    maxLogLineCount = sq::Screen::height() > sq::Screen::width() ? 55 : 110;
    BuildUI();
}

void TestHelper::OnDisable() {
    if (sink_) sq::Debug::RemoveSink(sink_);
    sink_.reset();
    adsVisible_.Disconnect();
    // Each OnEnable builds a new canvas, so the old one has to go or overlays would pile up.
    if (sq::RectTransform* c = canvas_.Get()) sq::Engine::Destroy(&c->gameObject());
}

void TestHelper::BuildUI() {
    sq::RectTransform* canvas =
        CanvasConstructor::CreateCanvas("TestHelper", sq::RenderMode::ScreenSpaceOverlay, 900);
    canvas->transform().SetParent(&gameObject().transform(), false);
    canvas_ = canvas;
    const float w = float(sq::Screen::width()), h = float(sq::Screen::height());
    const float longer = std::max(w, h), shorter = std::min(w, h);
    sq::RectTransform* buttonArea = CanvasConstructor::AddObject(canvas, "Button");
    buttonArea->SetAnchors({0.01f, 0.5f}, {0.01f, 0.5f});
    // Width follows the longer side and height the shorter, so the size is the same in both
    // orientations: 1920 by 1080 gives 124.8 by 64.8 either way.
    buttonArea->SetSizeDelta({0.065f * longer, 0.06f * shorter});
    sq::GameObject* button = CanvasConstructor::AddButton(buttonArea, "Hide", [this] { Toggle(); });
    button_ = button->GetComponentInChildren<sq::Text>();
    sq::RectTransform* infoArea = CanvasConstructor::AddObject(canvas, "Info");
    infoArea->SetAnchors({0, 0.5f}, {1, 1});
    info_ = CanvasConstructor::AddText(infoArea, "");
    info_->color = sq::Color::white();

    // Time scale: the slider's value is twice the scale, set in whole steps.
    sq::RectTransform* scaleRow = CanvasConstructor::AddHorizontal(infoArea, 60, 0);
    scaleRow_ = scaleRow;
    auto* slider =
        CanvasConstructor::AddObject(scaleRow, "TimeScale")->gameObject().AddComponent<sq::Slider>();
    slider->minValue = 0;
    slider->maxValue = 6;
    slider->wholeNumbers = true;
    // The starting position is set without raising onValueChanged, so building the UI does not
    // pass for a user's change and use up firstChange. A scale of 1 puts the slider at 2.
    slider->SetValueWithoutNotify(sq::Time::timeScale() * 2);
    slider->onValueChanged.Connect([this](float v) { SetTimeScaleFromSlider(v); });
    slider_ = slider;
    scaleLabel_ = CanvasConstructor::AddText(scaleRow, "");

    sq::RectTransform* errorsRow = CanvasConstructor::AddHorizontal(canvas, 60, 0);
    errorsRow->SetAnchors({0.5f, 0}, {1, 0});
    errorsRow->SetPivot({0.5f, 0});
    errorsRow_ = errorsRow;
    errorsButton_ = CanvasConstructor::AddButton(errorsRow, "Errors", [this] {
                        ShowErrorsLog(true);
                    })->GetComponentInChildren<sq::Text>();
    // The list is read at the click, so the copy holds every error taken in so far, not those
    // known when the button was built.
    CanvasConstructor::AddButton(errorsRow, "Click to copy",
                                 [this] { sq::Input::Clipboard::Set(errorsList); });

    // The full-screen log: tapping it closes it.
    sq::RectTransform* log = CanvasConstructor::AddObject(canvas, "ErrorsLog");
    log->gameObject().AddComponent<sq::Image>()->color = {0, 0, 0, 0.85f};
    CanvasConstructor::AddButton(log, "CloseLog", [this] { ShowErrorsLog(false); })
        ->GetComponent<sq::Image>()
        ->color = {0, 0, 0, 0};
    sq::RectTransform* content = CanvasConstructor::AddRectView(log, 0);
    logText_ = CanvasConstructor::AddText(content, "");
    logText_->color = sq::Color::white();
    logText_->alignment = sq::TextAnchor::UpperLeft;
    logText_->resizeTextForBestFit = false;
    log->gameObject().SetActive(false);
    log_ = log;
    ShowState();
}

// The widget's text is refreshed only here; errors taken in while the log is open show after the
// next call.
void TestHelper::ShowErrorsLog(bool shown) {
    openErrorsLog = shown;
    if (sq::RectTransform* l = log_.Get()) l->gameObject().SetActive(shown);
    if (sq::Text* t = logText_.Get()) t->SetText(errorsList);
}

void TestHelper::Toggle() {
    open = !open;
    ShowState();
}

// Each reference is tested because the canvas can already be destroyed. While the overlay is
// closed the button doubles as the frame rate readout. The errors row depends on the count alone,
// so errors stay visible even then.
void TestHelper::ShowState() {
    if (sq::Text* b = button_.Get()) b->SetText(open ? "Hide" : std::to_string(int(std::lround(lastFPS))));
    if (sq::Text* i = info_.Get()) {
        i->gameObject().SetActive(open);
        i->SetText(infoText);
    }
    if (sq::RectTransform* row = scaleRow_.Get()) row->gameObject().SetActive(open);
    if (sq::Text* l = scaleLabel_.Get()) l->SetText(ScaleLabel());
    if (sq::RectTransform* row = errorsRow_.Get()) row->gameObject().SetActive(errorsCount > 0);
    if (sq::Text* e = errorsButton_.Get()) e->SetText(ErrorsLabel());
}

std::string TestHelper::ScaleLabel() {
    char scale[16];
    // The %g format drops trailing zeros, so a scale of 1 prints as 1 and 1.5 as 1.5.
    std::snprintf(scale, sizeof scale, "%g", sq::Time::timeScale());
    return std::string("<b>Scale x") + scale + "</b>";
}

std::string TestHelper::ErrorsLabel() const {
    return "ERRORS: " + std::to_string(errorsCount);
}

// Counts the entry once and appends its message, at most three stack lines and a blank separator
// to errorsList.
void TestHelper::AddLogLine(int type, const std::string& message, const std::string& stackTrace) {
    if (type != int(sq::LogType::Error) && type != int(sq::LogType::Exception)) return;
    ++errorsCount;
    auto add = [this](const std::string& line) {
        errorsList += line + "\n";
        // Adds the line's length as a share of a full line, in bytes: 110 bytes at 55 per line add
        // 2. The separator adds 0.
        additionalLine += float(line.size()) / float(maxLogLineCount);
    };
    add("-- " + message);
    std::istringstream stack(stackTrace);
    std::string line;
    for (int n = 0; n < 3 && std::getline(stack, line); ++n)
        add(" > " + line);
    add("");
}

void TestHelper::RefreshInfo() {
    const sq::Scene* scene = sq::SceneManager::GetActiveScene();
    const int since = int(sq::Time::timeSinceLevelLoad());
    const int total = int(sq::Time::realtimeSinceStartup());
    char clock[16];
    // Minutes wrap at 100 to keep two digits: 3725 seconds shows 62:05, and 6000 seconds shows
    // 00:00.
    std::snprintf(clock, sizeof clock, "%02d:%02d", (total / 60) % 100, total % 60);
    const int fps = int(std::lround(lastFPS));
    // The limits test the unrounded rate, so 49.6 is displayed as 50 but still in orange. From 50
    // up no colour tag is written.
    const std::string colour = lastFPS < 15 ? "red" : lastFPS < 50 ? "orange" : "";
    const std::string rate =
        colour.empty() ? std::to_string(fps) : "<color=" + colour + ">" + std::to_string(fps) + "</color>";
    infoText = "Scene: <b>" + (scene ? scene->name() : std::string()) + "</b> : " + std::to_string(since) +
               " sec" + "\nInter count " + std::to_string(interShownCount) + "\nTime: " + clock +
               " FPS: " + rate;
}

void TestHelper::SetTimeScaleFromSlider(float value) {
    const float scale = std::floor(value) * 0.5f;
    sq::Time::SetTimeScale(scale);
    // The exchange clears the flag while reading it, so the audio bridge is told on the first
    // slider change only; disabling and enabling again does not rearm it.
    if (std::exchange(firstChange, false)) Audio::AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
    if (sq::Text* l = scaleLabel_.Get()) l->SetText(ScaleLabel());
}

void TestHelper::Update() {
    if (sink_) {
        std::vector<sq::LogEntry> taken;
        {
            // The lock is held just for the swap. AddLogLine then runs without it, so logging
            // threads are not held up by the text building.
            std::lock_guard<std::mutex> g(sink_->lock);
            taken.swap(sink_->pending);
        }
        for (auto& e : taken)
            AddLogLine(int(e.type), e.message, e.stackTrace);
    }
    const float now = sq::Time::realtimeSinceStartup();
    // Errors are drained every frame, but the widgets change only past this point. Real time is
    // used, so a time scale of 0 does not freeze the overlay.
    if (now < nextUpdateTime) return;
    nextUpdateTime = now + 1;
    // Unscaled time keeps the rate independent of the slider. It comes from this single frame, not
    // an average: 0.02 seconds gives 50, and a zero delta gives 0 instead of a division by zero.
    const float dt = sq::Time::unscaledDeltaTime();
    lastFPS = dt > 0 ? 1.0f / dt : 0;
    if (open) RefreshInfo();
    ShowState();
}

}  // namespace ZUV::Debug
