#pragma once
// A component that writes each of its callbacks to the journal as "<object>.<callback>" and then
// runs the test's hook for that callback, if one is set.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/support/Journal.h"

namespace engine::testing {

class Recorder : public MonoBehaviour {
public:
    using Hook = std::function<void(Recorder&)>;

    // OnNext sets hooks for the next Recorder made, so that they reach the callbacks that run
    // inside AddComponent.
    void On(const std::string& callback, Hook hook) { mHooks[callback] = std::move(hook); }
    static void OnNext(const std::string& callback, Hook hook) { pending()[callback] = std::move(hook); }

    static Recorder* AddTo(GameObject* object) { return object->AddComponent<Recorder>(); }
    static Recorder* Make(const std::string& name) { return AddTo(GameObject::Create(name)); }

    Recorder() { mHooks.swap(pending()); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    static std::map<std::string, Hook>& pending() {
        static std::map<std::string, Hook> hooks;
        return hooks;
    }

    void Note(const std::string& callback) {
        Journal::Add(name() + "." + callback);
        const auto hook = mHooks.find(callback);
        if (hook != mHooks.end() && hook->second) {
            const Hook run = hook->second;  // the hook may replace itself
            run(*this);
        }
    }

    std::map<std::string, Hook> mHooks;
};

}  // namespace engine::testing
