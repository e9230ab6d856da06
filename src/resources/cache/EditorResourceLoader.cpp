/*
 * Stands in for bundle loading by answering asset loads with null while keeping the asynchronous
 * contract. Start takes a serial, records the callback and runs a routine; Deliver later removes
 * the record, returns the serial and calls back. Scene calls go to the engine's scene manager and
 * report progress through routines of their own.
 */
#include "resources/cache/EditorResourceLoader.h"

#include "core/runtime/CoroutineMgr.h"
#include "core/runtime/SnMgr.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"

namespace Qolibs {
namespace {

engine::SceneLoadMode EngineMode(LoadSceneMode mode) {
    return mode == LoadSceneMode::Additive ? engine::SceneLoadMode::Additive : engine::SceneLoadMode::Single;
}

}  // namespace

engine::AssetPtr EditorResourceLoader::Load(const std::string&) { return nullptr; }
engine::AssetPtr EditorResourceLoader::LoadWithPath(const std::string&) { return nullptr; }
engine::AssetPtr EditorResourceLoader::LoadOfKind(const std::string& fname, engine::AssetKind) { return LoadWithPath(fname); }
void EditorResourceLoader::UnLoad(const std::string&) {}
bool EditorResourceLoader::JustLoadAB(const std::string&) { return true; }

void EditorResourceLoader::Deliver(std::uint32_t sn, const LoadArg& arg) {
    LoadCallback call;
    // The record is erased and the serial returned before the callback runs, so a callback that
    // starts or cancels loads finds the map settled.
    if (const auto found = mAsyncRecords.find(sn); found != mAsyncRecords.end()) {
        call = std::move(found->second);
        mAsyncRecords.erase(found);
    }
    SnMgr::Instance()->DisposeSn(sn);
    if (call) call(nullptr, arg);
}

std::uint32_t EditorResourceLoader::Start(const std::string& fname, LoadCallback call, LoadArg arg, int framesBeforeLoad) {
    const std::uint32_t sn = SnMgr::Instance()->GetSn();
    mAsyncRecords[sn] = std::move(call);
    // The lambda captures nothing and takes all it needs as parameters, because a coroutine copies
    // its parameters into its frame, while captures would die with the lambda object when Start
    // returns.
    auto routine = [](EditorResourceLoader* self, std::shared_ptr<bool> alive, std::string fname, std::uint32_t sn, LoadArg arg,
                      int framesBeforeLoad) -> engine::Routine {
        for (int i = 0; i < framesBeforeLoad; ++i) co_await engine::NextFrame{};
        // The loader may be destroyed during a wait. The shared flag outlives it and is tested
        // before each use of self.
        if (!*alive) co_return;
        self->Load(fname);
        co_await engine::NextFrame{};
        if (*alive) self->Deliver(sn, arg);
    };
    CoroutineMgr::Instance().StartCoroutine(routine(this, mAlive, fname, sn, std::move(arg), framesBeforeLoad));
    return sn;
}

std::uint32_t EditorResourceLoader::LoadAsync(const std::string& fname, LoadCallback call, LoadArg arg) {
    // No wait before the load, so the answer comes one frame after the start.
    return Start(fname, std::move(call), std::move(arg), 0);
}

std::uint32_t EditorResourceLoader::JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool) {
    // One frame before the load and one after it, so the answer comes after two; the retain flag
    // has no effect here.
    return Start(fname, std::move(call), std::move(arg), 1);
}

void EditorResourceLoader::CancelLoadAsync(std::uint32_t sn) {
    // Only the callback is cleared. The record stays, and counts as pending, until Deliver removes
    // it and returns the serial; an unknown serial is ignored.
    if (const auto found = mAsyncRecords.find(sn); found != mAsyncRecords.end()) found->second = nullptr;
}

void EditorResourceLoader::Clear(bool, bool) { engine::Resources::UnloadUnusedAssets(); }

void EditorResourceLoader::LoadScene(const std::string& scenename, const std::string&, LoadSceneMode mode) {
    engine::SceneManager::LoadScene(scenename, EngineMode(mode));
}

void EditorResourceLoader::LoadSceneAsync(const std::string& scenename, const std::string&, ProgressCallback call, LoadSceneMode mode) {
    auto routine = [](std::string scenename, ProgressCallback call, LoadSceneMode mode) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        int shown = 0;
        auto operation = engine::SceneManager::LoadSceneAsync(scenename, EngineMode(mode));
        // When the engine returns no operation the routine ends without calling back, unlike
        // UnLoadSceneAsync, which still reports 100.
        if (!operation) co_return;
        while (true) {
            if (operation->progress() >= 0.9f && operation->isDone()) {
                if (call) call(100);
                co_return;
            }
            const int p = static_cast<int>(operation->progress() * 100.0f);
            // Only a rise in whole percent is reported: progress of 0.25, 0.25 and 0.5 calls back
            // with 25 and 50. The final 100 comes from the completion branch above.
            if (p > shown) {
                shown = p;
                if (call) call(static_cast<float>(p));
            }
            co_await engine::WaitForEndOfFrame{};
        }
    };
    CoroutineMgr::Instance().StartCoroutine(routine(scenename, std::move(call), mode));
}

void EditorResourceLoader::UnLoadSceneAsync(const std::string& scenename, const std::string&, ProgressCallback call) {
    auto routine = [](std::string scenename, ProgressCallback call) -> engine::Routine {
        auto operation = engine::SceneManager::UnloadSceneAsync(scenename);
        while (operation && !operation->isDone()) co_await engine::NextFrame{};
        if (call) call(100);
    };
    CoroutineMgr::Instance().StartCoroutine(routine(scenename, std::move(call)));
}

void EditorResourceLoader::ForceUnload(bool, bool) {}

}  // namespace Qolibs
