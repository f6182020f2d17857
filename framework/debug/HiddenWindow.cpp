/*
 * Builds, runs and closes the debug menu, with one static owner holding the current window. Open
 * starts the Build routine, which spreads the work over several frames: canvas, scroll view,
 * extension registration, information text, control rows, then blocks. The parts are stacked by
 * contentHeight, which each one reads as its top and moves down, so their order is their order on
 * screen. Extension operations run inside handlers that log a std::exception and go on with the
 * next. CloseWindow notifies the extensions, requests the previous scene and destroys the window.
 */
#include "framework/debug/HiddenWindow.h"

#include <exception>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/CatchedException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/ServiceContainer.h"
#include "framework/debug/CanvasConstructor.h"
#include "framework/debug/HiddenInformation.h"
#include "framework/debug/TestHelper.h"
#include "framework/store/InAppReview.h"
#include "framework/utils/ConstSettings.h"

namespace ZUV::Debug {

namespace {
std::unique_ptr<HiddenWindow>& Held() {
    static std::unique_ptr<HiddenWindow> w;
    return w;
}
}  // namespace

HiddenWindow* HiddenWindow::Current() {
    return Held().get();
}

HiddenWindow* HiddenWindow::Open(const std::string& back) {
    // The old window goes first, so its routine is stopped and its canvas released before the new
    // one starts. Current() is null until the new constructor has returned.
    Held().reset();
    Held() = std::make_unique<HiddenWindow>(back);
    return Held().get();
}

sq::Event<>& HiddenWindow::OnClearData() {
    static sq::Event<> e;
    return e;
}

HiddenWindow::HiddenWindow(std::string back) : backToSceneName(std::move(back)) {
    routine_ = Utility::CoroutineHandler::Start(Build());
}

HiddenWindow::~HiddenWindow() {
    // Build works on this object's members, so it must be stopped before they go away, even when
    // the menu is only half built.
    Utility::CoroutineHandler::Stop(routine_);
    if (sq::RectTransform* r = root_.Get()) sq::Engine::Destroy(&r->gameObject());
}

void HiddenWindow::SetLoading(float right) {
    // The right anchor is a fraction of the parent's width, so 0.4 fills 40 percent; the bar's
    // height is kept.
    if (sq::RectTransform* bar = loadingBar_.Get()) bar->SetAnchorMax({right, bar->anchorMax().y});
}

sq::Coroutine HiddenWindow::Build() {
    // 1. The root.
    sq::RectTransform* canvas = CanvasConstructor::CreateSimpleCanvas("HiddenMenu");
    // Stored before the first suspension, so the destructor can remove the canvas even if the
    // build never gets further.
    root_ = canvas;
    HiddenInformation::isOpened = true;
    const sq::Rect safe = sq::Screen::safeArea();
    const float screenH = float(sq::Screen::height() > 0 ? sq::Screen::height() : 1);
    const float topInset = screenH - (safe.y + safe.height);
    // Scales the top inset to 700 units of height: on a 2000 pixel screen whose safe area ends at
    // 1900, the inset is 100 and the offset 700 * 0.05 = 35.
    safeAreaTopOffset = 700.0f * (topInset / screenH);
    co_await sq::NextFrame;

    // 2. The background, the scroll view and the loading bar.
    sq::RectTransform* main = CanvasConstructor::AddObject(canvas, "Main");
    main->gameObject().AddComponent<sq::Image>()->color = {0, 0.208f, 0.208f, 1};
    sq::ScrollRect* scroll = nullptr;
    sq::RectTransform* content = CanvasConstructor::AddRectView(main, 0, &scroll);
    content->SetSizeDelta({-rightScrollOffset, 0});
    content_ = content;
    scroll_ = scroll;
    sq::RectTransform* bar = CanvasConstructor::AddObject(main, "LoadingBar");
    bar->gameObject().AddComponent<sq::Image>()->color = sq::Color::white();
    bar->SetAnchors({0, 0}, {0, 0.02f});
    loadingBar_ = bar;
    SetLoading(0.4f);
    co_await sq::NextFrame;

    // 3. The extensions come from the registration table.
    RegisterHiddenMenuExtensions();
    SetLoading(0.5f);
    co_await sq::NextFrame;

    // 4. Information, 5. control lines.
    AddInfo();
    SetLoading(0.7f);
    co_await sq::NextFrame;
    AddControlLines();
    co_await sq::NextFrame;

    // 6. Blocks.
    for (auto* e : HiddenMenuExtensions::Of(HiddenMenuExtension::GUIBlock)) {
        try {
            // A kind registered with the wrong operation type makes std::get throw, and that is
            // logged like any other failure. When a block throws, contentHeight keeps its old
            // value and the next block starts there.
            contentHeight = std::get<BlockOp>(e->operation)(content_.Get(), contentHeight);
        } catch (const std::exception& failure) {
            Utility::CatchedException::Log("Hidden menu attach " + std::string(ToString(e->type)) +
                                               " extension failed. Target: " + e->fullName,
                                           failure);
        }
    }
    // The final height is known only now; it sets how far the content can scroll.
    if (sq::RectTransform* c = content_.Get()) c->SetSizeDelta({-rightScrollOffset, contentHeight});
    if (sq::RectTransform* b = loadingBar_.Get()) sq::Engine::Destroy(&b->gameObject());
    built = true;
}

void HiddenWindow::AddInfo() {
    info_ = ConstSettings::application_identifier + ": <b>" + ConstSettings::application_version + "</b>\n";
    info_ += "Engine: " + std::string(ConstSettings::version) + frameworkVersionLabel +
             std::string(ConstSettings::version) + "\n";
    info_ += "Core: " + std::to_string(std::thread::hardware_concurrency()) + "x0hz Linux RAM: 0 GPU: 0\n";
    AttachExtensions(HiddenMenuExtension::BuildInfo, &info_, nullptr);
    if (!info_.empty() && info_.back() == '\n') info_.pop_back();
    // The last newline was removed above, so lines are newlines plus one. Three base lines and one
    // ad line give 4 * 30 = 120; with an offset of 35, contentHeight becomes 35 + 5 + 120 = 160.
    int lines = 1;
    for (char c : info_)
        lines += c == '\n';
    sq::RectTransform* area = CanvasConstructor::AddObject(content_.Get(), "Info");
    area->SetAnchors({0, 1}, {1, 1});
    area->SetPivot({0.5f, 1});
    area->SetSizeDelta({0, lines * infoLineHeight});
    area->SetAnchoredPosition({0, -(safeAreaTopOffset + 5)});
    sq::Text* text = CanvasConstructor::AddText(area, info_);
    text->color = sq::Color::white();
    text->alignment = sq::TextAnchor::UpperCenter;
    text->outline = true;
    text->resizeTextMaxSize = 30;
    contentHeight = safeAreaTopOffset + 5 + lines * infoLineHeight;
}

sq::RectTransform* HiddenWindow::Row() {
    sq::RectTransform* row =
        CanvasConstructor::AddHorizontal(content_.Get(), singleControllLineHeight, contentHeight);
    contentHeight += singleControllLineHeight;
    row_ = row;
    return row;
}

sq::RectTransform* HiddenWindow::NextItemParent() {
    const bool portrait = sq::Screen::height() > sq::Screen::width();
    const int perRow = portrait ? 4 : 7;
    // In portrait the fifth item finds itemsInLines_ at 4 and opens a new row; otherwise the
    // eighth does, at 7. A square screen counts as landscape.
    if (!row_ || (itemsInLines_ > 0 && itemsInLines_ % perRow == 0)) Row();
    ++itemsInLines_;
    return row_.Get();
}

void HiddenWindow::AddControlLines() {
    CanvasConstructor::AddButton(NextItemParent(), "Rate app", [] {
        // The window is looked up at click time instead of being captured, so the callback never
        // holds a pointer to a destroyed one.
        if (HiddenWindow* w = Current()) w->OpenRateAppURL();
    });
    const bool helper = ServiceContainer::gameObject()->GetComponent<TestHelper>() != nullptr;
    CanvasConstructor::AddToggle(NextItemParent(), "Test Helper", helper,
                                 [first = std::make_shared<bool>(true)](sq::Toggle*, bool on) {
                                     if (*first) {
                                         *first = false;  // the call at creation only shows the state
                                         return;
                                     }
                                     ToggleTestHelper(on);
                                 });
    CanvasConstructor::AddButton(NextItemParent(), "Clear data", [] { ClearData(); });
    CanvasConstructor::AddButton(NextItemParent(), "Close", [] {
        if (HiddenWindow* w = Current()) w->CloseWindow();
    });
    for (auto* e : HiddenMenuExtensions::Of(HiddenMenuExtension::Utility)) {
        // Utility controls share rows with the service buttons, which is why AttachExtensions is
        // not used: it would give each a row of its own. The slot is taken before the call, so a
        // failing extension still uses one.
        sq::RectTransform* parent = NextItemParent();
        try {
            std::get<ControlOp>(e->operation)(parent);
        } catch (const std::exception& failure) {
            Utility::CatchedException::Log("Hidden menu attach " + std::string(ToString(e->type)) +
                                               " extension failed. Target: " + e->fullName,
                                           failure);
        }
    }
    // Row also replaces row_, so this has to come after the last NextItemParent call, or later
    // items would land in the listeners' row.
    HiddenInformation::onCreateGUI().Invoke(Row());
    AttachExtensions(HiddenMenuExtension::GUILine, nullptr, nullptr);
}

int HiddenWindow::AttachExtensions(HiddenMenuExtension type, std::string* info, sq::RectTransform* parent) {
    int called = 0;
    for (auto* e : HiddenMenuExtensions::Of(type)) {
        try {
            // Counted before the call, so an operation that throws is included in the result.
            ++called;
            std::visit(
                [&](auto& op) {
                    using Op = std::decay_t<decltype(op)>;
                    // The branch follows the operation type held, not the kind asked for. The
                    // entry is const, so op is too; decay_t strips that, and without it none of
                    // these comparisons would match.
                    if constexpr (std::is_same_v<Op, BuildInfoOp>) {
                        if (info) op(*info);
                    } else if constexpr (std::is_same_v<Op, ControlOp>) {
                        op(parent ? parent : Row());
                    } else if constexpr (std::is_same_v<Op, BlockOp>) {
                        contentHeight = op(parent ? parent : content_.Get(), contentHeight);
                    } else {
                        op();
                    }
                },
                e->operation);
        } catch (const std::exception& failure) {
            Utility::CatchedException::Log("Hidden menu attach " + std::string(ToString(type)) +
                                               " extension failed. Target: " + e->fullName,
                                           failure);
        }
    }
    return called;
}

void HiddenWindow::CloseWindow() {
    // Runs first, while the window and its canvas still exist for the extensions to use.
    AttachExtensions(HiddenMenuExtension::OnClosed, nullptr, nullptr);
    HiddenInformation::isOpened = false;
    const std::string back = backToSceneName;
    // An empty name means there was no active scene to return to, so the window just closes.
    if (!back.empty()) {
        auto op = sq::SceneManager::LoadSceneAsync(back);
        if (op)
            op->OnCompleted([](sq::AsyncOperation&) { CanvasConstructor::CreateEventSystemIfNotExist(); });
    }
    // Destroys this window; nothing of it may be used after this line.
    Held().reset();
}

void HiddenWindow::OpenRateAppURL() {
    AppStore::InAppReview::Launch(nullptr);
}

void HiddenWindow::ToggleTestHelper(bool enabled) {
    sq::GameObject* container = ServiceContainer::gameObject();
    TestHelper* helper = container->GetComponent<TestHelper>();
    if (enabled && !helper) container->AddComponent<TestHelper>();
    // Removes only the component; the container object belongs to the services and stays.
    if (!enabled && helper) sq::Engine::Destroy(helper);
}

void HiddenWindow::ClearData() {
    sq::PlayerPrefs::DeleteAll();
    sq::PlayerPrefs::Save();
    // Listeners run after the deletion is saved, so what they write now is not wiped by it.
    OnClearData().Invoke();
}

}  // namespace ZUV::Debug
