/*
 * Answers the cache from a map that the test fills, without files or threads. Load and LoadAsync
 * count a retain even when the path is missing, and UnLoad counts one back, so Held shows whether
 * the cache returned what it took. An asynchronous request looks its asset up only on delivery, so
 * a test can add or replace the asset while the request waits.
 */
#pragma once
// A loader behind ResMgr that counts what the cache asks of it: loads and releases per path, and
// asynchronous loads that wait until the test delivers them, in any order.
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "resources/cache/IResourceLoader.h"

namespace qotest {

class FakeLoader final : public Qolibs::IResourceLoader {
public:
    // Paths ending ".prefab" are templates, every other known path a text; unknown paths are missing.
    void Add(const std::string& path) {
        // Adding a known path again puts a new asset in its place; whoever holds the old one keeps
        // it.
        if (path.ends_with(".prefab")) assets[path] = std::make_shared<engine::ObjectTemplate>(path, R"({"name": "T"})");
        else assets[path] = std::make_shared<engine::TextAsset>(path, "text of " + path);
    }
    // Retains taken minus retains given back, per path.
    int Held(const std::string& path) const {
        const auto l = loads.find(path);
        const auto u = unloads.find(path);
        // Goes negative when a path is released more often than it was loaded.
        return (l == loads.end() ? 0 : l->second) - (u == unloads.end() ? 0 : u->second);
    }
    void Deliver(std::size_t index) {
        // Taken out and erased before the call, because the callback may start new loads that grow
        // the list. An index past the end throws.
        auto request = std::move(pending.at(index));
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
        const auto found = assets.find(request.path);
        request.call(found == assets.end() ? nullptr : found->second, request.arg);
    }

    engine::AssetPtr Load(const std::string& fname) override {
        ++loads[fname];
        const auto found = assets.find(fname);
        return found == assets.end() ? nullptr : found->second;
    }
    void UnLoad(const std::string& fname) override { ++unloads[fname]; }
    bool JustLoadAB(const std::string&) override { return true; }
    std::uint32_t LoadAsync(const std::string& fname, Qolibs::LoadCallback call, Qolibs::LoadArg arg) override {
        ++loads[fname];
        pending.push_back({fname, std::move(call), std::move(arg)});
        // Numbers start at 1, which leaves 0 free to mean that no request was started.
        return ++serial;
    }
    std::uint32_t JustLoadAsync(const std::string&, Qolibs::LoadCallback, Qolibs::LoadArg, bool) override { return ++serial; }
    // Only recorded: the request stays pending and can still be delivered.
    void CancelLoadAsync(std::uint32_t sn) override { cancelled.push_back(sn); }
    void Clear(bool, bool) override { ++clears; }
    void LoadScene(const std::string&, const std::string&, Qolibs::LoadSceneMode) override {}
    void LoadSceneAsync(const std::string&, const std::string&, Qolibs::ProgressCallback, Qolibs::LoadSceneMode) override {}
    void UnLoadSceneAsync(const std::string&, const std::string&, Qolibs::ProgressCallback) override {}
    void ForceUnload(bool all, bool) override { forced.push_back(all); }

    struct Pending {
        std::string path;
        Qolibs::LoadCallback call;
        Qolibs::LoadArg arg;
    };
    std::map<std::string, engine::AssetPtr> assets;
    std::map<std::string, int> loads;
    std::map<std::string, int> unloads;
    std::vector<Pending> pending;
    std::vector<std::uint32_t> cancelled;
    std::vector<bool> forced;
    int clears = 0;
    std::uint32_t serial = 0;

protected:
    engine::AssetPtr LoadOfKind(const std::string& fname, engine::AssetKind kind) override {
        // Goes through Load, so a retain is counted even when the kind does not match and null is
        // returned; the caller has to give it back.
        auto asset = Load(fname);
        return asset && asset->kind() == kind ? asset : nullptr;
    }
};

}  // namespace qotest
