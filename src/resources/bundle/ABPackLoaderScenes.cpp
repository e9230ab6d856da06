// Scene loads of the bundle loader: the scene's bundle opens retained, then the engine loads the
// scene by name. Scene bundles stay retained after their scene is unloaded.
#include <cmath>

#include "core/runtime/CoroutineMgr.h"
#include "engine/assets/SceneManager.h"
#include "engine/runtime/Debug.h"
#include "resources/bundle/ABPackLoader.h"

namespace Qolibs {
namespace {

engine::SceneLoadMode EngineMode(LoadSceneMode mode) {
    return mode == LoadSceneMode::Additive ? engine::SceneLoadMode::Additive : engine::SceneLoadMode::Single;
}

// The arguments are taken by value because the routine runs on after its caller has returned and
// references would dangle.
engine::Routine LoadSceneRoutine(ABPackLoader* loader, std::shared_ptr<bool> alive, std::string scenename, ProgressCallback call,
                                 LoadSceneMode mode) {
    loader->CheckUnLoad(30);
    co_await engine::WaitForEndOfFrame{};
    engine::Debug::Log(scenename);
    auto operation = engine::SceneManager::LoadSceneAsync(scenename, EngineMode(mode));
    if (!operation) co_return;
    // With activation held back, the loop below waits only for progress to reach 0.9; the scene is
    // then allowed to start, and the second loop waits until it is done.
    operation->SetAllowSceneActivation(false);
    while (operation->progress() < 0.9f) {
        // Progress is reported as a whole percentage rounded down: 0.456 gives 45. The value 100
        // is sent only after the operation is done.
        if (call) call(std::floor(operation->progress() * 100.0f));
        co_await engine::WaitForEndOfFrame{};
    }
    operation->SetAllowSceneActivation(true);
    while (!operation->isDone()) co_await engine::WaitForEndOfFrame{};
    if (call) call(100);
}

// When the engine gives no operation for the name, the wait is skipped and 100 is reported
// directly.
engine::Routine UnloadSceneRoutine(std::string scenename, ProgressCallback call) {
    auto operation = engine::SceneManager::UnloadSceneAsync(scenename);
    while (operation && !operation->isDone()) co_await engine::NextFrame{};
    if (call) call(100);
}

}  // namespace

void ABPackLoader::LoadScene(const std::string& scenename, const std::string& scenePath, LoadSceneMode mode) {
    // Long-idle bundles are closed before the scene's bundle is opened, so the old ones need not
    // stay open beside it.
    CheckUnLoad(30);
    if (LoadABByFilePath(scenePath, true)) engine::SceneManager::LoadScene(scenename, EngineMode(mode));
}

// An empty path or one without a bundle reports 100 at once and loads no scene, so a caller
// waiting for 100 is not left hanging in these cases.
void ABPackLoader::LoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call, LoadSceneMode mode) {
    if (scenePath.empty()) {
        if (call) call(100);
        return;
    }
    std::string abname;
    if (!GetABNameByFilePath(scenePath, abname)) {
        engine::Debug::LogWarning("没有" + scenePath + "对应的ab包");
        if (call) call(100);
        return;
    }
    std::weak_ptr<bool> alive = mAlive;
    // The empty file name asks for the bundle without an asset, and the asset argument is ignored.
    // The scene routine starts only from this callback, after the bundle's turn in the queue.
    LoadABAsync(abname, [this, alive, scenename, call, mode](engine::AssetPtr, const LoadArg&) {
        const auto live = alive.lock();
        if (!live || !*live) return;
        CoroutineMgr::Instance().StartCoroutine(LoadSceneRoutine(this, live, scenename, call, mode));
    }, std::string(), LoadArg(), true);
}

void ABPackLoader::UnLoadSceneAsync(const std::string& scenename, const std::string&, ProgressCallback call) {
    CoroutineMgr::Instance().StartCoroutine(UnloadSceneRoutine(scenename, std::move(call)));
}

}  // namespace Qolibs
