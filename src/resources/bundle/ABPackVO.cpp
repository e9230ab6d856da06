/*
 * Holds one open bundle together with the stream it may be read from, its retain count and the
 * time it last became idle. Loads reduce the asset path to its file name and pass it to the
 * bundle. The loader's idle check reads the count and the idle time to decide when to dispose of
 * the object. After Dispose, synchronous loads give null and asynchronous ones answer with null.
 */
#include "resources/bundle/ABPackVO.h"

#include "resources/bundle/DeliveringRoutine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "resources/bundle/ChunkedStream.h"

namespace Qolibs {
namespace {

// Holds its own reference to the bundle object, so a Dispose during the load does not destroy it.
// The answered flag is set ahead of the callback on both paths.
engine::Routine LoadRoutine(std::shared_ptr<engine::AssetBundle> bundle, std::string fname, LoadCallback call, LoadArg arg,
                            std::shared_ptr<bool> answered) {
    if (!bundle || !bundle->loaded()) {
        engine::Debug::LogError("加载" + fname + "意外：包不存在");
        *answered = true;
        if (call) call(nullptr, arg);
        co_return;
    }
    auto request = bundle->LoadAssetAsync(ABPackVO::FileNameOf(fname));
    co_await request;
    *answered = true;
    if (call) call(request->asset(), arg);
}

}  // namespace

ABPackVO::ABPackVO(std::shared_ptr<engine::AssetBundle> bundle, std::unique_ptr<ChunkedStream> stream)
    : mAssetBundle(std::move(bundle)), mStream(std::move(stream)), mIdleTime(engine::WallClock::Now()) {}

ABPackVO::~ABPackVO() = default;

// "ui/icons/sword.png" gives "sword.png"; a name without a slash is returned whole.
std::string ABPackVO::FileNameOf(const std::string& fname) {
    const auto slash = fname.find_last_of('/');
    return slash == std::string::npos ? fname : fname.substr(slash + 1);
}

void ABPackVO::SetABundle(std::shared_ptr<engine::AssetBundle> bundle, std::unique_ptr<ChunkedStream> stream) {
    // The old bundle is unloaded before its stream is replaced, so the stream still exists while
    // the bundle closes. Dispose keeps the same order.
    if (mAssetBundle) mAssetBundle->Unload(false);
    mStream = std::move(stream);
    mAssetBundle = std::move(bundle);
}

engine::AssetPtr ABPackVO::LoadAsset(const std::string& fname) {
    if (fname.empty() || !mAssetBundle) return nullptr;
    return mAssetBundle->LoadAsset(FileNameOf(fname));
}

engine::AssetPtr ABPackVO::LoadAsset(const std::string& fname, engine::AssetKind kind) {
    auto asset = LoadAsset(fname);
    return asset && asset->kind() == kind ? asset : nullptr;
}

void ABPackVO::LoadAllAssets() {
    if (mAssetBundle) mAssetBundle->LoadAllAssets();
}

void ABPackVO::LoadAssetAsync(const std::string& fname, LoadCallback call, LoadArg arg) {
    StartDeliveringRoutine([&](std::shared_ptr<bool> answered) { return LoadRoutine(mAssetBundle, fname, call, arg, std::move(answered)); },
                           [&] {
                               if (call) call(nullptr, arg);
                           });
}

// The idle time starts only when the count reaches 0: going from 2 to 1 leaves it alone. A further
// release at 0 changes nothing, so it neither makes the count negative nor extends the wait.
void ABPackVO::Release() {
    if (mRetainCount == 0) return;
    if (--mRetainCount <= 0) {
        mRetainCount = 0;
        mIdleTime = engine::WallClock::Now();
    }
}

// Restarts the idle time of an unretained bundle, which gives it a full interval before the idle
// check may close it.
void ABPackVO::SetIsPreLoad() {
    if (mRetainCount == 0) mIdleTime = engine::WallClock::Now();
}

// A second call finds both pointers empty and does nothing.
void ABPackVO::Dispose(bool unLoadAll) {
    if (mAssetBundle) mAssetBundle->Unload(unLoadAll);
    mStream.reset();
    mAssetBundle.reset();
}

}  // namespace Qolibs
