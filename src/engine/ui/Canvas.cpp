/*
 * Answers which canvas is the root, at what scale and in what order it draws, and places the
 * root's rectangle on the screen or in front of its camera. Most answers start from the list of
 * canvases above, kept until a component or parent stamp changes, and check afresh which of them
 * are enabled. The placement combines the effective mode, the pixel size and the scale factor.
 * Enabling and disabling keep the registry's list current, which renderOrder counts over.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <utility>

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParentStamp.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == mRenderMode) return;
    mRenderMode = mode;
    gameObject()->NotifyCanvasHierarchyChanged();
}

Camera* Canvas::worldCamera() const { return mWorldCamera.get(); }

void Canvas::SetWorldCamera(Camera* camera) { mWorldCamera = camera; }

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    // The cache is asked with the root's object on each call, since the root can change as
    // canvases above are enabled or disabled. A scaler there wins over the root's own
    // mScaleFactor.
    const auto* scaler = mRootScaler.Get(*root.gameObject());
    return scaler ? scaler->ScaleFactorFor(root.pixelSize()) : root.mScaleFactor;
}

float Canvas::referencePixelsPerUnit() const {
    // Unlike scaleFactor this reads the canvas's own object, so a nested canvas without a scaler
    // answers 100 whatever its root has.
    const auto* scaler = mOwnScaler.Get(*gameObject());
    return scaler ? scaler->referencePixelsPerUnit() : 100;
}

bool Canvas::pixelPerfect() const { return rootCanvas().mPixelPerfect; }

const std::vector<const Canvas*>& Canvas::CanvasesAbove() const {
    const std::uint64_t components = ComponentStamp::Current();
    const std::uint64_t parents = ParentStamp::Current();
    // Both stamps have to match: a canvas added above changes the one, a move to another parent
    // the other. Disabled canvases are in the list too, so callers check each for being enabled.
    if (mAboveKnown && mAboveComponentsAt == components && mAboveParentsAt == parents) return mAbove;
    mAbove.clear();
    for (const Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        if (const auto* above = node->gameObject()->GetComponent<Canvas>()) mAbove.push_back(above);
    }
    mAboveKnown = true;
    mAboveComponentsAt = components;
    mAboveParentsAt = parents;
    return mAbove;
}

bool Canvas::isRootCanvas() const {
    for (const Canvas* above : CanvasesAbove()) {
        if (above->isActiveAndEnabled()) return false;
    }
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (const Canvas* above : CanvasesAbove()) {
        // The list runs nearest first, so the last enabled one is the topmost. With an enabled, a
        // disabled and an enabled canvas above, the third is the root.
        if (above->isActiveAndEnabled()) top = above;
    }
    return *top;
}

// as_const picks the const overload; without it this method would call itself without end.
Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

int Canvas::renderOrder() const {
    const auto drawsOver = [](const Canvas& canvas) {
        return canvas.isActiveAndEnabled() && canvas.isRootCanvas() &&
               canvas.effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    };
    // The test covers this canvas as well as the others: a disabled, nested, camera or world
    // canvas has no place in the count.
    if (!drawsOver(*this)) return -1;
    // The registry lists the enabled canvases in the order they were enabled.
    int before = 0;
    bool enabledLater = false;
    for (const Weak<Canvas>& weak : CanvasUpdateRegistry::Instance().canvases()) {
        const Canvas* other = weak.get();
        if (other == this) {
            // From here on canvases of equal order were enabled after this one and no longer
            // count. At order 5, with others at 3, at 5 enabled earlier and at 5 enabled later,
            // the answer is 2.
            enabledLater = true;
        } else if (other != nullptr && drawsOver(*other) &&
                   (other->mSortingOrder < mSortingOrder || (other->mSortingOrder == mSortingOrder && !enabledLater))) {
            ++before;
        }
    }
    return before;
}

RenderMode Canvas::effectiveRenderMode() const {
    // Callers dereference the camera only after this has answered ScreenSpaceCamera, which it does
    // only while there is one.
    if (mRenderMode == RenderMode::ScreenSpaceCamera && !mWorldCamera) return RenderMode::ScreenSpaceOverlay;
    return mRenderMode;
}

Vector2 Canvas::pixelSize() const {
    if (effectiveRenderMode() == RenderMode::ScreenSpaceCamera) return mWorldCamera->pixelRect().size();
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

RectTransform& Canvas::rectTransform() { return RectTransform::Of(*gameObject()); }

void Canvas::UpdateRootPlacement() {
    const RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform& rect = rectTransform();
    const float scale = scaleFactor();
    const Vector2 pixels = pixelSize();
    // With both anchors on one point the size delta is the size itself, whatever the parent's
    // size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // At 1920 by 1080 pixels and scale 2 the rectangle is 960 by 540 units, and the local scale
    // below brings it back to the full screen. A zero scale would divide by zero, so the plain
    // pixel size stands in.
    rect.SetSizeDelta(scale != 0 ? pixels / scale : pixels);
    if (mode == RenderMode::ScreenSpaceOverlay) {
        // Set only when it changes: each placement tells the canvas update that rectangles moved.
        if (rect.localRotation() != Quaternion::identity()) rect.SetLocalRotation(Quaternion::identity());
        if (rect.localScale() != Vector3{scale, scale, scale}) rect.SetLocalScale({scale, scale, scale});
        // The pivot is the centre, so half the pixel size puts the lower left corner at the
        // world's origin: 1920 by 1080 gives (960, 540, 0).
        if (rect.position() != Vector3{pixels.x / 2, pixels.y / 2, 0})
            rect.SetPosition({pixels.x / 2, pixels.y / 2, 0});
        return;
    }
    const Camera& camera = *mWorldCamera;
    // The height the camera sees at the plane's distance. In perspective, a distance of 100 and a
    // field of view of 60 degrees give 2 * 100 * tan(30°), about 115.5 units.
    const float viewHeight = camera.orthographic()
                                 ? 2 * camera.orthographicSize()
                                 : 2 * mPlaneDistance * std::tan(glm::radians(camera.fieldOfView()) / 2);
    // World units per pixel times the scale factor: 115.5 units over 1080 pixels at scale 1 give
    // about 0.107. A camera rectangle without height gives 0 instead of a division by zero.
    const float worldScale = pixels.y > 0 ? viewHeight / pixels.y * scale : 0;
    const Quaternion rotation = camera.transform().rotation();
    const Vector3 position = camera.transform().position() + camera.transform().forward() * mPlaneDistance;
    // Like the overlay's: a placement set again unchanged would still count as a move.
    if (rect.rotation() != rotation) rect.SetRotation(rotation);
    if (rect.localScale() != Vector3{worldScale, worldScale, worldScale})
        rect.SetLocalScale({worldScale, worldScale, worldScale});
    if (rect.position() != position) rect.SetPosition(position);
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::Instance().PerformUpdate(); }

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
    CanvasUpdateRegistry::Instance().RegisterCanvas(this);
    gameObject()->NotifyCanvasHierarchyChanged();
}

void Canvas::OnDisable() {
    CanvasUpdateRegistry::Instance().UnregisterCanvas(this);
    gameObject()->NotifyCanvasHierarchyChanged();
}

// The canvases above need no reset here, because the parent stamp makes CanvasesAbove gather them
// again.
void Canvas::OnTransformParentChanged() { CanvasUpdateRegistry::Instance().CanvasesChanged(); }

const FieldTable<Canvas>& Canvas::Fields() {
    // The entries name the setters, not the members, so a render mode set through the table also
    // notifies the hierarchy.
    static const auto table = FieldTable<Canvas>()
                                  .Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
                                  .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
                                  .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
                                  .Property("pixelPerfect", &Canvas::pixelPerfect, &Canvas::SetPixelPerfect)
                                  .Property("targetDisplay", &Canvas::targetDisplay, &Canvas::SetTargetDisplay)
                                  .Property("sortingLayerName", &Canvas::sortingLayerName, &Canvas::SetSortingLayerName)
                                  .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
                                  .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
                                  .Property("additionalShaderChannels", &Canvas::additionalShaderChannels,
                                            &Canvas::SetAdditionalShaderChannels)
                                  .Reference("worldCamera", &Canvas::worldCamera, &Canvas::SetWorldCamera);
    return table;
}

}  // namespace engine
