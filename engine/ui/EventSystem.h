#pragma once
// Routes pointers to the UI. After each frame's input is applied (before any Update) the
// current event system hit-tests every finger and the mouse against the canvases and sends,
// to the topmost hit object or the first one above it that handles the event:
//   press   -> pointer down (the object taking it becomes pointerPress), selection change,
//              potential drag to the drag handler
//   move    -> drag begins past pixelDragThreshold, then drag; a drag handled by another object
//              than the press cancels the press (pointer up, no click)
//   release -> pointer up to the pressed object; click when the object under the pointer
//              handles clicks and is the pressed one; drop and end drag when dragging
// Enter/exit follow the pointer; the mouse wheel scrolls. Disabling the event system (its
// enabled switch) releases every press without clicks and ignores pointers until re-enabled.
// The mouse counts once a real mouse has sent events, and not while it mirrors a touch;
// frames without any pointer skip the work.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UITree.h"

namespace sq {

class EventSystem : public Component {
    SQ_COMPONENT(EventSystem, "sq.EventSystem")
public:
    // The most recently enabled event system; nullptr when none is enabled.
    static EventSystem* current();

    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);
    // Whether the pointer (finger id, or -1 for the mouse) is over a UI raycast target.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // Every UI raycast target under the point, topmost first (runs the UI pass).
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // The state of a pointer seen this run, or nullptr.
    const PointerEventData* pointer(int pointerId) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void Process();
    void ProcessPointer(int id, Vector2 position, bool pressed, bool released, bool canceled);
    void Press(PointerEventData& d, GameObject* hit);
    void Release(PointerEventData& d, GameObject* hit, bool canceled);
    void Drag(PointerEventData& d);
    void EnterExit(PointerEventData& d, GameObject* target);
    void ReleaseAll();

    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> held_;
    Ref<GameObject> selected_;
    UITree tree_;
    std::vector<RaycastResult> hits_;
    ScopedConnection input_;
    bool selecting_ = false;
};

// Marks a scene's event system as driven by keyboard, mouse and touch (which it always is).
class StandaloneInputModule : public Component {
    SQ_COMPONENT(StandaloneInputModule, "sq.StandaloneInputModule")
};

}  // namespace sq
