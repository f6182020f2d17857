#pragma once

namespace Game {

// Something with hit points; the respawn logic asks it whether it is dead.
class IHasHp {
public:
    virtual ~IHasHp() = default;
    virtual bool HasHp() const = 0;
};

}  // namespace Game
