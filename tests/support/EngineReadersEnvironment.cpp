// Installs the readers of bundle content before any test runs, as the client does at start-up:
// a test that loads a bundle reads its assets the way the game does.
#include <gtest/gtest.h>

#include "engine/player/EngineReaders.h"

namespace {

class EngineReaders : public testing::Environment {
public:
    void SetUp() override { engine::InstallEngineReaders(); }
};

const testing::Environment* const kEngineReaders = testing::AddGlobalTestEnvironment(new EngineReaders);

}  // namespace
