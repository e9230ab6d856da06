/*
 * Finds scenes in the open bundles, builds their root objects and remembers which roots belong to
 * which scene. The direct and the asynchronous load both end in Activate; the asynchronous
 * operations do their work inside isDone, so they move on when someone polls them. The list of
 * loaded scenes and the section readers are shared static state, used without locks.
 */
#include "engine/assets/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/MediaAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Weak.h"

namespace engine {
namespace {

// Roots are held weakly: one destroyed by other means is skipped when the scene is unloaded.
struct LoadedScene {
    std::string name;
    std::vector<Weak<GameObject>> roots;
};

std::vector<LoadedScene>& Loaded() {
    static std::vector<LoadedScene> scenes;
    return scenes;
}

std::map<std::string, SceneManager::SectionReader>& Sections() {
    static std::map<std::string, SceneManager::SectionReader> sections;
    return sections;
}

// Accepts the name with or without ".unity" and returns the first match that loads as a scene. A
// match of another asset kind gives null and the search goes on.
std::shared_ptr<SceneAsset> FindScene(const std::string& sceneName) {
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        for (const auto& name : bundle->GetAllAssetNames()) {
            if (name == sceneName + ".unity" || name == sceneName) {
                if (auto scene = bundle->LoadAsset<SceneAsset>(name)) return scene;
            }
        }
    }
    return nullptr;
}

constexpr float kProgressPerFrame = 0.3f;
constexpr long kHoldSteps = 3;
constexpr float kHoldProgress = 0.9f;

}  // namespace

bool SceneManager::Activate(const std::string& sceneName, SceneLoadMode mode) {
    const auto scene = FindScene(sceneName);
    if (!scene) {
        Debug::LogError("Scene '" + sceneName + "' couldn't be loaded: no open bundle holds it");
        return false;
    }
    nlohmann::json tree;
    // Parsed before anything is destroyed, so a scene with broken JSON leaves the current ones
    // standing.
    try {
        tree = nlohmann::json::parse(scene->bytes());
    } catch (const std::exception& error) {
        Debug::LogError("Scene '" + sceneName + "' is broken: " + error.what());
        return false;
    }
    if (mode == SceneLoadMode::Single) {
        for (GameObject* root : Scene::RootObjects()) {
            if (!root->IsDontDestroyOnLoad()) Object::Destroy(root);
        }
        // Roots kept across loads live on but belong to no scene from here, so a later Unload does
        // not reach them.
        Loaded().clear();
    }
    for (const auto& [key, reader] : Sections()) {
        if (tree.contains(key)) reader(tree[key]);
    }
    LoadedScene loaded{sceneName, {}};
    for (const auto& node : tree.value("roots", nlohmann::json::array())) {
        // The node goes back to text because a template is built from text; its constructor then
        // refuses a root that is no JSON object.
        const ObjectTemplate root(sceneName, node.dump());
        if (GameObject* object = root.Instantiate()) loaded.roots.emplace_back(object);
    }
    Loaded().push_back(std::move(loaded));
    return true;
}

void SceneManager::Unload(const std::string& sceneName) {
    auto& scenes = Loaded();
    // The same scene can be loaded additively twice and then has two entries; one call removes the
    // first of them.
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const LoadedScene& s) { return s.name == sceneName; });
    if (found == scenes.end()) return;
    for (const auto& root : found->roots) {
        if (root) Object::Destroy(root.get());
    }
    scenes.erase(found);
}

void SceneManager::RegisterSection(const std::string& key, SectionReader reader) {
    assert(MainThread::IsMainThread());
    Sections()[key] = std::move(reader);
}

bool SceneManager::LoadScene(const std::string& sceneName, SceneLoadMode mode) { return Activate(sceneName, mode); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& sceneName, SceneLoadMode mode) {
    // An early check, so that the caller learns of a missing scene at once. Activate searches
    // again later, so the bundle must still be open by then.
    if (!FindScene(sceneName)) {
        Debug::LogError("Scene '" + sceneName + "' couldn't be loaded: no open bundle holds it");
        return nullptr;
    }
    return std::make_shared<SceneLoadOperation>(sceneName, mode);
}

std::shared_ptr<SceneUnloadOperation> SceneManager::UnloadSceneAsync(const std::string& sceneName) {
    const auto& scenes = Loaded();
    if (std::none_of(scenes.begin(), scenes.end(), [&](const LoadedScene& s) { return s.name == sceneName; })) return nullptr;
    return std::make_shared<SceneUnloadOperation>(sceneName);
}

std::vector<std::string> SceneManager::LoadedScenes() {
    std::vector<std::string> names;
    for (const auto& scene : Loaded()) names.push_back(scene.name);
    return names;
}

void SceneManager::Reset() { Loaded().clear(); }

SceneLoadOperation::SceneLoadOperation(std::string sceneName, SceneLoadMode mode)
    : mSceneName(std::move(sceneName)), mMode(mode), mStartFrame(Time::frameCount()) {}

float SceneLoadOperation::progress() const {
    if (mDone) return 1.0f;
    const long steps = std::min<long>(kHoldSteps, Time::frameCount() - mStartFrame);
    // One frame after the start gives 0.3, two give 0.6, three or more 0.9. The last step returns
    // the constant itself, because Advance compares against it and 3 * 0.3f need not round to the
    // same float.
    return steps >= kHoldSteps ? kHoldProgress : static_cast<float>(steps) * kProgressPerFrame;
}

void SceneLoadOperation::Advance() const {
    if (mDone || !mAllowActivation || progress() < kHoldProgress) return;
    // The first poll that finds the load ready just notes the frame; a poll on a later frame
    // activates. Started on frame 10 and polled every frame, the load is ready on 13 and activates
    // on 14.
    if (mActivationFrame < 0) {
        mActivationFrame = Time::frameCount();
        return;
    }
    if (Time::frameCount() > mActivationFrame) {
        // Set before activating, so that an isDone call from an object waking in the new scene
        // does not activate it again. It stays set even if Activate fails.
        mDone = true;
        SceneManager::Activate(mSceneName, mMode);
    }
}

bool SceneLoadOperation::isDone() const {
    Advance();
    return mDone;
}

SceneUnloadOperation::SceneUnloadOperation(std::string sceneName) : mSceneName(std::move(sceneName)), mStartFrame(Time::frameCount()) {}

bool SceneUnloadOperation::isDone() const {
    // The unload happens in the first poll on a later frame than the request; without a poll the
    // scene stays.
    if (!mDone && Time::frameCount() > mStartFrame) {
        mDone = true;
        SceneManager::Unload(mSceneName);
    }
    return mDone;
}

}  // namespace engine
