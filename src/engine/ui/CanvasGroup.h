#pragma once
// Settings shared by the graphics of a subtree: an alpha that multiplies down the groups, and
// whether they take input and stop raycasts. A group that ignores its parents starts afresh. A
// change of what it passes on to the graphics' alpha marks its subtree for the canvas update.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

template <class>
class FieldTable;

class CanvasGroup final : public MonoBehaviour, public ICanvasRaycastFilter {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<CanvasGroup>& Fields();
    float alpha() const { return mAlpha; }
    void SetAlpha(float alpha) {
        if (mAlpha == alpha) return;
        mAlpha = alpha;
        AlphaChanged();
    }
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) {
        if (mIgnoreParentGroups == ignore) return;
        mIgnoreParentGroups = ignore;
        AlphaChanged();
    }

    bool IsRaycastLocationValid(const Vector2&, Camera*) const override { return mBlocksRaycasts; }

protected:
    void OnEnable() override { AlphaChanged(); }
    void OnDisable() override { AlphaChanged(); }

private:
    void AlphaChanged() { CanvasUpdateRegistry::Instance().MarkDrawOrderDirty(transform()); }

    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine
