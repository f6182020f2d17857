#pragma once
// Tells its listeners when the screen turns between landscape and portrait. It listens only
// when the application may rotate both ways (SetAutorotation; a desktop window may be
// resized into either shape).
#include "framework/core/AgentObject.h"
#include "framework/core/SafeEvent.h"

namespace ZUV::Pause {

class OrientationMonitor : public AgentObject<OrientationMonitor> {
    SQ_COMPONENT(OrientationMonitor, "ZUV.OrientationMonitor")
public:
    static Utility::SafeEvent<void()>& changed();
    bool landscape = false;

    static void AddOnOrientationChanged(Utility::Action listener);
    static void RemoveOnOrientationChanged(const Utility::Action& listener);
    static bool IsLandscape();
    static bool CheckLandscapeOrientation();
    // Which orientations the application may take.
    static void SetAutorotation(bool portrait, bool landscape);

    void Update() override;

protected:
    void AgentAwake() override;

private:
    static inline bool rotatePortrait_ = true, rotateLandscape_ = true;
};

}  // namespace ZUV::Pause
