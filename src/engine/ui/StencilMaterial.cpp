/*
 * Keeps one list of material copies, each with its base, stencil state and use count. Add searches
 * the list for an equal request before it copies the base and writes the state into the copy.
 * Remove searches by the copy instead and destroys it with its last count. Callers therefore pair
 * each Add with one Remove of the material they were given.
 */
#include "engine/ui/StencilMaterial.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

struct Variant {
    // Owning the base keeps its address from being reused while the entry lives, so Matches can
    // compare pointers.
    std::shared_ptr<Material> base;
    std::shared_ptr<Material> custom;
    int stencilId;
    StencilOp op;
    CompareFunction compare;
    int colorWriteMask;
    int readMask;
    int writeMask;
    int count;

    bool Matches(const std::shared_ptr<Material>& b, int id, StencilOp o, CompareFunction c, int color, int read,
                 int write) const {
        return base == b && stencilId == id && op == o && compare == c && colorWriteMask == color && readMask == read &&
               writeMask == write;
    }
};

std::vector<Variant>& variants() {
    assert(MainThread::IsMainThread());
    static std::vector<Variant> list;
    return list;
}

}  // namespace

std::shared_ptr<Material> StencilMaterial::Add(const std::shared_ptr<Material>& baseMaterial, int stencilId,
                                               StencilOp op, CompareFunction compare, int colorWriteMask, int readMask,
                                               int writeMask) {
    if (!baseMaterial) return nullptr;
    // A stencil id of 0 still gets a variant when some colour is masked off, as with a write mask
    // of 0.
    if ((stencilId <= 0 && colorWriteMask == ColorWriteAll) || !IsAlive(baseMaterial)) return baseMaterial;
    // All the properties are checked before the copy is made, so no half-written variant is left
    // behind.
    for (const char* property :
         {"_Stencil", "_StencilOp", "_StencilComp", "_StencilReadMask", "_StencilWriteMask", "_ColorMask"}) {
        if (!baseMaterial->HasProperty(property)) {
            Debug::LogWarning("Material " + baseMaterial->name() + " doesn't have " + property +
                              " property; it cannot be used for masking");
            return baseMaterial;
        }
    }
    auto& list = variants();
    for (Variant& variant : list) {
        if (variant.Matches(baseMaterial, stencilId, op, compare, colorWriteMask, readMask, writeMask)) {
            ++variant.count;
            return variant.custom;
        }
    }
    auto custom = Material::CopyOf(*baseMaterial);
    custom->SetInt("_Stencil", stencilId);
    custom->SetInt("_StencilOp", static_cast<int>(op));
    custom->SetInt("_StencilComp", static_cast<int>(compare));
    custom->SetInt("_StencilReadMask", readMask);
    custom->SetInt("_StencilWriteMask", writeMask);
    custom->SetInt("_ColorMask", colorWriteMask);
    list.push_back({baseMaterial, custom, stencilId, op, compare, colorWriteMask, readMask, writeMask, 1});
    return custom;
}

void StencilMaterial::Remove(const std::shared_ptr<Material>& variant) {
    if (!variant) return;
    auto& list = variants();
    const auto found = std::find_if(list.begin(), list.end(), [&](const Variant& v) { return v.custom == variant; });
    // Add may have handed back the base itself, so callers can return whatever they got.
    if (found == list.end()) return;
    // After two equal Adds the first Remove leaves a count of 1, and the second goes on to destroy
    // the copy.
    if (--found->count > 0) return;
    found->custom->Destroy();
    list.erase(found);
}

void StencilMaterial::ClearAll() {
    // Counts are ignored here; a later Remove of one of these materials finds no entry and does
    // nothing.
    for (Variant& variant : variants()) variant.custom->Destroy();
    variants().clear();
}

int StencilMaterial::variantCount() { return static_cast<int>(variants().size()); }

int StencilMaterial::useCount(const std::shared_ptr<Material>& variant) {
    for (const Variant& v : variants()) {
        if (v.custom == variant) return v.count;
    }
    return 0;
}

}  // namespace engine
