#pragma once
// The names of the 32 collision layers and the masks made of them. The engine's built-in names are
// there from the start, and "UI_SUB" names layer 6 (the interface's layer that blur leaves sharp)
// until the settings name it otherwise, as do the art's layers 8 to 14 ("Ground", "Drag_floor",
// "AirWall", "Building", "RealLight", "Skybox", "RealLight_Floor"); the others come from the
// settings through SetLayerName.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
public:
    // -1 for a name that is no layer.
    static int NameToLayer(std::string_view name);
    // The empty text for a layer without a name or out of range.
    static std::string LayerToName(int layer);
    // The bits of the named layers; names that are no layer add nothing.
    static int GetMask(const std::vector<std::string>& names);

    // Names a layer above the built-ins (3 and 6 to 31); the built-in names stay.
    static void SetLayerName(int layer, std::string name);

    // A mask with only that layer's bit, layer 31 included.
    static constexpr int Bit(int layer) { return static_cast<int>(1u << layer); }
};

}  // namespace engine
