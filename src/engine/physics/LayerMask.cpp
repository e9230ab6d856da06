/*
 * Keeps one table of 32 layer names, indexed by layer, and turns names into numbers, text or bit
 * masks. Lookups read the table as it stands, so a name set later changes what NameToLayer and
 * GetMask answer from then on.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <cassert>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
constexpr int kLayerCount = 32;
constexpr int kLastBuiltIn = 5;

std::array<std::string, kLayerCount>& names() {
    assert(MainThread::IsMainThread());
    // 8 to 14 are the art's layers that scene code names; the settings may name them otherwise.
    static std::array<std::string, kLayerCount> table{"Default", "TransparentFX", "Ignore Raycast", "",
                                                      "Water", "UI", "UI_SUB", "",
                                                      "Ground", "Drag_floor", "AirWall", "Building",
                                                      "RealLight", "Skybox", "RealLight_Floor"};
    return table;
}

// Reads the live table, so layer 3 counts as free only while its name is empty. The caller checks
// the range first, since a negative layer would pass the comparison and index outside the table.
bool IsBuiltIn(int layer) { return layer <= kLastBuiltIn && !names()[layer].empty(); }
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty text, so without this an empty name would match the first of them.
    if (name.empty()) return -1;
    const auto& table = names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // When two layers share a name, the lower one wins.
        if (table[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[layer];
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = NameToLayer(name);
        // "Default" and "UI" are layers 0 and 5, so together they give 1 | 32 = 33.
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || IsBuiltIn(layer)) {
        Debug::LogError("Layer " + std::to_string(layer) + " cannot be named \"" + name +
                        "\": it is built in or out of range");
        return;
    }
    names()[layer] = std::move(name);
}

}  // namespace engine
