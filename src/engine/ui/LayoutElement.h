#pragma once
// Sizes that content sets for its object's layout by hand: each minimum, preferred and flexible
// width and height is -1 ("no opinion") until set. It outranks the graphics' own answers
// (priority 1 against their 0), so a content-size fitter on the object takes the values set here
// wherever one is set. A change marks the object's layout for the next canvas update. Main
// thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

template <class>
class FieldTable;

class LayoutElement final : public MonoBehaviour, public ILayoutElement {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<LayoutElement>& Fields();

    float minWidth() const override { return mMinWidth; }
    void SetMinWidth(float value) { Change(mMinWidth, value); }
    float minHeight() const override { return mMinHeight; }
    void SetMinHeight(float value) { Change(mMinHeight, value); }
    float preferredWidth() const override { return mPreferredWidth; }
    void SetPreferredWidth(float value) { Change(mPreferredWidth, value); }
    float preferredHeight() const override { return mPreferredHeight; }
    void SetPreferredHeight(float value) { Change(mPreferredHeight, value); }
    float flexibleWidth() const override { return mFlexibleWidth; }
    void SetFlexibleWidth(float value) { Change(mFlexibleWidth, value); }
    float flexibleHeight() const override { return mFlexibleHeight; }
    void SetFlexibleHeight(float value) { Change(mFlexibleHeight, value); }
    int layoutPriority() const override { return mLayoutPriority; }
    void SetLayoutPriority(int value);

protected:
    void OnEnable() override { SetDirty(); }

private:
    void Change(float& field, float value);
    void SetDirty();

    float mMinWidth = -1;
    float mMinHeight = -1;
    float mPreferredWidth = -1;
    float mPreferredHeight = -1;
    float mFlexibleWidth = -1;
    float mFlexibleHeight = -1;
    int mLayoutPriority = 1;
};

}  // namespace engine
