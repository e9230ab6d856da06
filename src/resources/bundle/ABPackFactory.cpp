/*
 * Opens asset bundles by name, synchronously or as a routine, looking in the registered folders in
 * the order they were added and then in the package. Both ways try the encrypted form first when
 * encryption is on and fall back to a plain open. An asynchronous open is listed in
 * mAssetBundleCreateRequestDic while it runs, which lets a synchronous load find it, and
 * mGetLoadedABFunc tells the routine when the bundle has been opened elsewhere meanwhile. Opened
 * names can also be logged to a history file.
 */
#include "resources/bundle/ABPackFactory.h"

#include <filesystem>
#include <fstream>

#include "core/config/AssetSetting.h"
#include "resources/bundle/DeliveringRoutine.h"
#include "core/io/PathUtil.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/runtime/Application.h"
#include "resources/AssetsUtils.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/bundle/ABPackVO.h"
#include "resources/bundle/ABStream.h"

namespace Qolibs {
namespace {

// Drops the folder and the last extension: "ui/main.b" gives "main". The offset is thus the same
// wherever the bundle lies.
std::string StemOf(const std::string& abname) { return std::filesystem::path(abname).stem().string(); }

std::uint64_t OffsetOf(const std::string& abname) {
    return static_cast<std::uint64_t>(ABStream::GetOffset(ABStream::EncryptKey(), StemOf(abname)));
}

}  // namespace

ABPackFactory::ABPackFactory()
    : mStreamResPath(PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::ABRes) + "/", true)) {
    InitABLoadHistory();
}

// The order of adding is the order of searching; a path already known keeps its place and gives
// false.
bool ABPackFactory::AddABPath(const std::string& path) {
    for (const auto& known : mAbPaths) {
        if (known == path) return false;
    }
    mAbPaths.push_back(path);
    return true;
}

std::shared_ptr<engine::AssetBundleCreateRequest> ABPackFactory::GetAssetBundleCreateRequest(const std::string& abname) const {
    const auto found = mAssetBundleCreateRequestDic.find(abname);
    return found == mAssetBundleCreateRequestDic.end() ? nullptr : found->second;
}

std::shared_ptr<engine::AssetBundle> ABPackFactory::OpenFile(const std::string& path, const std::string& abname) {
    if (ABStream::IsCheckEncrypt()) {
        if (auto bundle = engine::AssetBundle::LoadFromFile(path, OffsetOf(abname))) return bundle;
    }
    // Reached with encryption off, or when the open at the offset gave nothing, so plain bundles
    // load in either mode.
    return engine::AssetBundle::LoadFromFile(path, 0);
}

std::shared_ptr<ABPackVO> ABPackFactory::CreateABPackVO(const std::string& abname, std::shared_ptr<engine::AssetBundle> loadedAB) {
    UpdateABLoadHistory(abname);
    // A bundle the caller has already opened is wrapped as it is, without a search.
    if (loadedAB) return std::make_shared<ABPackVO>(std::move(loadedAB));
    try {
        for (const auto& folder : mAbPaths) {
            const std::string path = folder + abname;
            if (!std::filesystem::exists(path)) continue;
            // A file that exists but does not open is passed over, and the search goes on with the
            // next folder.
            if (auto bundle = OpenFile(path, abname)) return std::make_shared<ABPackVO>(std::move(bundle));
        }
    } catch (const std::exception& error) {
        engine::Debug::Log(abname + "persistent coding open fail!!!! " + error.what());
    }
    // Has its own try block, so that an exception in the folder search still leaves the package to
    // be tried.
    try {
        if (auto bundle = OpenFile(mStreamResPath + abname, abname)) return std::make_shared<ABPackVO>(std::move(bundle));
    } catch (const std::exception& error) {
        engine::Debug::Log(abname + " stream coding open fail!!!! " + error.what());
    }
    engine::Debug::LogWarning(" load res [" + abname + "] fail!!!! ");
    return nullptr;
}

namespace {

// One asynchronous open of a file, registered while it is awaited so that a synchronous load
// can take it over.
engine::Routine AwaitOpen(std::map<std::string, std::shared_ptr<engine::AssetBundleCreateRequest>, std::less<>>& pending,
                          std::shared_ptr<bool> factoryAlive, std::string path, std::string abname, std::uint64_t offset,
                          std::shared_ptr<engine::AssetBundle>& opened) {
    auto request = engine::AssetBundle::LoadFromFileAsync(path, offset);
    pending[abname] = request;
    co_await request;
    // The pending map belongs to the factory, so the flag must be tested after the wait and before
    // the map is touched.
    if (!*factoryAlive) co_return;
    pending.erase(abname);
    opened = request->assetBundle();
}

}  // namespace

