#pragma once
// Something that reports how full it is, as a fraction 0..1.
namespace Game {

class IGetProgress {
public:
    virtual ~IGetProgress() = default;
    virtual float GetProgress() const = 0;
};

}  // namespace Game
