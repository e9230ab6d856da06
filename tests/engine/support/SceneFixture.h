#pragma once
// Every scene test starts and ends with an empty scene, no input, a quiet console, a time scale
// of 1 and fixed-step frames, so that frames are exact and tests do not see each other's objects.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/support/Journal.h"

namespace engine::testing {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Reset();
    }
    void TearDown() override { Reset(); }

    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Player::RunFrame();
    }

private:
    static void Reset() {
        Scene::DestroyAll();
        MainThread::RunPending();
        Time::SetTimeScale(1);
        Player::SetFixedStep(true);
        Player::Reset();
        Application::ClearQuitRequest();
        Application::SetTargetFrameRate(-1);
        Journal::Clear();
        Input::Reset();
    }
};

}  // namespace engine::testing
