#pragma once
// A character for the animator-control tests: an inactive object with an animator and an
// AnimatCtrl whose base controller has the states Idle, Attack and Jump (placeholder clips of
// the same names, 1 s each, 30 frames a second) and the trigger "JumpGo" to Jump. The bind table
// gives Idle one real clip, Attack two ("Attack" and "AttackFx"), Jump one; Wake activates the
// object (the component's creation) and the first frame starts it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/AnimatCtrl.h"
#include "scene/MemoryLoader.h"

namespace Qolibs::testing {

inline const int kIdle = engine::Animator::StringToHash("Idle");
inline const int kAttack = engine::Animator::StringToHash("Attack");
inline const int kJump = engine::Animator::StringToHash("Jump");
inline const int kJumpGo = engine::Animator::StringToHash("JumpGo");

class AnimatCtrlFixture : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        mPreviousLoader = AnimatCtrl::ResLoader;
        AnimatCtrl::ResLoader = &loader;
        for (const char* name : {"Idle", "Attack", "AttackFx", "Jump"}) {
            auto clip = std::make_shared<engine::AnimationClip>(name, 2.0f, 30.0f, std::string(name) == "Idle");
            realClips[name] = clip;
            loader.assets[std::string("hero/") + name + ".anim"] = clip;
        }
        ctrl = MakeCharacter("hero");
    }
    void TearDown() override {
        SceneFixture::TearDown();
        AnimatCtrl::ResLoader = mPreviousLoader;
    }

    static std::shared_ptr<engine::AnimatorController> BaseController() {
        return engine::AnimatorController::FromJson("hero.controller", R"({
          "parameters": [{"name": "JumpGo", "type": "trigger"}, {"name": "Other", "type": "trigger"},
                         {"name": "Level", "type": "int"}, {"name": "Armed", "type": "bool"}],
          "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 1},
                    {"name": "Jump", "length": 1}],
          "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"},
                      {"name": "Attack", "clip": "Attack"}, {"name": "Jump", "clip": "Jump"}],
                      "transitions": [{"to": "Jump", "trigger": "JumpGo", "duration": 0.5}]}]})");
    }

    // Bound but not yet awake; Wake() activates.
    AnimatCtrl* MakeCharacter(const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(BaseController());
        auto* made = object->AddComponent<AnimatCtrl>();
        made->m_animatorController = animator->controllerHandle();
        made->SetDynamicClipName("Idle", kIdle, "Idle", "hero/Idle.anim");
        made->SetDynamicClipName("Attack", kAttack, "Attack", "hero/Attack.anim");
        made->SetDynamicClipName("Attack", kAttack, "AttackFx", "hero/AttackFx.anim");
        made->SetDynamicClipName("Jump", kJump, "Jump", "hero/Jump.anim");
        made->SetTriggerHashToState(kJumpGo, kJump);
        return made;
    }
    static void Wake(AnimatCtrl* which) { which->gameObject()->SetActive(true); }
    engine::Animator& Anim() const { return *ctrl->GetAnimation(); }
    int CurrentState() const { return Anim().GetCurrentAnimatorStateInfo(0).shortNameHash; }

    MemoryLoader loader;
    std::map<std::string, engine::AnimationClipPtr> realClips;
    AnimatCtrl* ctrl = nullptr;

private:
    IALoader* mPreviousLoader = nullptr;
};

// Collects what callbacks report, in order.
template <class T>
struct Reports {
    std::vector<T> seen;
    std::function<void(T)> Call() {
        return [this](T value) { seen.push_back(value); };
    }
};

}  // namespace Qolibs::testing
