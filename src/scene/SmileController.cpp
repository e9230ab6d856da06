/*
 * Drives a face by moving texture windows over grids of cells. Awake gathers the materials, then
 * Update compares each index with the last one applied and hands a changed one to ApplyCell, which
 * writes to the whole material list. Other code therefore only sets the indices. The head's
 * direction changes without an index changing, so when enabled it is sent on each ungated update.
 */
#include "scene/SmileController.h"

#include "engine/assets/FieldTable.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {

constexpr const char* kEyeTex = "_EyeTex";

engine::Vector4 Direction(const engine::Vector3& axis) {
    // Shorter than this reads as no direction at all.
    constexpr float kEpsilon = 0.00001f;
    // Returns a zero vector instead of dividing by a length near zero.
    if (axis.magnitude() < kEpsilon) return {0, 0, 0, 0};
    const engine::Vector3 unit = axis.normalized();
    return {unit.x, unit.y, unit.z, 0};
}

}  // namespace

void SmileController::Awake() {
    // findFaceMats only appends, so the list is emptied first.
    FaceMaterialList.clear();
    findFaceMats();
}

void SmileController::Collect(const std::vector<engine::MaterialPtr>& materials, bool owned) {
    for (const auto& material : materials) {
        // The liveness test must come first, as the property test dereferences the material. A
        // material without the eye texture is left out even if it has a mouth or blush texture.
        if (!engine::IsAlive(material) || !material->HasProperty(kEyeTex)) continue;
        FaceMaterialList.push_back(material);
        if (owned) mOwned.Add(material);
    }
}

void SmileController::findFaceMats() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        Collect(renderer->materials(), true);
}

void SmileController::findFaceSharedMats() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        Collect(renderer->sharedMaterials(), false);
}

// With maxVal 4 the draw is 1, 2 or 3, and Update goes on only for 1.
void SmileController::SetRandmonShowVal(int maxVal) { SetRandomVal = engine::Random::Range(1, maxVal); }

void SmileController::Update() {
    // Returning before the comparisons leaves the last indices untouched, so a change made
    // meanwhile is applied once the value is back to 1 or less.
    if (SetRandomVal > 1) return;
    // The last index starts at -1, so index 0 is still written on the first pass.
    if (EyeIndex != LastEyeIndex) {
        ApplyCell(Part::Eye, EyeIndex);
        LastEyeIndex = EyeIndex;
    }
    if (MouthIndex != LastMouthIndex) {
        ApplyCell(Part::Mouth, MouthIndex);
        LastMouthIndex = MouthIndex;
    }
    if (BlushIndex != LastBlushIndex) {
        ApplyCell(Part::Blush, BlushIndex);
        LastBlushIndex = BlushIndex;
    }
    if (isFaceRembrandtLight) FeedHead();
}

void SmileController::ApplyCell(Part part, int index) {
    const engine::Vector2 grid = part == Part::Eye ? EyeColumnRow : part == Part::Mouth ? MouthColumnRow : BlushColumnRow;
    const int columns = static_cast<int>(grid.x);
    // A grid narrower than one column has no cells: writing nothing beats dividing by zero.
    if (columns == 0) return;
    // Cells count along a row first. Eye index 6 in the 4 by 8 grid gives row 1 and column 2, so u
    // is 0.5, v is 0.125 and the offset becomes (0.5, 0.035).
    const int row = index / columns;
    const int col = index - row * columns;
    const float cx = grid.x, cy = grid.y;
    const float u = static_cast<float>(col) / cx, v = static_cast<float>(row) / cy;
    const char* property = nullptr;
    engine::Vector2 scale, offset;
    switch (part) {
        case Part::Eye:
            property = kEyeTex;
            scale = {0.25f, 0.25f};
            offset = {u, v - 0.09f};
            break;
        case Part::Mouth:
            property = "_MouthTex";
            // The mouth scale follows its grid, unlike the fixed eye and blush scales. Index 5 in
            // a 4 by 4 grid gives scale 0.5 and offset (0.125, 0.1625).
            scale = {2 / cx, 2 / cy};
            offset = {u - 0.5f / cx, v - 0.35f / cy};
            break;
        case Part::Blush:
            property = "_BlushTex";
            scale = {0.5f, 0.5f};
            offset = {u, v - 0.7f / cy};
            break;
    }
    for (const auto& material : FaceMaterialList) {
        if (!engine::IsAlive(material)) continue;
        material->SetTextureScale(property, scale);
        material->SetTextureOffset(property, offset);
    }
}

void SmileController::FeedHead() {
    auto* head = HeadObject.get();
    if (FaceMaterialList.empty() || head == nullptr) return;
    const auto& node = head->transform();
    // The head object's local up axis is sent as the front and its local forward axis as the
    // right, so its axes must be set up that way.
    const engine::Vector4 front = Direction(node.TransformDirection(engine::Vector3::up()));
    const engine::Vector4 right = Direction(node.TransformDirection(engine::Vector3::forward()));
    for (const auto& material : FaceMaterialList) {
        if (!engine::IsAlive(material)) continue;
        material->SetVector("_CharacterFront", front);
        material->SetVector("_CharacterRight", right);
    }
}

void SmileController::OnDestroy() { mOwned.DestroyAll(); }

const engine::FieldTable<SmileController>& SmileController::Fields() {
    static const auto table =
        engine::FieldTable<SmileController>().Value("isFaceRembrandtLight", &SmileController::isFaceRembrandtLight);
    return table;
}

}  // namespace Qolibs
