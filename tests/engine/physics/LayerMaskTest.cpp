// The layer-name table: built-in names, names from the settings, masks.
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// The fixture adds nothing to SceneFixture; it gives the layer cases a common name.
class LayerMaskTest : public SceneFixture {};

TEST_F(LayerMaskTest, BuiltInNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("UI_SUB"), 6);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::NameToLayer("default"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // Layer 3 lies between built-in layers but has no name, so it gives the same empty string as
    // 32, which is out of range.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // Default is layer 0 and UI is layer 5, so the mask is 1 + 32 = 33. The unknown name adds no
    // bit and does not spoil the others.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "no such layer"}), 0b100001);
    // Bit 31 is the sign bit of an int, so the expected value is written unsigned and then cast.
    EXPECT_EQ(LayerMask::Bit(31), static_cast<int>(0x80000000u));
}

TEST_F(LayerMaskTest, SettingsNameTheOtherLayersButNotTheBuiltIns) {
    LayerMask::SetLayerName(9, "AirWall");
    EXPECT_EQ(LayerMask::NameToLayer("AirWall"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "AirWall");
    EXPECT_EQ(LayerMask::GetMask({"AirWall"}), 1 << 9);

    // Recording starts after the valid naming above, so the two errors belong to the refused
    // calls: 4 is built in, 32 is one past the last layer.
    LogRecorder log;
    LayerMask::SetLayerName(4, "Lava");
    LayerMask::SetLayerName(32, "Beyond");
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(LayerMaskTest, AnObjectsLayerStaysInRange) {
    GameObject* object = GameObject::Create("o");
    EXPECT_EQ(object->layer(), 0);
    object->SetLayer(31);
    EXPECT_EQ(object->layer(), 31);
    LogRecorder log;
    // Both values lie just outside 0 to 31. Each is refused with an error, and the layer set
    // before stays.
    object->SetLayer(32);
    object->SetLayer(-1);
    EXPECT_EQ(object->layer(), 31);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

}  // namespace
}  // namespace engine::testing
