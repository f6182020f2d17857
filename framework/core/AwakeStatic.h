#pragma once
// Start-up hooks: static, argument-less operations that run once per application run at one
// of two stages. The app runs each stage once:
//   AwakeStatic::RunStage(StartupStage::BeforeFirstScene);   // before loading the first scene
//   ... load the first scene (its objects created and enabled, none started) ...
//   AwakeStatic::RunStage(StartupStage::AfterFirstScene);
// Hooks are registered before that, by the app or by each module's registration function:
//   AwakeStatic::Register(StartupStage::AfterFirstScene, "PauseManager.StaticAwake",
//   &PauseManager::StaticAwake);
// Within a stage no hook may rely on another's order. A hook that throws is reported on the
// exception log with its name; the other hooks still run.
//
// The framework's own switchable hooks begin with AwakeStatic::Done<Self>(): while
// `enabled()` is false (static_awake_initialization off in the loaded settings) it throws
// SkipAwakeStatic, which aborts the hook.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace ZUV {

enum class StartupStage { BeforeFirstScene = 0, AfterFirstScene = 1 };

// Aborts a framework start-up hook that the settings switched off.
class SkipAwakeStatic : public std::exception {
public:
    const char* what() const noexcept override { return "by ZUV Settings."; }
    // Like the message, these are the hook runner's to read: all empty.
    std::string_view stackTrace() const { return {}; }
    std::string_view source() const { return {}; }
    std::string_view helpLink() const { return {}; }
};

class AwakeStatic {
public:
    using Hook = std::function<void()>;

    // True until the settings are loaded; then their static_awake_initialization.
    static bool enabled();
    static void SetEnabled(bool on);

    // First step of a switchable framework hook: returns if enabled, else throws SkipAwakeStatic.
    static void Done(std::string_view hookType);
    template <class T>
    static void Done() {
        Done(typeid(T).name());
    }

    static void Register(StartupStage stage, std::string name, Hook hook);
    // Runs every hook of the stage in registration order; answers how many failed. A stage
    // runs once per run: a second call logs a warning and runs nothing.
    static int RunStage(StartupStage stage);
    static bool HasRun(StartupStage stage);
    // Names of the registered hooks of a stage, in order.
    static std::vector<std::string> HookNames(StartupStage stage);
    // Drops every hook and the record of the stages that ran (tests).
    static void Reset();
};

// The marker of a hook of the stage before the first scene, as a registering object:
//   static AwakeStaticAttribute hook("SplashMovie.Play", &SplashMovie::Play);
// `before_all` is accepted and has no effect. A static object in a library is only built if
// its file is linked, so modules prefer registering from their registration function.
struct AwakeStaticAttribute {
    AwakeStaticAttribute(std::string name, AwakeStatic::Hook hook, bool before_all = false);
};

}  // namespace ZUV
