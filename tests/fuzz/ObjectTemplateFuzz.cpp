// Any bytes as an object template, instantiated as content places one: with the engine's
// interface, physics, render, audio and animation component types registered, a template either
// reads and builds a tree or is refused with the reader's exception (bytes that are no JSON
// object); field values of the wrong kind or range are logged and skipped, never thrown. Every
// object it made goes again with the scene.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzScratch.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTemplateTypes.h"

namespace {

using qo_fuzz::Check;

// What the client's script registrations add to the factory, by the same names.
template <class... T>
void Register(const char* const (&names)[sizeof...(T)]) {
    std::size_t i = 0;
    (engine::ComponentFactory::Instance().Register<T>(names[i++]), ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qo_fuzz::Quiet();
    engine::UiTemplateTypes::Register();
    using namespace engine;
    Register<Text, Toggle, Slider, InputField, Dropdown>({"Text", "Toggle", "Slider", "InputField", "Dropdown"});
    Register<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController, Rigidbody, Rigidbody2D,
             BoxCollider2D, CircleCollider2D>({"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                                               "CharacterController", "Rigidbody", "Rigidbody2D", "BoxCollider2D",
                                               "CircleCollider2D"});
    Register<MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, LODGroup>(
        {"MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer", "LODGroup"});
    Register<AudioSource, Animation, Animator, PlayableDirector>({"AudioSource", "Animation", "Animator", "PlayableDirector"});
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
