/*
 * Puts the engine's global state into a known condition for one test and builds the bundle files
 * that test reads. The constructor empties the scene and pins the wall clock, and the destructor
 * empties the scene again and returns to the real clock. Bundle, PathMap and Relations turn their
 * input into bytes and pass them to Put, which chooses the folder. Frames runs game frames, while
 * PassWallSeconds moves the wall clock without running one. Because the state is global, a second
 * tree would destroy the first one's launch object.
 */
#pragma once
// A scratch game whose package and persistent folders hold bundles and bundle maps made in the
// test, with a launch object that runs routines and fixed-step frames driven by the test.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/ABundleInfoVO.h"
#include "core/io/BinaryUtil.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/io/PathUtil.h"
#include "core/ScratchGame.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "engine/player/Player.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "resources/bundle/ABStream.h"

namespace qotest {

class BundleTree {
public:
    // Leftovers go first: objects are destroyed, then pending main-thread work runs, and only then
    // are player and scenes reset. The launch object comes last, since DestroyAll would remove it.
    BundleTree() {
        engine::Debug::SetConsoleEnabled(false);
        engine::Scene::DestroyAll();
        engine::MainThread::RunPending();
        engine::Player::SetFixedStep(true);
        engine::Player::Reset();
        engine::SceneManager::Reset();
        // A fixed moment, 18250 days after the clock's epoch, so results do not depend on the day
        // of the run.
        engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)));
        Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
    }
    ~BundleTree() {
        engine::Scene::DestroyAll();
        engine::MainThread::RunPending();
        engine::SceneManager::Reset();
        engine::WallClock::UseReal();
    }

    enum class Where { Package, Persistent };
    enum class Layout { Plain, Offset };

    // A bundle of text assets (name -> content) and templates (names ending ".prefab").
    void Bundle(const std::string& abname, const std::vector<std::pair<std::string, std::string>>& assets, Where where = Where::Package,
                Layout layout = Layout::Plain) {
        std::vector<engine::BundleSource> sources;
        for (const auto& [name, bytes] : assets) sources.push_back({name, engine::AssetKindOfFile(name), bytes});
        std::string file = engine::BundleFormat::Write(sources);
        if (layout == Layout::Offset) {
            // The offset is derived from the file name without folder and ending, so renaming a
            // bundle can change where its content must start.
            const auto n = static_cast<std::size_t>(
                Qolibs::ABStream::GetOffset("", std::filesystem::path(abname).stem().string()));
            // Fills the gap with the bundle's own first n bytes, so the full bundle starts at byte
            // n. This needs a bundle of at least n bytes, as substr copies no more than there is.
            file = file.substr(0, n) + file;
        }
        Put(where, abname, file);
    }
    void PathMap(const Qolibs::BinaryUtil::Dictionary<std::string>& map, Where where = Where::Package) {
        Put(where, "ResPathMappingAB.b", Qolibs::BinaryUtil::ToObjectBytes(map));
    }
    void Relations(const Qolibs::BinaryUtil::Dictionary<Qolibs::ABundleInfoVO>& map, Where where = Where::Package) {
        Put(where, "ABArelations.b", Qolibs::BinaryUtil::ToObjectBytes(map));
    }
    static Qolibs::ABundleInfoVO Info(std::vector<std::string> depends, bool startup = false) {
        Qolibs::ABundleInfoVO info;
        // An empty list leaves the field at its default instead of assigning an empty one.
        if (!depends.empty()) info.mDependsABs = std::move(depends);
        info.mIsStartupLoad = startup;
        return info;
    }
    void Put(Where where, const std::string& name, const std::string& bytes) const {
        if (where == Where::Package) game.Packaged("assetBundle/" + name, bytes);
        else game.Persistent("assetBundle/" + name, bytes);
    }
    // The text of a loaded text asset; "<none>" for anything else.
    static std::string TextOf(const engine::AssetPtr& asset) {
        const auto* text = dynamic_cast<const engine::TextAsset*>(asset.get());
        return text ? text->text() : std::string("<none>");
    }
    static std::string PersistentBundleFolder() { return Qolibs::PathUtil::GetPersistentAssetsWPath("assetBundle") + "/"; }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Player::RunFrame();
    }
    static void PassWallSeconds(double seconds) {
        engine::WallClock::Set(engine::WallClock::Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                              std::chrono::duration<double>(seconds)));
    }

    // As a member it exists before the constructor's body runs and outlives the destructor's, so
    // the folders are there during both.
    ScratchGame game;
};

}  // namespace qotest
