#pragma once
// A test fixture whose routines run on a launch object, one frame of 1/60 s per RunFrame.
#include <gtest/gtest.h>

#include "core/runtime/CoroutineMgr.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace qotest {

class RoutineHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
    }
    void TearDown() override { engine::Scene::DestroyAll(); }
};

}  // namespace qotest
