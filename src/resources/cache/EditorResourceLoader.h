#pragma once
// The loader of editor runs that do not load bundles. It reads no assets: loads yield null,
// while asynchronous loads keep their bookkeeping (serials, delivery one or two frames later,
// cancel) and scenes load through the engine by name.
#include <cstdint>
#include <map>

#include "resources/cache/IResourceLoader.h"

namespace Qolibs {

class EditorResourceLoader final : public IResourceLoader {
public:
    engine::AssetPtr Load(const std::string& fname) override;
    void UnLoad(const std::string& fname) override;
    bool JustLoadAB(const std::string& fname) override;
    std::uint32_t LoadAsync(const std::string& fname, LoadCallback call, LoadArg arg) override;
    std::uint32_t JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool beRetain) override;
    void CancelLoadAsync(std::uint32_t sn) override;
    void Clear(bool unloadAllAssets, bool unloadAllKeepAliveAssets) override;
    void LoadScene(const std::string& scenename, const std::string& scenePath, LoadSceneMode mode) override;
    void LoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call, LoadSceneMode mode) override;
    void UnLoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call) override;
    void ForceUnload(bool isForceUnloadAll, bool unloadAllLoadedObjects) override;

    engine::AssetPtr LoadWithPath(const std::string& fpath);
    std::size_t PendingCount() const { return mAsyncRecords.size(); }

protected:
    engine::AssetPtr LoadOfKind(const std::string& fname, engine::AssetKind kind) override;

private:
    std::uint32_t Start(const std::string& fname, LoadCallback call, LoadArg arg, int framesBeforeLoad);
    void Deliver(std::uint32_t sn, const LoadArg& arg);

    std::map<std::uint32_t, LoadCallback> mAsyncRecords;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

public:
    ~EditorResourceLoader() override { *mAlive = false; }
};

}  // namespace Qolibs
