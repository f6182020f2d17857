#pragma once
// What a component tells layout groups about the size it wants. A negative value means
// "no opinion". Among the components of one object the highest layoutPriority with an
// opinion wins (LayoutElement has 1, the others 0); ties take the largest value.
namespace sq {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() { return -1; }
    virtual float preferredWidth() { return -1; }
    virtual float flexibleWidth() { return -1; }
    virtual float minHeight() { return -1; }
    virtual float preferredHeight() { return -1; }
    virtual float flexibleHeight() { return -1; }
    virtual int layoutPriority() { return 0; }
};

}  // namespace sq
