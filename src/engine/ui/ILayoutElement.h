#pragma once

namespace engine {

// What a component wants of its rectangle's size. Negative values say "no opinion"; among the
// elements of an object the highest layoutPriority with an opinion decides.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the horizontal, then the vertical values are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
