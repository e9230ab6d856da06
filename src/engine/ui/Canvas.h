#pragma once
// The root of an interface: its graphics draw together. A root canvas on the screen (overlay, or a
// camera's view plane) places its own rectangle each canvas update: as big as the screen over the
// scale factor, scaled by it; a world canvas is placed like any object. A canvas below another is
// nested and draws within its root, at its root's scale. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/CachedComponent.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {

template <class>
class FieldTable;

class Camera;
class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Vertex channels beyond position, colour and uv0 that the canvas passes on.
enum AdditionalCanvasShaderChannels : int {
    ShaderChannelsNone = 0,
    ShaderChannelTexCoord1 = 1,
    ShaderChannelTexCoord2 = 2,
    ShaderChannelTexCoord3 = 4,
    ShaderChannelNormal = 8,
    ShaderChannelTangent = 16,
};

class Canvas final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Canvas>& Fields();
    RenderMode renderMode() const { return mRenderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a camera canvas (which acts as an overlay without one); a world canvas's
    // camera for events.
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return mPlaneDistance; }
    void SetPlaneDistance(float distance) { mPlaneDistance = distance; }
    // The CanvasScaler's on the same object, else the one set here; a nested canvas answers its
    // root's, since it draws at its root's scale.
    float scaleFactor() const;
    void SetScaleFactor(float factor) { mScaleFactor = factor; }
    float referencePixelsPerUnit() const;
    // A nested canvas follows its root.
    bool pixelPerfect() const;
    void SetPixelPerfect(bool pixelPerfect) { mPixelPerfect = pixelPerfect; }
    int targetDisplay() const { return mTargetDisplay; }
    void SetTargetDisplay(int display) { mTargetDisplay = display; }
    const std::string& sortingLayerName() const { return mSortingLayerName; }
    void SetSortingLayerName(std::string name) { mSortingLayerName = std::move(name); }
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    bool overrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { mOverrideSorting = overrideSorting; }
    int additionalShaderChannels() const { return mShaderChannels; }
    void SetAdditionalShaderChannels(int channels) { mShaderChannels = channels; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The topmost enabled canvas above it, else itself.
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // An enabled root overlay canvas's place among those drawing over what the cameras render:
    // lowest sorting order first, equal orders in the order they were enabled; 0 draws first.
    // -1 for any other canvas.
    int renderOrder() const;
    // The render mode that places it: a camera canvas without a camera is an overlay.
    RenderMode effectiveRenderMode() const;
    // Overlay and camera canvases: the screen or the camera's pixel rectangle's size.
    Vector2 pixelSize() const;

    RectTransform& rectTransform();
    // Places a root screen canvas's rectangle; nothing for a world or a nested canvas.
    void UpdateRootPlacement();

    // Runs the canvas update now (layout, graphics, depths), as the frame does after LateUpdate.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    // The canvases on the objects above it, nearest first, gathered again once a component came
    // or went or a parent changed anywhere: the root questions then read only whether each is
    // enabled, which has no count of its own to key a cache on.
    const std::vector<const Canvas*>& CanvasesAbove() const;

    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    Weak<Camera> mWorldCamera;
    float mPlaneDistance = 100;
    float mScaleFactor = 1;
    bool mPixelPerfect = false;
    int mTargetDisplay = 0;
    std::string mSortingLayerName = "Default";
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    int mShaderChannels = ShaderChannelsNone;
    // Asked every frame by the root's placement and by every graphic's mesh.
    mutable CachedComponent<CanvasScaler> mRootScaler;
    mutable CachedComponent<CanvasScaler> mOwnScaler;
    mutable std::vector<const Canvas*> mAbove;
    mutable bool mAboveKnown = false;
    mutable std::uint64_t mAboveComponentsAt = 0;
    mutable std::uint64_t mAboveParentsAt = 0;
};

}  // namespace engine
