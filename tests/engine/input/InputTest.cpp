// Input set frame by frame: held state, the edges that last one frame, touches that age between
// frames, and the gyroscope readings. What a test sets arrives when the next frame starts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// Reads the mouse state inside Update, where game code reads it.
class ButtonWatcher final : public MonoBehaviour {
public:
    // Copies all three readings, so the test can check after the frame what a component saw during
    // it.
    void Update() override {
        held = Input::GetMouseButton(0);
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
    }
    bool held = false, down = false, up = false;
};

using InputTest = SceneFixture;

TEST_F(InputTest, AButtonGoesDownIsHeldAndComesUpOneFrameEach) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<ButtonWatcher>();
    struct Step {
        bool set;
        bool held, down, up;
    } steps[] = {
        {true, true, true, false},     // pressed
        {true, true, false, false},    // still held: no second down
        {false, false, false, true},   // released
        {false, false, false, false},  // the up edge is gone
    };
    // The steps build on each other: held state carries over from one to the next, so their order
    // matters. The edges come from comparing neighbours, as in the third step, where the button
    // goes from held to released and only up is true.
    for (const Step& step : steps) {
        Input::SetMouseButton(0, step.set);
        RunFrames(1);
        EXPECT_EQ(watcher->held, step.held);
        EXPECT_EQ(watcher->down, step.down);
        EXPECT_EQ(watcher->up, step.up);
    }
}

