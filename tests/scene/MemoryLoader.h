#pragma once
// An in-memory loader for the character tests: assets by path (a typed load answers only an
// asset of that kind), answered inside the load call (as the cache answers a cached path,
// serial 0) or held until Answer (serials 1, 2, ...). It notes releases and cancels; a cancelled
// load never answers.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "resources/cache/IALoader.h"

namespace Qolibs::testing {

class MemoryLoader final : public IALoader {
public:
    bool answerAtOnce = true;
    std::map<std::string, engine::AssetPtr> assets;
    std::vector<std::string> unloaded;
    std::vector<std::uint32_t> cancelled;
    std::vector<std::string> syncLoads;

    engine::AssetPtr Load(const std::string& path) override { return Find(path); }
    engine::AssetPtr LoadWithPath(const std::string& path) override {
        syncLoads.push_back(path);
        return Find(path);
    }
    engine::AssetPtr Load(const std::string& path, engine::AssetKind kind) override {
        auto asset = Find(path);
        return asset && asset->kind() == kind ? asset : nullptr;
    }
    void UnLoad(const std::string& path) override { unloaded.push_back(path); }
    std::uint32_t LoadAysn(const std::string& path, LoadCallback call) override { return LoadAysn(path, std::move(call), {}); }
    std::uint32_t LoadAysn(const std::string& path, LoadCallback call, LoadArg arg) override {
        if (answerAtOnce) {
            call(Find(path), arg);
            return 0;
        }
        mPending.push_back({++mSerial, path, std::move(call), std::move(arg)});
        return mSerial;
    }
    void CancelLoadAsync(std::uint32_t sn) override {
        cancelled.push_back(sn);
        std::erase_if(mPending, [sn](const Pending& p) { return p.serial == sn; });
    }
    engine::GameObject* LoadGO(const std::string&) override { return nullptr; }

    std::size_t PendingCount() const { return mPending.size(); }
    // Answers the oldest pending load; false when none is pending.
    bool AnswerOne() {
        if (mPending.empty()) return false;
        Pending next = std::move(mPending.front());
        mPending.erase(mPending.begin());
        next.call(Find(next.path), next.arg);
        return true;
    }
    void AnswerAll() {
        while (AnswerOne()) {
        }
    }

private:
    struct Pending {
        std::uint32_t serial;
        std::string path;
        LoadCallback call;
        LoadArg arg;
    };
    engine::AssetPtr Find(const std::string& path) const {
        const auto found = assets.find(path);
        return found == assets.end() ? nullptr : found->second;
    }
    std::vector<Pending> mPending;
    std::uint32_t mSerial = 0;
};

}  // namespace Qolibs::testing
