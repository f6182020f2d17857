#pragma once
// The depth number: how far the diver is below _startY, in whole units, with _postfix.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Game {

class DepthDistanceUI : public sq::Component {
    SQ_COMPONENT(DepthDistanceUI, "Game.Scripts.Player.DepthDistanceUI")
public:
    // (int)(|startY| - |diverY|) followed by `postfix`.
    static std::string FormatDistance(float startY, float diverY, const std::string& postfix);

    // The diver to measure; without this call the gameplay controller's diver.
    void Init(sq::Transform* diver);

    void VisitFields(sq::FieldVisitor& v) override;
    void Update() override;

private:
    float _startY = 0;
    sq::Ref<sq::Text> _text;
    std::string _postfix;
    sq::Ref<sq::Transform> _diver;
    bool _initialized = false;
};

}  // namespace Game
