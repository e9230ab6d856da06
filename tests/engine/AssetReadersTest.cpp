#include "engine/assets/AssetReaders.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetKind.h"

namespace {

// A kind the bundle format names but no concern reads would load as nothing everywhere.
TEST(AssetReadersTest, EveryKindHasAReaderOnceTheEngineReadersAreInstalled) {
    for (int value = 0;; ++value) {
        const auto kind = static_cast<engine::AssetKind>(value);
        const std::string_view name = engine::AssetKindName(kind);
        if (name == "unknown") break;
        const engine::AssetReader* reader = engine::AssetReaders::Find(kind);
        ASSERT_NE(reader, nullptr) << name;
        EXPECT_TRUE(reader->read) << name;
        EXPECT_FALSE(reader->what.empty()) << name;
    }
}

}  // namespace
