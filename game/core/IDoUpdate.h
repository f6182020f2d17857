#pragma once
// An object the game controller ticks every frame, after the depth gauge and the air tank.

namespace GeneralPackage {

class IDoUpdate {
public:
    virtual ~IDoUpdate() = default;
    virtual void DoUpdate(float delta) = 0;
};

}  // namespace GeneralPackage
