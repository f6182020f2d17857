/*
 * Provides a quality level selector and a keyboard-driven screenshot taker, and touches the static
 * type of each debug component in one place. The selector's buttons and its enabling end in
 * SetLevel, which clamps the level, redraws the bar and name and stores the choice. Awake must run
 * before OnEnable, because it loads the stored level that OnEnable then displays. The static
 * currentLevel hands the level from one enabling to the next, while targetLevel is the live value
 * of one instance.
 */
#include "framework/debug/DebugComponents.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/NextFrameCall.h"
#include "framework/debug/AccessGate.h"
#include "framework/debug/HiddenInformation.h"
#include "framework/debug/TestHelper.h"

namespace ZUV::Debug {

void QualitySettingsMenu::Awake() {
    // Holds the highest index, not the number of names: three names give 2, so a stored 5 is
    // clamped to 2 and a stored -1 to 0.
    levelCount = int(levelNames.size()) - 1;
    targetLevel = std::clamp(sq::PlayerPrefs::GetInt(pref_key, currentLevel), 0, levelCount);
    currentLevel = targetLevel;
    if (sq::Button* up = increaseLevel.Get())
        up->onClick.Connect([this] { SetLevel(std::min(targetLevel + 1, levelCount)); });
    if (sq::Button* down = decreaseLevel.Get())
        down->onClick.Connect([this] { SetLevel(std::max(targetLevel - 1, 0)); });
}

void QualitySettingsMenu::OnEnable() {
    SetLevel(currentLevel);
}

void QualitySettingsMenu::OnDisable() {
    currentLevel = targetLevel;
}

void QualitySettingsMenu::SetLevel(int level) {
    targetLevel = std::clamp(level, 0, levelCount);
    // With levels 0 to 2, level 1 fills 0.5 of the bar; a single level would divide by zero, so it
    // shows a full bar.
    if (sq::Image* bar = fillProgress.Get())
        bar->SetFillAmount(levelCount > 0 ? float(targetLevel) / float(levelCount) : 1);
    if (sq::Text* name = levelName.Get()) name->SetText(levelNames[size_t(targetLevel)]);
    sq::PlayerPrefs::SetInt(pref_key, targetLevel);
    Utility::NextFrameCall::SavePrefs();
}

void QualitySettingsMenu::VisitFields(sq::FieldVisitor& v) {
    v("levelName", levelName);
    v("fillProgress", fillProgress);
    v("increaseLevel", increaseLevel);
    v("decreaseLevel", decreaseLevel);
}

void ScreenshotsMaker::Awake() {
    sq::Engine::DontDestroyOnLoad(&gameObject());
}

std::string ScreenshotsMaker::TakeScreenshot(int width, int height, int64_t now) {
    const std::string folder = "Screenshots/" + std::to_string(width) + "x" + std::to_string(height) + "/";
    std::error_code ec;
    // The error_code overload reports failure without throwing; the capture is still tried and the
    // path still returned, so a returned path does not prove that a file exists.
    std::filesystem::create_directories(folder, ec);
    if (ec) sq::Debug::LogWarning("ScreenshotsMaker: cannot make " + folder + ": " + ec.message());
    const std::string path = folder + "Screenshot " + std::to_string(now - epochStart) + ".png";
    sq::ScreenCapture::CaptureScreenshot(path);
    return path;
}

void ScreenshotsMaker::Update() {
    if (sq::Input::GetKeyDown(sq::KeyCode::S) && sq::Input::GetKey(sq::KeyCode::LeftControl))
        TakeScreenshot(sq::Screen::width(), sq::Screen::height(), sq::WallClock::NowMilliseconds());
}

void RegisterDebugTypes() {
    HiddenInformation::StaticType();
    HiddenMenuSettings::StaticType();
    TestHelper::StaticType();
    QualitySettingsMenu::StaticType();
    ScreenshotsMaker::StaticType();
}

}  // namespace ZUV::Debug
