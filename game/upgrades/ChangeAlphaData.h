#pragma once
// Transparency by position along one axis (the depth display fades marks near the diver):
// opaque outside [min change, max change], transparent inside [min zero, max zero], linear in
// between.
#include "engine/core/FieldVisitor.h"

namespace Game {

struct ChangeAlphaData {
    float _minChangeAlphaPosition = 0;
    float _maxChangeAlphaPosition = 0;
    float _minZeroAlphaPosition = 0;
    float _maxZeroAlphaPosition = 0;

    bool InRange(float position) const {
        return _minChangeAlphaPosition <= position && position <= _maxChangeAlphaPosition;
    }

    float GetAlpha(float position) const {
        if (!InRange(position)) return 1;
        if (_minZeroAlphaPosition <= position && position <= _maxZeroAlphaPosition) return 0;
        if (position < _minZeroAlphaPosition)
            return (_minZeroAlphaPosition - position) / (_minZeroAlphaPosition - _minChangeAlphaPosition);
        return 1 - (_maxChangeAlphaPosition - position) / (_maxChangeAlphaPosition - _maxZeroAlphaPosition);
    }

    // Outside [min, max]: alpha 1 and false. Inside: (max - current) / (max - min), or one
    // minus that when reversed, and true.
    static bool TryGetChangeAlpha(float min, float max, float current, bool isReverse, float& alpha) {
        if (current < min || current > max) {
            alpha = 1;
            return false;
        }
        alpha = (max - current) / (max - min);
        if (isReverse) alpha = 1 - alpha;
        return true;
    }

    void Visit(sq::FieldVisitor& v) {
        v("_minChangeAlphaPosition", _minChangeAlphaPosition);
        v("_maxChangeAlphaPosition", _maxChangeAlphaPosition);
        v("_minZeroAlphaPosition", _minZeroAlphaPosition);
        v("_maxZeroAlphaPosition", _maxZeroAlphaPosition);
    }
};

// The sizes, relative to the display, from which the depth display builds its ChangeAlphaData.
struct StartChangeAlphaData {
    float StartChangeAlphaSize = 0.15f;
    float ZeroAlphaSize = 0.05f;

    void Visit(sq::FieldVisitor& v) {
        v("StartChangeAlphaSize", StartChangeAlphaSize);
        v("ZeroAlphaSize", ZeroAlphaSize);
    }
};

}  // namespace Game
