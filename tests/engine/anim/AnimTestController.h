#pragma once
// A two-layer controller for the animator tests: "Base Layer" plays Idle (1 s loop, events at 0.1
// and 0.9 s), Attack (2 s once, event at 1 s) and Jump (reached by the trigger "Jump" with a
// quarter-length fade); "Face" plays Blink and also has a state named Attack.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine::testing {

inline std::shared_ptr<AnimatorController> TwoLayerController() {
    return AnimatorController::FromJson("hero.controller", R"({
      "name": "Hero",
      "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1.5},
                     {"name": "Hurt", "type": "bool", "default": true}, {"name": "Combo", "type": "int", "default": 2}],
      "clips": [
        {"name": "Idle", "length": 1, "frameRate": 30, "loop": true,
         "events": [{"functionName": "Early", "time": 0.1}, {"functionName": "Late", "time": 0.9, "intParameter": 9}]},
        {"name": "Attack", "length": 2, "frameRate": 30, "events": [{"functionName": "Hit", "time": 1}]},
        {"name": "Jump", "length": 1, "loop": false},
        {"name": "Blink", "length": 0.5, "loop": true}],
      "layers": [
        {"name": "Base Layer", "defaultState": "Idle",
         "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"}, {"name": "Jump", "clip": "Jump"}],
         "transitions": [{"from": "any", "to": "Jump", "trigger": "Jump", "duration": 0.25}]},
        {"name": "Face", "states": [{"name": "Blink", "clip": "Blink"}, {"name": "Attack", "clip": "Blink", "speed": 2}]}]
    })");
}

// Takes every event and notes its function name (and int parameter when not zero).
class EventNotes : public MonoBehaviour, public AnimationEventReceiver {
public:
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        notes.push_back(event.intParameter ? event.functionName + ":" + std::to_string(event.intParameter) : event.functionName);
        return true;
    }
    std::vector<std::string> Take() { return std::exchange(notes, {}); }
    std::vector<std::string> notes;
};

}  // namespace engine::testing
