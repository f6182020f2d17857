#pragma once
// A screen layer of the ordered-views registry: told when it becomes visible or hidden.
namespace ZUV {

class IOrderedView {
public:
    virtual ~IOrderedView() = default;
    virtual void OnVisibilityChanged(bool visible) = 0;
};

}  // namespace ZUV
