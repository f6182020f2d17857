/*
 * Turns each frame's touches and mouse state into UI events. Process runs after input is applied
 * and hands each pointer to ProcessPointer, which raycasts it and then calls EnterExit, Press,
 * Release or Drag. A pointer's history lives in its PointerEventData in pointers_, and held_
 * records whether its press is still open; both persist between frames. Handlers run in the middle
 * of these steps and may disable the event system, so held_ is updated before events go out and
 * the enabled state is checked again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"

namespace sq {

namespace {

// Seconds from press to press: presses on one object at 1.00 and 1.25 count as a double click, at
// 1.00 and 1.35 as two single ones.
constexpr float kDoubleClickTime = 0.3f;

// Kept in order of enabling, latest last. The list is allocated once and not deleted, so it stays
// usable during static destruction.
std::vector<Ref<EventSystem>>& Enabled() {
    static auto* list = new std::vector<Ref<EventSystem>>();
    return *list;
}

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

// The nearest object at or above a that is also at or above b; nullptr when either is null or they
// share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* t = a ? &a->transform() : nullptr; t; t = t->parent())
        if (IsAncestorOrSelf(&t->gameObject(), b)) return &t->gameObject();
    return nullptr;
}

GameObject* ParentOf(GameObject* go) {
    Transform* p = go->transform().parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Enabled();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (EventSystem* e = it->Get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::Awake() {
    Input::Install();
}

// Removing an existing entry before appending keeps the list free of duplicates and makes the
// re-enabled system the latest one, which current() looks for from the back.
void EventSystem::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [this](const Ref<EventSystem>& r) { return r == nullptr || r.Get() == this; });
    list.emplace_back(this);
    input_ = Input::afterApply().Connect([this] { Process(); });
}

// Input is disconnected first, then open presses and hovers are ended, then the selection is
// cleared with its deselect event.
void EventSystem::OnDisable() {
    input_.Disconnect();
    ReleaseAll();
    SetSelectedGameObject(nullptr);
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return r == nullptr || r.Get() == this; });
}

void EventSystem::VisitFields(FieldVisitor& v) {
    v("pixelDragThreshold", pixelDragThreshold);
}

// Selecting the current object again sends nothing. During OnDeselect the old object is still the
// selected one; during OnSelect the new one already is. selecting_ stops a handler from starting a
// nested change halfway through.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        Debug::LogError(
            "EventSystem.SetSelectedGameObject: called from a select or deselect handler; change the "
            "selection after the handler returns");
        return;
    }
    if (go == selected_.Get()) return;
    selecting_ = true;
    BaseEventData e;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
    selected_ = go;
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointer(pointerId);
    return d && d->pointerEnter != nullptr;
}

// Nothing is erased from pointers_, and a std::map does not move its entries, so the returned
// address holds for the event system's lifetime.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    tree_.Build();
    tree_.Raycast(screen, out);
}

// Every enabled event system is connected to the input event, so all but the current one leave
// here. A held pointer keeps the pass running even with no touch or mouse present, because its
// press still has to be cancelled below.
void EventSystem::Process() {
    if (current() != this) return;
    const bool mouse = Input::mousePresent() && !Input::mouseFromTouch();
    bool anyHeld = false;
    for (auto& [id, held] : held_)
        anyHeld = anyHeld || held;
    if (!mouse && !anyHeld && Input::touchCount() == 0) return;  // nothing to route: no UI pass
    tree_.Build();
    std::vector<int> seen;
    for (const Touch& t : Input::touches()) {
        if (!isActiveAndEnabled()) return;  // a handler switched the event system off
        seen.push_back(t.fingerId);
        ProcessPointer(t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
                       t.phase == TouchPhase::Canceled);
    }
    // Fingers that vanished without a release (input reset) are cancelled.
    for (auto& [id, held] : held_)
        if (held && id != PointerEventData::kMousePointerId && !std::count(seen.begin(), seen.end(), id)) {
            // held is cleared before Release, so a handler that disables the event system does not
            // make ReleaseAll release this press a second time.
            PointerEventData& d = pointers_[id];
            held = false;
            Release(d, nullptr, true);
            EnterExit(d, nullptr);
        }
    if (!isActiveAndEnabled()) return;
    const int mouseId = PointerEventData::kMousePointerId;
    if (!mouse) {
        if (held_[mouseId]) {  // the mouse started mirroring a touch while its button was down
            held_[mouseId] = false;
            Release(pointers_[mouseId], nullptr, true);
        }
        return;
    }
    Vector3 mp = Input::mousePosition();
    ProcessPointer(mouseId, {mp.x, mp.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    // Scrolling follows ProcessPointer because it needs this frame's raycast, and because
    // ProcessPointer resets scrollDelta.
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() > 0) {
        PointerEventData& d = pointers_[mouseId];
        d.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(d); });
    }
}

// A pointer seen for the first time gets a zero delta instead of a jump from the origin. Press and
// release are tested in turn, so a tap that begins and ends within one frame still clicks. A
// repeated press on a held pointer is ignored.
void EventSystem::ProcessPointer(int id, Vector2 position, bool pressed, bool released, bool canceled) {
    auto [it, fresh] = pointers_.try_emplace(id);
    PointerEventData& d = it->second;
    d.pointerId = id;
    d.delta = fresh ? Vector2{} : position - d.position;
    d.position = position;
    d.scrollDelta = {};
    tree_.Raycast(position, hits_);
    d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    const bool touch = id != PointerEventData::kMousePointerId;
    bool& held = held_[id];

    if (pressed && !held) {
        // Enter events precede pointer down, so the pressed object is already hovered.
        EnterExit(d, hit);
        held = true;
        Press(d, hit);
        if (!isActiveAndEnabled()) return;
    }
    if ((released || canceled) && held) {
        held = false;
        Release(d, hit, canceled);
        if (touch) EnterExit(d, nullptr);
        return;
    }
    // The mouse hovers without a button, a finger only during its press. A finger whose press was
    // released by disabling the system therefore stays ignored until it touches again.
    if (!touch || held) EnterExit(d, hit);
    if (held) Drag(d);
}

void EventSystem::Press(PointerEventData& d, GameObject* hit) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Pressing outside the selected object, or on nothing, clears the selection. Selecting the
    // pressed object is left to its handlers.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.Get())
        SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not pointer down can still own the press.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    float now = Time::unscaledTime();
    if (press && press == d.lastPress.Get() && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = press;
    d.rawPointerPress = hit;
    // The drag handler may sit above the pressed object, such as a scroll view around a button.
    // useDragThreshold was reset earlier, so what the initialize handler sets survives.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Pointer up goes out even on cancel. A drag by the pressed object itself leaves the click
// eligible, so releasing over it clicks rather than drops. Drop handlers run before pointerDrag is
// cleared and can still read what was dragged.
void EventSystem::Release(PointerEventData& d, GameObject* hit, bool canceled) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!canceled && d.pointerPress && d.pointerPress.Get() == clickTarget && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(clickTarget,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (!canceled && d.pointerDrag && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    // Null if a drag took the press away, so the next press starts again at clickCount 1.
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        // Measured from the press position, so slow movement adds up. With a threshold of 10, an
        // offset of (6, 7) gives 85 < 100 and waits; (6, 8) gives 100 and starts the drag.
        float threshold = static_cast<float>(pixelDragThreshold);
        if (d.useDragThreshold && (d.position - d.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again because the begin-drag and pointer-up handlers may have destroyed the object or
    // ended the drag.
    if ((drag = d.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Moving from C to D, both children of B, exits C and enters D; B stays entered because it is the
// common ancestor. If the entered object was destroyed, its Ref reads null: the remaining hovered
// ancestors exit, and the target's whole chain is entered anew.
void EventSystem::EnterExit(PointerEventData& d, GameObject* target) {
    if (!target || !d.pointerEnter) {
        for (auto& h : d.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                        [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.Get() == target) return;
    GameObject* common = CommonRoot(d.pointerEnter.Get(), target);
    for (GameObject* g = d.pointerEnter.Get(); g && g != common; g = ParentOf(g)) {
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || r == nullptr; });
    }
    d.pointerEnter = target;
    for (GameObject* g = target; g && g != common; g = ParentOf(g)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(g,
                                                     [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.emplace_back(g);
    }
}

// ProcessPointer gives every pointer a held_ entry, pressed or not, so this loop also ends the
// hover of an idle mouse. The null hit and the cancel flag rule out click and drop.
void EventSystem::ReleaseAll() {
    for (auto& [id, held] : held_) {
        PointerEventData& d = pointers_[id];
        bool was = held;
        held = false;
        if (was) Release(d, nullptr, true);
        EnterExit(d, nullptr);
    }
}

}  // namespace sq
