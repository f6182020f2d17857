/*
 * Tracks mineable objects in contact with a trigger volume. Entering adds an entry that pairs a
 * checked handle with a connection to the object's end-of-mining event; leaving and that event
 * both end in Remove. An object that becomes mineable again while inside is listed only after
 * another enter contact.
 */
#include "game/mining/MiningObjectChecker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Game {

IMining* MiningObjectChecker::NearestMiningObject() const {
    for (const Entry& entry : _miningObjects)
        if (IMining* mining = entry.mining.Get()) return mining;
    return nullptr;
}

std::vector<IMining*> MiningObjectChecker::MiningObjects() const {
    std::vector<IMining*> all;
    for (const Entry& entry : _miningObjects)
        if (IMining* mining = entry.mining.Get()) all.push_back(mining);
    return all;
}

void MiningObjectChecker::OnTriggerEnter(sq::Collider& other) {
    IMining* mining = other.GetComponent<IMining>();
    if (!mining || !mining->CanMining()) return;
    // The getters merely skip destroyed objects; their entries are erased here and in Remove.
    std::erase_if(_miningObjects, [](const Entry& e) { return e.mining == nullptr; });
    if (std::any_of(_miningObjects.begin(), _miningObjects.end(),
                    [mining](const Entry& e) { return e.mining == mining; }))
        return;
    Entry entry;
    entry.mining = MiningRef(mining);
    // The callback holds a checked handle instead of a bare pointer, so an event raised after this
    // checker is destroyed does nothing.
    entry.endMining =
        mining->OnEndMining().Connect([self = sq::Ref<MiningObjectChecker>(this)](IMining& ended) {
            if (MiningObjectChecker* checker = self.Get()) checker->OnEndMining(ended);
        });
    _miningObjects.push_back(std::move(entry));
}

void MiningObjectChecker::OnTriggerExit(sq::Collider& other) {
    if (IMining* mining = other.GetComponent<IMining>()) Remove(mining);
}

void MiningObjectChecker::OnEndMining(IMining& miningObject) {
    // This runs while the object's event is being raised, and Remove drops the connection to that
    // same event.
    Remove(&miningObject);
}

void MiningObjectChecker::Remove(IMining* mining) {
    // The entry's connection disconnects as it is erased.
    std::erase_if(_miningObjects,
                  [mining](const Entry& e) { return e.mining == nullptr || e.mining == mining; });
}

}  // namespace Game
