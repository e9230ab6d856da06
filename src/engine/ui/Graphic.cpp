/*
 * Records changes to a drawable as dirty flags plus a place in the canvas update's queue, and does
 * the work later in Rebuild, which hands mesh and material to the CanvasRenderer. Enabling finds
 * the nearest enabled canvas first, as the registry entry is made under it. Disabling, destruction
 * and a change of parent go through Unregister, which leaves the drawing order and the registry
 * together. Raycasts read a kept list of canvases and filters that is gathered again when either
 * of two stamps moves.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParentStamp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawOrder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMaterialModifier.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Made on the first call and then shared by the graphics that have no material of their own, so a
// change to it shows on all of them.
const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(Shader::Find(Shader::kUIDefault));
        // The stencil state every masking variant starts from.
        made->SetInt("_Stencil", 0);
        made->SetInt("_StencilComp", 8);
        made->SetInt("_StencilOp", 0);
        made->SetInt("_StencilReadMask", 255);
        made->SetInt("_StencilWriteMask", 255);
        made->SetInt("_ColorMask", 15);
        return made;
    }();
    return material;
}

const std::shared_ptr<Texture2D>& Graphic::whiteTexture() {
    static const auto texture = std::make_shared<Texture2D>("white", 4, 4);
    return texture;
}

// The colour is written into the vertices by OnPopulateMesh, so a new one needs the mesh rebuilt
// and leaves the material alone.
void Graphic::SetColor(const Color& color) {
    if (mColor == color) return;
    mColor = color;
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const { return mMaterial ? mMaterial : defaultGraphicMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (mMaterial == material) return;
    mMaterial = std::move(material);
    SetMaterialDirty();
}

// Each modifier receives what the one before it returned: with A then B on the object the result
// is B(A(material())). mMaterial itself keeps the material that was set.
std::shared_ptr<Material> Graphic::materialForRendering() {
    std::shared_ptr<Material> current = material();
    for (IMaterialModifier* modifier : gameObject()->GetComponents<IMaterialModifier>()) {
        current = modifier->GetModifiedMaterial(current);
    }
    return current;
}

std::shared_ptr<Texture> Graphic::mainTexture() const { return whiteTexture(); }

int Graphic::depth() { return canvasRenderer().absoluteDepth(); }

// mCanvasKnown tells "not looked for yet" from "looked for and none found", so a graphic outside a
// canvas does not climb its parents on each call. Callers must expect null.
Canvas* Graphic::canvas() {
    if (!mCanvasKnown) FindCanvas();
    return mCanvas.get();
}

CanvasRenderer& Graphic::canvasRenderer() {
    if (CanvasRenderer* kept = mRenderer.get()) return *kept;
    auto* renderer = gameObject()->GetComponent<CanvasRenderer>();
    mRenderer = renderer ? renderer : gameObject()->AddComponent<CanvasRenderer>();
    return *mRenderer;
}

RectTransform& Graphic::rectTransform() {
    if (mRectTransform == nullptr) mRectTransform = &RectTransform::Of(*gameObject());
    return *mRectTransform;
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    // Nothing is recorded while disabled; OnEnable marks everything dirty, which picks up changes
    // made in the meantime.
    if (!isActiveAndEnabled()) return;
    mVerticesDirty = true;
    CanvasUpdateRegistry::Instance().MarkGraphicForRebuild(this);
}

void Graphic::SetMaterialDirty() {
    if (!isActiveAndEnabled()) return;
    mMaterialDirty = true;
    CanvasUpdateRegistry::Instance().MarkGraphicForRebuild(this);
}

void Graphic::SetLayoutDirty() {
    if (isActiveAndEnabled()) CanvasUpdateRegistry::Instance().MarkLayoutForRebuild(&rectTransform());
}

const std::vector<Graphic::RaycastStop>& Graphic::RaycastStops() {
    const uint64_t components = ComponentStamp::Current();
    const uint64_t parents = ParentStamp::Current();
    // Both stamps must match: a component coming or going can add or remove a stop, and a new
    // parent changes which objects lie above.
    if (mRaycastStopsKnown && mRaycastStopsComponentsAt == components && mRaycastStopsParentsAt == parents) {
        return mRaycastStops;
    }
    mRaycastStops.clear();
    for (Transform* node = &transform(); node != nullptr; node = node->parent()) {
        const size_t first = mRaycastStops.size();
        for (Component* component : node->gameObject()->GetComponents<Component>()) {
            const auto* canvas = dynamic_cast<const Canvas*>(component);
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component);
            if (canvas == nullptr && filter == nullptr) continue;
            mRaycastStops.push_back({canvas, filter, dynamic_cast<const CanvasGroup*>(component), false});
        }
        // An object without stops leaves no mark. With two filters on the object, nothing on its
        // parent and a canvas above that, the list holds three stops and the second and third are
        // flagged.
        if (mRaycastStops.size() > first) mRaycastStops.back().lastOnObject = true;
    }
    mRaycastStopsKnown = true;
    mRaycastStopsComponentsAt = components;
    mRaycastStopsParentsAt = parents;
    return mRaycastStops;
}

bool Graphic::Raycast(const Vector2& screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    // A canvas that overrides sorting ends the walk once the rest of its object is read.
    bool stopAbove = false;
    for (const RaycastStop& stop : RaycastStops()) {
        if (stop.canvas != nullptr && stop.canvas->overrideSorting()) stopAbove = true;
        if (stop.filter != nullptr) {
            // Only groups can be skipped: a disabled one, or one above a group that ignores its
            // parents. Filters that are not groups are still asked.
            const bool skipped = stop.group != nullptr && (!stop.group->isActiveAndEnabled() || ignoreParentGroups);
            if (!skipped) {
                // A plain assignment cannot lose an earlier true, because once the flag is set
                // later groups are skipped and never get here.
                if (stop.group != nullptr) ignoreParentGroups = stop.group->ignoreParentGroups();
                if (!stop.filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
            }
        }
        if (stop.lastOnObject && stopAbove) break;
    }
    return true;
}

Rect Graphic::GetPixelAdjustedRect() { return RectTransformUtility::PixelAdjustRect(rectTransform(), canvas()); }

void Graphic::Rebuild() {
    if (mVerticesDirty) {
        // Cleared before the work, so a change made during UpdateGeometry raises the flag again
        // instead of being wiped out. A material change made there is served by the second test in
        // this same call.
        mVerticesDirty = false;
        UpdateGeometry();
    }
    if (mMaterialDirty) {
        mMaterialDirty = false;
        UpdateMaterial();
    }
}

// Builds two triangles that share the diagonal from vertex 0 to vertex 2. A rectangle from (0, 0)
// to (100, 50) gives (0, 0), (0, 50), (100, 50), (100, 0), with texture coordinates running from 0
// to 1 along both sides.
void Graphic::OnPopulateMesh(VertexHelper& vertices) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 color = Color32::From(mColor);
    vertices.Clear();
    vertices.AddVert({r.xMin(), r.yMin()}, color, {0, 0});
    vertices.AddVert({r.xMin(), r.yMax()}, color, {0, 1});
    vertices.AddVert({r.xMax(), r.yMax()}, color, {1, 1});
    vertices.AddVert({r.xMax(), r.yMin()}, color, {1, 0});
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

void Graphic::UpdateGeometry() {
    // One helper serves every rebuild and keeps its storage, and the renderer copies the mesh into
    // its own: a first build allocates only the storage the renderer keeps, at its size, and
    // rebuilding a mesh of a like size allocates nothing. A rebuild inside a rebuild (a modifier
    // that forces a canvas update) takes a helper of its own.
    static VertexHelper shared;
    static bool lent = false;
    struct Loan {
        bool taken;
        ~Loan() {
            // Only the call that took the shared helper gives it back. A nested call must leave
            // the flag set, as the outer one is still filling that helper.
            if (taken) lent = false;
        }
    } const loan{!lent};
    // Must follow the loan, which reads the flag's old value: the outermost call finds false and
    // takes the shared helper, a nested one finds true and uses its own.
    lent = true;
    VertexHelper own;
    VertexHelper& vertices = loan.taken ? shared : own;
    vertices.Clear();
    const Rect r = rectTransform().rect();
    // A negative width or height skips the mesh but not the steps below: modifiers still run, and
    // SetMesh replaces the earlier mesh. A size of zero still reaches OnPopulateMesh.
    if (r.width >= 0 && r.height >= 0) OnPopulateMesh(vertices);
    ApplyMeshModifiers(vertices);
    canvasRenderer().SetMesh(vertices.mesh());
}

void Graphic::ApplyMeshModifiers(VertexHelper& vertices) {
    // A copy, as a modifier may add or remove components; the usual empty list copies for free.
    const std::vector<IMeshModifier*> modifiers = mMeshModifiers.Get(*gameObject());
    for (IMeshModifier* modifier : modifiers) modifier->ModifyMesh(vertices);
}

void Graphic::UpdateMaterial() { canvasRenderer().SetMaterial(materialForRendering(), mainTexture()); }

void Graphic::Awake() {
    rectTransform();
    canvasRenderer();
}

void Graphic::OnEnable() {
    // Searches outright instead of asking canvas(), whose kept answer may be stale: the parent and
    // canvas callbacks return early while the graphic is disabled.
    FindCanvas();
    GraphicRegistry::Instance().RegisterGraphicForCanvas(canvas(), this);
    MarkDrawOrderDirty();
    SetAllDirty();
}

void Graphic::OnDisable() {
    Unregister();
    // Reads the kept reference and not canvasRenderer(), which would add a renderer to the object
    // if it found none.
    if (CanvasRenderer* renderer = mRenderer.get()) renderer->Clear();
}

// After a disable the registry has nothing left to do, since it returns at once for a graphic that
// is in no list.
void Graphic::OnDestroy() { Unregister(); }

void Graphic::OnTransformParentChanged() {
    if (!isActiveAndEnabled()) return;
    // Needs no canvas lookup, as the graphic itself remembers the list and the drawing order that
    // hold it.
    Unregister();
    FindCanvas();
    GraphicRegistry::Instance().RegisterGraphicForCanvas(canvas(), this);
    MarkDrawOrderDirty();
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    if (!isActiveAndEnabled()) return;
    // The root canvas may have changed even where the nearest one did not.
    LeaveDrawOrder();
    MarkDrawOrderDirty();
    Canvas* before = mCanvas.get();
    FindCanvas();
    // With the same nearest canvas the registry entry stays valid, and only the drawing order
    // marked above needs work. Otherwise either side may be null, which the registry calls below
    // ignore.
    if (before == mCanvas.get()) return;
    GraphicRegistry::Instance().UnregisterGraphicForCanvas(before, this);
    GraphicRegistry::Instance().RegisterGraphicForCanvas(canvas(), this);
    SetAllDirty();
}

// The mesh spans the rectangle, so a new size needs new vertices.
void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

// Climbs from the object itself and passes over disabled canvases: with a disabled one on the
// parent and an enabled one above it, the upper one is taken. The known flag is set even when the
// search ends with null.
void Graphic::FindCanvas() {
    mCanvasKnown = true;
    mCanvas = nullptr;
    for (Transform* node = &transform(); node != nullptr; node = node->parent()) {
        auto* found = node->gameObject()->GetComponent<Canvas>();
        if (found != nullptr && found->isActiveAndEnabled()) {
            mCanvas = found;
            return;
        }
    }
}

void Graphic::Unregister() {
    LeaveDrawOrder();
    GraphicRegistry::Instance().Unregister(this);
}

void Graphic::LeaveDrawOrder() {
    if (mDrawOrder != nullptr) mDrawOrder->Forget(*this);
}

void Graphic::MarkDrawOrderDirty() { CanvasUpdateRegistry::Instance().MarkDrawOrderDirty(transform()); }

}  // namespace engine
