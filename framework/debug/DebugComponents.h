#pragma once
// Small developer components of the debug tools: the quality level control and the
// screenshot key (Left Control + S).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sq {
class Button;
class Image;
class Text;
}  // namespace sq

namespace ZUV::Debug {

class QualitySettingsMenu : public sq::Component {
    SQ_COMPONENT(QualitySettingsMenu, "ZUV.Debug.QualitySettingsMenu")
public:
    static constexpr const char* pref_key = "QualitySettingsLevel";
    // This renderer has one look; the level is stored for the day it has more.
    static inline std::vector<std::string> levelNames = {"Low", "Medium", "High"};
    static inline int currentLevel = 2;

    sq::Ref<sq::Text> levelName;
    sq::Ref<sq::Image> fillProgress;
    sq::Ref<sq::Button> increaseLevel, decreaseLevel;
    int targetLevel = 0;
    int levelCount = 2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetLevel(int level);
    void VisitFields(sq::FieldVisitor& v) override;
};

class ScreenshotsMaker : public sq::Component {
    SQ_COMPONENT(ScreenshotsMaker, "Common.ScreenshotsMaker")
public:
    static constexpr int64_t epochStart = 0;  // 1970-01-01 00:00:00 UTC, in milliseconds

    void Awake() override;
    void Update() override;
    // "Screenshots/<w>x<h>/Screenshot <ms>.png", the folder made when missing; the path.
    static std::string TakeScreenshot(int width, int height, int64_t nowMilliseconds);
};

void RegisterDebugTypes();

}  // namespace ZUV::Debug
