#pragma once
// The testers' overlay on the service container: frame rate, scene time, full-screen ads
// shown, a time-scale slider and the error log. It stays across scenes until switched off.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sq {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace sq

namespace ZUV::Debug {

class TestHelper : public sq::Component {
    SQ_COMPONENT(TestHelper, "ZUV.Debug.TestHelper")
public:
    int errorsCount = 0;
    float additionalLine = 0;
    int interShownCount = 0;
    int maxLogLineCount = 55;
    float lastFPS = 0;
    float nextUpdateTime = 0;
    bool open = true;
    bool openErrorsLog = false;
    bool firstChange = true;
    std::string errorsList;
    std::string infoText;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The text shown for a log line of an error kind (others give nothing).
    void AddLogLine(int type, const std::string& message, const std::string& stackTrace);
    // "Scene: <b>...", rebuilt once per second while open.
    void RefreshInfo();
    // The slider's value (0..6) to a time scale in steps of 0.5.
    void SetTimeScaleFromSlider(float value);
    void Toggle();
    // The full-screen error log; tapping it closes it.
    void ShowErrorsLog(bool shown);
    // "<b>Scale x1.5</b>", "ERRORS: 3".
    static std::string ScaleLabel();
    std::string ErrorsLabel() const;

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
    sq::Ref<sq::RectTransform> canvas_, scaleRow_, errorsRow_, log_;
    sq::Ref<sq::Text> button_, info_, scaleLabel_, errorsButton_, logText_;
    sq::Ref<sq::Slider> slider_;
    sq::ScopedConnection adsVisible_;
    void BuildUI();
    void ShowState();
};

}  // namespace ZUV::Debug
