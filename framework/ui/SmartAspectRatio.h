#pragma once
// Adjusts its camera's orthographic size once, when it wakes, for screens wider or narrower
// than the design, from a table of known aspect ratios (widest first), then removes itself.
// A minimised window (0 x 0) changes nothing.
#include <vector>

#include "engine/core/Component.h"

namespace ZUV {

class SmartAspectRatio : public sq::Component {
    SQ_COMPONENT(SmartAspectRatio, "ZUV.SmartAspectRatio")
public:
    struct Aspect {
        int32_t x = 16, y = 9;
        float type = 0;  // how far the camera follows the width, 0..2
        void Visit(sq::FieldVisitor& v);
    };
    int32_t defaultAspectX = 16;
    int32_t defaultAspectY = 9;
    std::vector<Aspect> aspects = {{13, 6, 1},  {37, 18, 1}, {18, 9, 1}, {16, 9, 0},
                                   {17, 10, 2}, {16, 10, 2}, {3, 2, 1},  {4, 3, 1}};

    void Awake() override;
    // Answers whether the component is done (and removes itself).
    bool Apply(int screenWidth, int screenHeight);
    static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);
    static bool Approximately(float a, float b);
    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV
