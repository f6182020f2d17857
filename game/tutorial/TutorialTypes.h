#pragma once
// The small enumerations of the tutorial, with the names the log lines print.
#include <cstdint>
#include <string>

namespace Tutorial {

// Which lift button a pointing hand sits over.
enum class TutorialHandType : int32_t { None = 0, LiftDownButton = 1, LiftUpButton = 2 };
// Where the guide arrow is shown: on the island, in the water, or both.
enum class TutorialArrowType : int32_t { None = 0, OnGround = 1, InWater = 2, Any = 3 };
// How far from its target the arrow switches to hovering over it.
enum class TutorialArrowRange : int32_t { None = 0, Default = 1, Long = 2 };
// Which of the level's two tutorial mining objects a step means.
enum class TutorialMiningType : int32_t { None = 0, First = 1, Second = 2 };

inline std::string ToString(TutorialHandType t) {
    switch (t) {
        case TutorialHandType::None:
            return "None";
        case TutorialHandType::LiftDownButton:
            return "LiftDownButton";
        case TutorialHandType::LiftUpButton:
            return "LiftUpButton";
    }
    return std::to_string(int32_t(t));
}

inline std::string ToString(TutorialMiningType t) {
    switch (t) {
        case TutorialMiningType::None:
            return "None";
        case TutorialMiningType::First:
            return "First";
        case TutorialMiningType::Second:
            return "Second";
    }
    return std::to_string(int32_t(t));
}

}  // namespace Tutorial
