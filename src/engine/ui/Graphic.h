#pragma once
// Something a canvas draws: a colour, a material (the shared default over "UI/Default" when none
// is set) and a mesh that OnPopulateMesh builds over its rectangle. Changes only mark it dirty;
// the canvas update rebuilds it once (Rebuild: the mesh, then each IMeshModifier on the object in
// component order, then the material as the IMaterialModifiers on the object leave it). While
// enabled it is in its canvas's graphic registry and in its root canvas's drawing order. It brings
// a RectTransform and a CanvasRenderer to its object and keeps the renderer at hand while both
// live. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/CachedComponent.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class CanvasDrawOrder;
class CanvasGroup;
class ICanvasRaycastFilter;
class IMeshModifier;
class CanvasRenderer;
class RectTransform;

class Graphic : public MonoBehaviour {
public:
    static const std::shared_ptr<Material>& defaultGraphicMaterial();
    static const std::shared_ptr<Texture2D>& whiteTexture();

    const Color& color() const { return mColor; }
    void SetColor(const Color& color);
    // The material set, or the default one.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> materialForRendering();
    // What the material draws with: the white texture unless a subclass has its own.
    virtual std::shared_ptr<Texture> mainTexture() const;
    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool target) { mRaycastTarget = target; }

    // Place in its root canvas's drawing order; -1 until drawn.
    int depth();
    // The nearest enabled canvas at or above the object.
    Canvas* canvas();
    CanvasRenderer& canvasRenderer();
    RectTransform& rectTransform();

    virtual void SetAllDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();

    // Whether the raycast filters on the object and above it (canvas groups among them, up to a
    // group that ignores its parents' or a canvas that overrides sorting) let a raycast hit it.
    virtual bool Raycast(const Vector2& screenPoint, Camera* eventCamera);
    // The rectangle, adjusted to whole pixels on a pixel-perfect canvas.
    Rect GetPixelAdjustedRect();
    virtual void SetNativeSize() {}

    // The canvas update's step for this graphic.
    void Rebuild();

protected:
    virtual void OnPopulateMesh(VertexHelper& vertices);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();
    // Each mesh modifier on the object, in component order, on the mesh just built.
    void ApplyMeshModifiers(VertexHelper& vertices);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnRectTransformDimensionsChange() override;

private:
    friend class CanvasDrawOrder;
    friend class CanvasUpdateRegistry;
    friend class GraphicRegistry;

    // A component on the object or above it that the raycast filter walk reads: a canvas (which
    // may stop the walk above its object) or a filter, a canvas group among them.
    struct RaycastStop {
        const Canvas* canvas;
        const ICanvasRaycastFilter* filter;
        const CanvasGroup* group;
        // The last such component on its object.
        bool lastOnObject;
    };
    // The stops from the object up to the root, in walk order, gathered again once a component
    // came or went or a parent changed anywhere in the scene: a cast then walks them without
    // gathering components or casting types.
    const std::vector<RaycastStop>& RaycastStops();

    void FindCanvas();
    void Unregister();
    // Out of the drawing order it was in, and its place there marked for a walk.
    void LeaveDrawOrder();
    void MarkDrawOrderDirty();

    Color mColor;
    std::shared_ptr<Material> mMaterial;
    bool mRaycastTarget = true;
    Weak<Canvas> mCanvas;
    Weak<CanvasRenderer> mRenderer;
    // The object's rectangle once asked for: an object's transform is replaced only while it is
    // a plain one, and it lives as long as the object, which outlives its components.
    RectTransform* mRectTransform = nullptr;
    bool mCanvasKnown = false;
    bool mVerticesDirty = false;
    bool mMaterialDirty = false;
    // In the canvas update's rebuild queue.
    bool mRebuildQueued = false;
    // The drawing order that holds it, and its slot there.
    CanvasDrawOrder* mDrawOrder = nullptr;
    int mDrawSlot = -1;
    // The canvas whose graphic list holds it, and its place in that list.
    Canvas* mListedIn = nullptr;
    std::size_t mListSlot = 0;
    std::vector<RaycastStop> mRaycastStops;
    bool mRaycastStopsKnown = false;
    uint64_t mRaycastStopsComponentsAt = 0;
    uint64_t mRaycastStopsParentsAt = 0;
    CachedComponents<IMeshModifier> mMeshModifiers;
};

}  // namespace engine
