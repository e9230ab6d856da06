// Any bytes as an object template, instantiated as content places one: with the engine's scene,
// audio and animation component types registered, a template either reads and builds a tree or is refused with the
// reader's exception, and every object it made goes again with the scene.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzScratch.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using qo_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qo_fuzz::Quiet();
    engine::ParticleSystem::RegisterTemplateType();
    engine::AudioSource::RegisterTemplateType();
    engine::Animation::RegisterTemplateType();
    engine::Animator::RegisterTemplateType();
    engine::PlayableDirector::RegisterTemplateType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        const engine::ObjectTemplate made("fuzz.prefab", bytes);
        engine::GameObject* root = made.Instantiate();
        Check(root != nullptr);
    } catch (const nlohmann::json::exception&) {
        // Refused as no template.
    }
    engine::Scene::DestroyAll();
    engine::MainThread::RunPending();
    return 0;
}
