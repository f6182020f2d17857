#pragma once
// The root of a UI tree. A screen-space canvas covers the screen (its size is the screen
// divided by the scale factor of its CanvasScaler) and is drawn above the 3D view; a
// world-space canvas is a rectangle in the scene placed by its transform (sizeDelta of its
// RectTransform), drawn with the 3D view and hit through the main camera (or worldCamera).
//
// Screen-space canvases draw in increasing sortingOrder, then in hierarchy order; a nested
// canvas with overrideSorting draws as its own layer with its own sortingOrder. The UI pass
// (ForceUpdateCanvases) runs in the render phase of every frame and before the event system
// routes pointers: it aligns rect transforms and applies layout groups and size fitters, for
// the root canvases whose content changed since their last pass (see MarkLayoutDirty).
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

    // Runs the UI pass now: aligns the rect transforms and applies the layouts of every root
    // canvas that is dirty. A canvas is dirty when a transform under it changed (pose, parent,
    // sibling order, activation), a rect transform was set, the screen size, scale factor or
    // render mode changed, or a canvas was enabled. A canvas holding an enabled layout group
    // or size fitter is laid out at every pass, as their inputs (texts, sizes) are plain fields.
    static void ForceUpdateCanvases();
    // Marks every canvas above `t` (and on it) for the next UI pass.
    static void MarkLayoutDirty(Transform& t);
    // Layout groups and size fitters register while enabled (see ForceUpdateCanvases).
    static void AddLayoutDriver(Component* driver);
    static void RemoveLayoutDriver(Component* driver);
    // Enabled root canvases in draw order: world-space first, then screen-space by sortingOrder,
    // ties in hierarchy order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same, kept between calls while canvases, their order fields and hierarchy stay.
    static const std::vector<Canvas*>& DrawOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

private:
    friend class RectTransform;
    bool DrivesScreenRect() const;
    Vector2 ScreenSizeInUnits() const;
    void DriveRoot(RectTransform& rt);
    bool InputsChanged();

    bool layoutDirty_ = true;
    // What the last pass of this root saw.
    float passScale_ = 0;
    int passWidth_ = -1, passHeight_ = -1;
    RenderMode passMode_ = RenderMode::ScreenSpaceOverlay;
};

}  // namespace sq
