#pragma once
// Loads the scenes that open bundles hold, by name. A scene asset is a JSON object
// {"roots": [object template nodes], ...}; loading it instantiates its roots and hands each
// further section it holds to the reader a concern registered for that key (the navigation
// layer builds the scene's "navMesh"), before the roots are built. Single mode first
// destroys every root not kept across loads; additive mode adds. Asynchronous loads advance
// their progress by 0.3 a frame and hold at 0.9 until activation is allowed; they complete on
// the frame after that. Main thread only.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/runtime/AsyncOperation.h"

namespace engine {

enum class SceneLoadMode { Single = 0, Additive = 1 };

class SceneLoadOperation;
class SceneUnloadOperation;

class SceneManager {
public:
    // False (with an error logged) when no open bundle holds the scene.
    static bool LoadScene(const std::string& sceneName, SceneLoadMode mode);
    // nullptr (with an error logged) when no open bundle holds the scene.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneName, SceneLoadMode mode);
    // Destroys the scene's root objects on the next frame; nullptr when it is not loaded.
    static std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(const std::string& sceneName);
    // Names of the loaded scenes, in loading order.
    static std::vector<std::string> LoadedScenes();
    // Tests: forgets every loaded scene.
    static void Reset();

    using SectionReader = std::function<void(const nlohmann::json& section)>;
    // Start-up: the reader of a scene's `key` section; a second registration replaces the first.
    static void RegisterSection(const std::string& key, SectionReader reader);

private:
    friend class SceneLoadOperation;
    friend class SceneUnloadOperation;
    static bool Activate(const std::string& sceneName, SceneLoadMode mode);
    static void Unload(const std::string& sceneName);
};

class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, SceneLoadMode mode);

    bool isDone() const override;
    float progress() const;
    bool allowSceneActivation() const { return mAllowActivation; }
    void SetAllowSceneActivation(bool allow) { mAllowActivation = allow; }

private:
    void Advance() const;

    std::string mSceneName;
    SceneLoadMode mMode;
    long mStartFrame;
    bool mAllowActivation = true;
    mutable long mActivationFrame = -1;
    mutable bool mDone = false;
};

class SceneUnloadOperation final : public AsyncOperation {
public:
    explicit SceneUnloadOperation(std::string sceneName);
    bool isDone() const override;

private:
    std::string mSceneName;
    long mStartFrame;
    mutable bool mDone = false;
};

}  // namespace engine
