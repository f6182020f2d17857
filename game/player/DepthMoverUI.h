#pragma once
// The scrolling depth scale: _itemsCount lines spread over the strip that scroll with the
// diver's height, wrap around at the strip's ends and fade out towards its edges and centre.
// The lines are laid out at the end of the first frame, when the strip's size is known.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"
#include "game/player/DepthMoverItemUI.h"
#include "game/upgrades/ChangeAlphaData.h"

namespace Game {

class DepthMoverUI : public sq::Component {
    SQ_COMPONENT(DepthMoverUI, "Game.Scripts.Player.DepthMoverUI")
public:
    // The three fading zones of a strip `height` tall: bottom edge, centre, top edge.
    static std::vector<ChangeAlphaData> MakeAlphaZones(float height, const StartChangeAlphaData& border,
                                                       const StartChangeAlphaData& center);
    // The alpha of the first zone containing `y`, or 1.
    static float AlphaAt(const std::vector<ChangeAlphaData>& zones, float y);

    // The diver to follow; without this call the gameplay controller's diver.
    void Init(sq::Transform* diver);

    bool IsSetUp() const { return _isSetUp; }
    const std::vector<sq::Ref<DepthMoverItemUI>>& Items() const { return _items; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    float StripHeight() const;
    void UpdateAlphas();

    int32_t _itemsCount = 1;
    sq::Ref<sq::Template> _itemPrefab;
    sq::Ref<sq::Transform> _parent;
    float _moveSpeed = 1;
    StartChangeAlphaData _centerChangeAlphaData;
    StartChangeAlphaData _borderChangeAlphaData;

    sq::Ref<sq::Transform> _diver;
    bool _initialized = false;
    sq::RoutineHandle _setUpRoutine;
    bool _isSetUp = false;
    float _height = 0;
    float _minY = 0;
    float _maxY = 0;
    float _lastDiverY = 0;
    std::vector<ChangeAlphaData> _zones;
    std::vector<sq::Ref<DepthMoverItemUI>> _items;
};

}  // namespace Game
