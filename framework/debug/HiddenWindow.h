#pragma once
// The debug menu itself, built one step per frame on the persistent routine host: build and
// device information, the service row ("Rate app", "Test Helper", "Clear data", "Close"),
// then the sections of the registered extensions.
//   HiddenWindow::Open("Map");   // after the gate
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/debug/HiddenMenuExtension.h"

namespace sq {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace sq

namespace ZUV::Debug {

class HiddenWindow {
public:
    static constexpr float rightScrollOffset = 25;
    static constexpr float singleControllLineHeight = 70;
    static constexpr float infoLineHeight = 30;
    static constexpr const char* frameworkVersionLabel = " Prototype: ";

    explicit HiddenWindow(std::string backToSceneName);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // The open menu (one at a time), or null.
    static HiddenWindow* Current();
    static HiddenWindow* Open(const std::string& backToSceneName);

    std::string backToSceneName;
    float safeAreaTopOffset = 0;
    float contentHeight = 0;
    bool built = false;

    void CloseWindow();
    void OpenRateAppURL();
    static void ToggleTestHelper(bool enabled);
    // Deletes every preference and resets the in-memory state its listeners hold, so the
    // next save writes a fresh state instead of the progress that was there.
    static void ClearData();
    static sq::Event<>& OnClearData();
    // Calls every extension of `type` in priority order; a failing one is reported and the
    // next one still runs. Answers the number of operations called.
    int AttachExtensions(HiddenMenuExtension type, std::string* info, sq::RectTransform* parent);

    sq::RectTransform* root() const { return root_.Get(); }
    sq::RectTransform* content() const { return content_.Get(); }
    sq::ScrollRect* scrollView() const { return scroll_.Get(); }
    const std::string& infoText() const { return info_; }

private:
    sq::Coroutine Build();
    void AddInfo();
    void AddControlLines();
    sq::RectTransform* NextItemParent();
    void SetLoading(float right);
    sq::RectTransform* Row();

    sq::Ref<sq::RectTransform> root_, content_, loadingBar_, row_;
    sq::Ref<sq::ScrollRect> scroll_;
    std::string info_;
    int itemsInLines_ = 0;
    sq::RoutineHandle routine_;
};

}  // namespace ZUV::Debug
