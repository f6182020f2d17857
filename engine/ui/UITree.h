#pragma once
// A flat view of the visible UI for one frame: canvases as draw layers in order, each with its
// graphics in draw order and what the groups and masks above them say. The event system hit
// tests against it and the draw list is made from it.
#include <vector>

#include "engine/core/Camera.h"
#include "engine/math/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace sq {

class Canvas;
class Graphic;
class RectTransform;

class UITree {
public:
    struct Clip {
        RectTransform* rect;
        int parent;  // the enclosing clip, or -1
    };
    struct Item {
        Graphic* graphic;
        RectTransform* rect;
        float groupAlpha;
        bool blocksRaycasts;
        bool visible;  // false for a mask that hides its graphic
        int clip;      // innermost clip, or -1
    };
    struct Layer {
        Canvas* canvas;  // the root canvas, or a nested one that sorts on its own
        Canvas* root;
        bool screenSpace;
        int sortingOrder;
        Camera* camera;  // event camera; nullptr for screen space
        bool raycast;    // no disabled GraphicRaycaster on the root
        bool ignoreReversed;
        std::vector<Item> items;
    };

    // Runs the UI pass, then collects. Pointers stay valid until objects change.
    void Build();
    // Every raycast target under the point, topmost first.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out) const;

    std::vector<Layer> layers;  // draw order
    std::vector<Clip> clips;

private:
    void Walk(Transform& t, size_t layer, float alpha, bool blocks, int clip);
    size_t AddLayer(const Layer& head);
    size_t used_ = 0;  // layers filled by this Build
    mutable std::vector<RaycastResult> worldScratch_;
    mutable std::vector<int> depthScratch_;
};

}  // namespace sq
