#pragma once
// The sliding language list: ShowMenu slides the panel out by its own size in
// slide_direction (and back), turns an optional arrow, and scrolls the list to the current
// language's toggle. A toggle during a move restarts it from where the panel is. It moves on
// unscaled time, so it also works on the pause screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LangToggle.h"

namespace ZUV::Localization {

class SlidingPanel : public sq::Component {
    SQ_COMPONENT(SlidingPanel, "ZUV.Localization.SlidingPanel")
public:
    bool default_hidden = true;
    bool sliderShown = false;
    bool isMoving = false;
    sq::Ref<sq::RectTransform> Slider;
    sq::Ref<sq::RectTransform> Rotator;
    sq::Ref<sq::ScrollRect> scroller;
    sq::Vector2 slide_direction{0, 1};
    float sliderDeuration = 0.5f;
    std::vector<sq::Ref<LangToggle>> children;
    // The button that opens and closes the list (optional).
    sq::Ref<sq::Button> button;

    void Awake() override;
    void Start() override { Init(); }
    void Update() override;
    virtual void Init();
    void ShowMenu();
    void OnStopMove() { isMoving = false; }
    sq::Vector2 GetSlidingTarget(bool show, sq::RectTransform* rect) const;
    float GetScrollPos(int index) const;

    void VisitFields(sq::FieldVisitor& v) override;

private:
    void ScrollTo(int index);

    sq::Vector3 moveTarget_;
    float moveSpeed_ = 0, angle_ = 0, angleTarget_ = 0, angleSpeed_ = 0;
    sq::ScopedConnection click_;
};

}  // namespace ZUV::Localization