void ABPackFactory::CreateABPackVOAsyc(const std::string& abname, CreateCallback call) {
    if (mGetLoadedABFunc) {
        if (auto open = mGetLoadedABFunc(abname)) {
            call(std::move(open));
            return;
        }
    }
    // The lambda captures nothing and gets its state as parameters, because parameters are copied
    // into the coroutine's frame while captures would end with the lambda object, possibly before
    // the routine does.
    auto routine = [](ABPackFactory* self, std::shared_ptr<bool> alive, std::string abname, CreateCallback deliver,
                      std::shared_ptr<bool> answered) -> engine::Routine {
        // The answer is marked before delivery, so a callback that throws still counts as having
        // been answered.
        auto call = [&](std::shared_ptr<ABPackVO> vo) {
            *answered = true;
            deliver(std::move(vo));
        };
        auto loaded = [&]() -> std::shared_ptr<ABPackVO> {
            if (!*alive || !self->mGetLoadedABFunc) return nullptr;
            return self->mGetLoadedABFunc(abname);
        };
        self->UpdateABLoadHistory(abname);
        std::vector<std::string> places;
        for (const auto& folder : self->mAbPaths) places.push_back(folder + abname);
        const std::string package = self->mStreamResPath + abname;
        places.push_back(package);
        // With two folders and encryption on, up to six opens are tried: three places, each at the
        // offset and then at zero.
        for (const auto& path : places) {
            // Asked again for each place, since a synchronous load may have opened the bundle
            // during the waits before.
            if (auto open = loaded()) {
                call(open);
                co_return;
            }
            // The package path skips the existence test: on Android the package content can sit
            // inside the APK, where the file system does not see it.
            if (path != package && !std::filesystem::exists(path)) continue;
            std::shared_ptr<engine::AssetBundle> bundle;
            if (ABStream::IsCheckEncrypt()) {
                co_await AwaitOpen(self->mAssetBundleCreateRequestDic, alive, path, abname, OffsetOf(abname), bundle);
                // After a wait the factory may be gone, so self must not be used until the flag
                // has been tested.
                if (!*alive) co_return;
            }
            if (!bundle) {
                co_await AwaitOpen(self->mAssetBundleCreateRequestDic, alive, path, abname, 0, bundle);
                if (!*alive) co_return;
            }
            if (bundle) {
                auto open = loaded();
                // A bundle object opened elsewhere during the wait takes precedence over a new one
                // for the same name.
                call(open ? open : std::make_shared<ABPackVO>(std::move(bundle)));
                co_return;
            }
        }
        call(nullptr);
    };
    StartDeliveringRoutine([&](std::shared_ptr<bool> answered) { return routine(this, mAlive, abname, call, std::move(answered)); },
                           [&] { call(nullptr); });
}

void ABPackFactory::LoadStartupRes(ABPackLoader& builder) {
    ABMappingConfig::RelationMap startUps;
    builder.MappingConfig().CollectStartUpAB(startUps);
    for (const auto& [name, info] : startUps) builder.LoadABKeepAlive(name);
}

void ABPackFactory::InitABLoadHistory() {
    // The folder is the switch: history is written when "ABLoadHistory" exists at the time the
    // factory is built.
    if (!std::filesystem::is_directory(PathUtil::GetPersistentAssetsWPath("ABLoadHistory"))) return;
    mIsWriteABLoadHistory = true;
    mABLoadHistoryList.clear();
}

void ABPackFactory::UpdateABLoadHistory(const std::string& abName) {
    // insert reports whether the name is new, so repeated loads of a bundle add no second line.
    if (!mIsWriteABLoadHistory || !mABLoadHistoryList.insert(abName).second) return;
    if (AssetsUtils::Instance()->GetJsonStr().empty()) return;
    // In the desktop editor, bundles the split package already ships are left out of the history.
    if (engine::Application::isEditor() && engine::Application::platform() == engine::RuntimePlatform::Desktop &&
        AssetsUtils::Instance()->IsAssetsInStream(false, abName)) {
        return;
    }
    // Opened for appending, so lines from earlier runs stay in the file.
    std::ofstream(PathUtil::GetPersistentAssetsWPath("ABLoadHistory/ABLoadHistory.txt"), std::ios::app | std::ios::binary) << abName << "\n";
}

}  // namespace Qolibs
