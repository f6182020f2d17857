#pragma once
// The root of a UI tree. A screen-space canvas covers the screen (its size is the screen
// divided by the scale factor of its CanvasScaler) and is drawn above the 3D view; a
// world-space canvas is a rectangle in the scene placed by its transform (sizeDelta of its
// RectTransform), drawn with the 3D view and hit through the main camera (or worldCamera).
//
// Screen-space canvases draw in increasing sortingOrder, then in hierarchy order; a nested
// canvas with overrideSorting draws as its own layer with its own sortingOrder. The UI pass
// (ForceUpdateCanvases) runs in the render phase of every frame and before the event system
// routes pointers: it aligns rect transforms and applies layout groups and size fitters.
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sq {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
    SQ_COMPONENT(Canvas, "sq.Canvas")
public:
    // ScreenSpaceCamera is drawn and hit like an overlay.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Ref<Camera> worldCamera;       // world space: the camera for hit tests (main camera when unset)

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Screen space when the root canvas is.
    bool isScreenSpace();
    // Pixels per canvas unit of the root canvas (its CanvasScaler, else 1).
    float scaleFactor();
    // The sorting order this canvas draws with (its own when root or overriding, else its parent's).
    int renderOrder();
    // The camera that sees this canvas: nullptr for screen space.
    Camera* eventCamera();
    RectTransform* rectTransform() const;

    // Runs the UI pass now: aligns every rect transform and applies layouts.
    static void ForceUpdateCanvases();
    // Enabled root canvases in draw order: world-space first, then screen-space by sortingOrder,
    // ties in hierarchy order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

private:
    friend class RectTransform;
    bool DrivesScreenRect() const;
    Vector2 ScreenSizeInUnits() const;
    void DriveRoot(RectTransform& rt);
};

}  // namespace sq
