/*
 * Start-up entry points of the pause: one calls StaticType() on the seven components, the other
 * registers the hook of PauseManager, which is a plain static class and no component. Once that
 * hook runs, application pause events reach the manager.
 */
#include "framework/pause/RegisterPauseTypes.h"

#include "framework/core/AwakeStatic.h"
#include "framework/pause/ApplicationEventAgent.h"
#include "framework/pause/KeyListener.h"
#include "framework/pause/OrientationMonitor.h"
#include "framework/pause/PauseButton.h"
#include "framework/pause/PauseManager.h"
#include "framework/pause/PausePanel.h"
#include "framework/pause/QuitMenu.h"

namespace ZUV::Pause {

void RegisterPauseTypes() {
    ApplicationEventAgent::StaticType();
    KeyListener::StaticType();
    OrientationMonitor::StaticType();
    PausePanel::StaticType();
    PauseButton::StaticType();
    PauseToggleButton::StaticType();
    QuitMenu::StaticType();
}

void RegisterPauseHooks() {
    AwakeStatic::Register(StartupStage::AfterFirstScene, "PauseManager.StaticAwake",
                          &PauseManager::StaticAwake);
}

}  // namespace ZUV::Pause
