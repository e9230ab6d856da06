#pragma once
// Finds and opens bundle files: the persistent bundle folder first, then the package; each file
// past its offset prefix first and plainly when that fails. Opens synchronously or in a
// routine, lets a synchronous load take over a pending open, and records which bundles a run
// opened when the persistent folder "ABLoadHistory" exists. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/io/BinaryUtil.h"
#include "engine/runtime/Debug.h"

namespace engine {
class AssetBundle;
class AssetBundleCreateRequest;
}

namespace Qolibs {

class ABPackLoader;
class ABPackVO;

class ABPackFactory {
public:
    using GetLoadedABDelegate = std::function<std::shared_ptr<ABPackVO>(const std::string& abname)>;
    using CreateCallback = std::function<void(std::shared_ptr<ABPackVO>)>;

    ABPackFactory();
    ~ABPackFactory() { *mAlive = false; }
    ABPackFactory(const ABPackFactory&) = delete;
    ABPackFactory& operator=(const ABPackFactory&) = delete;

    bool AddABPath(const std::string& path);
    const std::vector<std::string>& ABPaths() const { return mAbPaths; }
    void SetGetLoadedABDelegate(GetLoadedABDelegate lookup) { mGetLoadedABFunc = std::move(lookup); }
    std::shared_ptr<engine::AssetBundleCreateRequest> GetAssetBundleCreateRequest(const std::string& abname) const;

    // The first search folder's copy that reads, else the package copy; the warning
    // "没有找到 [{0}] 配置信息" and nothing when none does.
    template <class V>
    std::optional<BinaryUtil::Dictionary<V>> LoadConfigFile(const std::string& basePath, const std::string& streamingPath) const {
        for (const auto& folder : mAbPaths) {
            if (auto found = BinaryUtil::Deserialize<V>(folder + basePath)) return found;
        }
        if (auto found = BinaryUtil::Deserialize<V>(streamingPath)) return found;
        engine::Debug::LogWarning("没有找到 [" + basePath + "] 配置信息");
        return std::nullopt;
    }

    // A synchronous open; with loadedAB (a taken-over pending open) that bundle is wrapped as is.
    std::shared_ptr<ABPackVO> CreateABPackVO(const std::string& abname, std::shared_ptr<engine::AssetBundle> loadedAB);
    // Delivers in a routine (or at once when the loader has the bundle open already).
    void CreateABPackVOAsyc(const std::string& abname, CreateCallback call);
    void LoadStartupRes(ABPackLoader& builder);

    void InitABLoadHistory();
    void UpdateABLoadHistory(const std::string& abName);

private:
    // The offset open, then the plain one.
    static std::shared_ptr<engine::AssetBundle> OpenFile(const std::string& path, const std::string& abname);

    std::vector<std::string> mAbPaths;
    std::string mStreamResPath;
    std::map<std::string, std::shared_ptr<engine::AssetBundleCreateRequest>, std::less<>> mAssetBundleCreateRequestDic;
    GetLoadedABDelegate mGetLoadedABFunc;
    // Routines still running when the factory goes away find this false and stop.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mIsWriteABLoadHistory = false;
    std::set<std::string, std::less<>> mABLoadHistoryList;
};

}  // namespace Qolibs
