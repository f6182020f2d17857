#pragma once
// The diver's reach zone: the mining objects inside it, in the order they entered. An object
// is listed only if it could be mined when it entered, and leaves the list when it exits or
// its hit points run out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/mining/IMining.h"

namespace Game {

class MiningObjectChecker : public sq::Component {
    SQ_COMPONENT(MiningObjectChecker, "Game.Scripts.Mining.MiningObjectChecker")
public:
    bool IsMiningObjectNear() const { return NearestMiningObject() != nullptr; }
    // The object in reach longest (not the closest); none when the list is empty.
    IMining* NearestMiningObject() const;
    // Listed objects, oldest first (destroyed ones skipped).
    std::vector<IMining*> MiningObjects() const;

    void OnTriggerEnter(sq::Collider& other) override;
    void OnTriggerExit(sq::Collider& other) override;
    // `miningObject` ran out of hit points: forget it.
    void OnEndMining(IMining& miningObject);

private:
    struct Entry {
        sq::Ref<IMining> mining;
        sq::ScopedConnection endMining;
    };
    void Remove(IMining* mining);

    std::vector<Entry> _miningObjects;
};

}  // namespace Game
