#pragma once
// Settings shared by the graphics of a subtree: an alpha that multiplies down the groups, and
// whether they take input and stop raycasts. A group that ignores its parents starts afresh.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class CanvasGroup final : public MonoBehaviour, public ICanvasRaycastFilter {
public:
    float alpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { mIgnoreParentGroups = ignore; }

    bool IsRaycastLocationValid(const Vector2&, Camera*) const override { return mBlocksRaycasts; }

private:
    float mAlpha = 1;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine
