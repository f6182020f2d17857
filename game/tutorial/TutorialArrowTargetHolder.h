#pragma once
// The point the guide arrow shows for a step, by kind: none for the dummy, message, hand and
// resources kinds; the lift's target for both lift kinds; the exchanger's static target; the
// step's own point; the level's tutorial mining object; the place found by id.
namespace sq {
class Transform;
}

namespace Tutorial {

class TutorialStep;

class TutorialArrowTargetHolder {
public:
    static sq::Transform* TryGetTarget(TutorialStep& step);
};

}  // namespace Tutorial
