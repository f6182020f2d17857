#pragma once
// What tools, the diver's reach zone and the tutorial need of a mineable object.
//   if (mining->CanMining()) { mining->ShowHitEffect(hitPoint); mining->TakeDamage(2); }
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sq {
class Transform;
}

namespace Game {

class IMining {
public:
    virtual ~IMining() = default;

    // The object can take damage now.
    virtual bool CanMining() const = 0;
    virtual sq::Vector3 WorldPosition() const = 0;
    // Plays the hit effect at `fromHit`'s position (none: where the effect already is).
    virtual void ShowHitEffect(sq::Transform* fromHit) = 0;
    virtual void TakeDamage(float damage) = 0;
    // Raised once, with the object, when damage takes its last hit point.
    virtual sq::Event<IMining&>& OnEndMining() = 0;
};

// A checked handle on `mining`, tied to the object that implements it (none for none).
inline sq::Ref<IMining> MiningRef(IMining* mining) {
    return sq::Ref<IMining>(dynamic_cast<const sq::Object*>(mining), mining);
}

}  // namespace Game
