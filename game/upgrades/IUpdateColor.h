#pragma once
// Something that takes a colour: a progress bar's fill, a model's material.
#include "engine/math/Color.h"

namespace Game {

class IUpdateColor {
public:
    virtual ~IUpdateColor() = default;
    virtual void UpdateColor(sq::Color color) = 0;
};

}  // namespace Game