TEST_F(InputTest, WhatIsSetArrivesWithTheNextFrameWhateverTheReadersOrder) {
    // The press is set during a frame by a component that runs after the reader.
    auto* watcher = GameObject::Create("watcher")->AddComponent<ButtonWatcher>();
    class Presser final : public MonoBehaviour {
    public:
        void Update() override {
            // Only the first update presses, and nothing releases the button afterwards, which is
            // why it still reads as held at the end.
            if (++updates == 1) Input::SetMouseButton(0, true);
        }
        int updates = 0;
    };
    GameObject::Create("presser")->AddComponent<Presser>();
    int downs = 0;
    // In frame 1 the watcher has already read when the press is set. Frame 2 shows it as down,
    // frame 3 only as held, so the count is 1. Were the press applied at once, the watcher would
    // miss its down edge or depend on the update order.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        if (watcher->down) ++downs;
    }
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(watcher->held);
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeysAndOtherButtonsAreRefused) {
    // Button n and the key MouseN share one state, checked in both directions: button 1 is set and
    // read as a key, Mouse2 is set as a key and read as button 2.
    Input::SetMouseButton(1, true);
    Input::SetKey(KeyCode::Mouse2, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    // An index outside the mouse buttons throws on reading as well as on setting, instead of
    // passing for a button that is not held.
    EXPECT_THROW(Input::GetMouseButton(7), std::invalid_argument);
    EXPECT_THROW(Input::SetMouseButton(-1, true), std::invalid_argument);
}

TEST_F(InputTest, KeysAndAnyKeyFollowPressesAndReleases) {
    Input::SetKey(KeyCode::Escape, true);
    Input::SetKey(KeyCode::A, true);
    EXPECT_FALSE(Input::anyKey());  // not before the frame starts
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    RunFrames(1);
    // No key changed in this frame, so the edge is gone while the held state remains.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    Input::SetKey(KeyCode::Escape, false);
    Input::SetKey(KeyCode::Space, false);  // never held: no up edge
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // A is still down after Escape comes up, so anyKey turns false only once the last held key is
    // released.
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Input::SetKey(KeyCode::A, false);
    RunFrames(1);
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesShowBothEdges) {
    // The key ends the interval as it began, up. Comparing only the states at two frame starts
    // would lose the tap, so both edges have to be kept until the frame that shows them.
    Input::SetKey(KeyCode::Return, true);
    Input::SetKey(KeyCode::Return, false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, ThePositionStaysAndTheScrollLastsOneFrame) {
    Input::SetMousePosition({10, 20, 5});
    Input::SetMouseScrollDelta({0, -1});
    RunFrames(1);
    // The z of 5 is dropped: a mouse position always reads back with z 0.
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -1));
    RunFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    // The scroll is a per-frame amount and falls back to zero without new input, whereas the
    // position is a state that persists.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, TouchesAreReplacedByFingerAndAgeAfterTheirFrame) {
    Input::SetTouch({.fingerId = 4, .position = {1, 2}, .deltaPosition = {}, .phase = TouchPhase::Began});
    Input::SetTouch(
        {.fingerId = 9, .position = {5, 5}, .deltaPosition = {}, .phase = TouchPhase::Began, .tapCount = 2});
    // Finger 4 already has an entry waiting, so this one takes its place at index 0 instead of
    // adding a third touch. Finger 9 keeps index 1.
    Input::SetTouch({.fingerId = 4, .position = {3, 2}, .deltaPosition = {2, 0}, .phase = TouchPhase::Moved});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(3, 2));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);

    // Only finger 9 gets new data for this frame. Finger 4 gets none and ages by itself: its phase
    // becomes Stationary and its delta zero, while its position stays at (3, 2).
    Input::SetTouch({.fingerId = 9, .position = {5, 5}, .deltaPosition = {}, .phase = TouchPhase::Ended});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    const Touch still = Input::GetTouch(0);
    EXPECT_EQ(still.phase, TouchPhase::Stationary);
    EXPECT_EQ(still.deltaPosition, Vector2(0, 0));
    EXPECT_EQ(still.position, Vector2(3, 2));

    // An ended touch is visible for one frame and then removed. That leaves finger 4 at index 0,
    // and index 1 is now out of range.
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
    // Clearing also waits for the next frame to start, hence the frame before the count is read.
    Input::ClearTouches();
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheGyroscopeKeepsItsReadings) {
    Gyroscope& gyro = Input::gyro();
    EXPECT_FALSE(gyro.enabled());
    gyro.SetEnabled(true);
    gyro.SetAttitude(Quaternion::Euler({0, 90, 0}));
    gyro.SetRotationRateUnbiased({0.5f, 0, 0});
    gyro.SetUpdateInterval(0.1f);
    // Unlike edges and scroll, the readings are not used up by a frame: what was set before it
    // reads back the same after it.
    RunFrames(1);
    EXPECT_TRUE(Input::gyro().enabled());
    EXPECT_EQ(Input::gyro().attitude(), Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(Input::gyro().rotationRateUnbiased(), Vector3(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(Input::gyro().updateInterval(), 0.1f);
}

TEST_F(InputTest, KeysAreReadByTheirInputNames) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"w", KeyCode::W},           {"7", KeyCode::Alpha7},         {"left shift", KeyCode::LeftShift},
        {"right ctrl", KeyCode::RightControl}, {"f1", KeyCode::F1}, {"f2", KeyCode::F2},
        {"f5", KeyCode::F5},         {"+", KeyCode::Plus},           {"-", KeyCode::Minus},
        {"[+]", KeyCode::KeypadPlus}, {"[-]", KeyCode::KeypadMinus}, {"space", KeyCode::Space},
        {"mouse 6", KeyCode::Mouse6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SetKey(c.key, true);
        RunFrames(1);
        EXPECT_TRUE(Input::GetKey(c.name));
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        // Each key is released before the next case, so no case can pass on a key left held by an
        // earlier one.
        Input::SetKey(c.key, false);
        RunFrames(1);
        EXPECT_FALSE(Input::GetKey(c.name));
        EXPECT_TRUE(Input::GetKeyUp(c.name));
    }
    // Another key held is not the named one.
    Input::SetKey(KeyCode::Q, true);
    RunFrames(1);
    EXPECT_FALSE(Input::GetKey("w"));
}

TEST_F(InputTest, AnUnknownKeyNameIsRefused) {
    // Names match exactly: "w" is known but "W" is not, and "shift" needs its side, as in "left
    // shift". An unknown name throws rather than reading as not held, so a misspelt name cannot go
    // unnoticed.
    for (const char* name : {"W", "", "shift", "f3", "mouse 7"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Input::GetKey(name), std::invalid_argument);
    }
}

}  // namespace
}  // namespace engine::testing
