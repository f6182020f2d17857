#pragma once
// The gesture that opens the debug menu: six taps on the marked element within 8 seconds of
// the first. The menu replaces the current scene with an empty one and asks for the code.
//   element->AddComponent<HiddenInformation>();
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace sq {
class RectTransform;
}

namespace ZUV::Debug {

class AccessGateWindow;

class HiddenInformation : public sq::Component, public sq::IPointerClickHandler {
    SQ_COMPONENT(HiddenInformation, "ZUV.Debug.HiddenInformation")
public:
    static constexpr int tapsToOpen = 6;
    static constexpr float seriesSeconds = 8;
    static constexpr const char* menuSceneName = "HiddenMenu";

    bool active = true;
    int clicksInRow = 0;
    static inline bool isOpened = false;
    static sq::Event<sq::RectTransform*>& onCreateGUI();

    void OnPointerClick(sq::PointerEventData& e) override;
    void Tap();
    void VisitFields(sq::FieldVisitor& v) override;

    // Remembers the active scene, swaps in the empty "HiddenMenu" scene and opens the gate.
    static void ShowAccessWindow();
    static void ShowWindow(const std::string& backToSceneName);
    // The open gate, if any.
    static AccessGateWindow* Gate();
    static void CloseGate();

private:
    double seriesStart_ = 0;
};

}  // namespace ZUV::Debug
