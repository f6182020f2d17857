#pragma once
// A tutorial-only start condition of a sequence (besides its progress condition). There is one
// kind, always ready; the slot exists so content can gain kinds without touching sequences.
#include <cstdint>

#include "engine/resources/ScriptableObject.h"

namespace Tutorial {

enum class TutorialConditionType : int32_t { None = 0 };

class TutorialConditionData : public sq::ScriptableObject {
    SQ_ASSET(TutorialConditionData, "Game.Scripts.Tutorial.TutorialConditionData")
public:
    virtual TutorialConditionType Type() const = 0;
    virtual bool IsReady() = 0;
};

class DummyTutorialConditionData : public TutorialConditionData {
    SQ_ASSET(DummyTutorialConditionData, "Game.Scripts.Tutorial.DummyTutorialConditionData")
public:
    TutorialConditionType Type() const override { return TutorialConditionType::None; }
    bool IsReady() override { return true; }
};

}  // namespace Tutorial
