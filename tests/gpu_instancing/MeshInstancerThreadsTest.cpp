// Four threads create, change and delete records through one front end while the main thread
// runs frames; once all have stopped, the GPU tables hold exactly the surviving records.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/MeshInstancerFixture.h"

namespace GPUInstance {
namespace {

using engine::Vector3;

// Each worker keeps its records to itself, so the threads share nothing but the front end and the
// frame counter. The main thread runs the frames while the workers queue changes, and the tables
// are compared only after every worker has joined.
class MeshInstancerThreadsTest : public checks::MeshInstancerFixture {
protected:
    static constexpr int kThreads = 4;
    static constexpr int kFrames = 500;
    // Gives each worker a fair amount to do even if the main thread finishes its frames early.
    static constexpr int kMinSteps = 300;
    // Above this number a worker only deletes. At exactly 150 it may still add a set of three, so
    // it holds at most 153 records and the four together at most 612.
    static constexpr std::size_t kMostLive = 150;

    // One worker's run: its own records, changed through the shared front end until the frames
    // are done (and at least kMinSteps times); the survivors are returned.
    std::vector<Record> Work(unsigned seed, const std::vector<const MeshType*>& types, const std::atomic<int>& frames,
                             std::latch& start) {
        // A fixed seed gives a worker the same random numbers on each run; how the threads
        // interleave still varies.
        std::mt19937 random(seed);
        // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap round to the largest size_t.
        const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
        const auto somewhere = [&] {
            std::uniform_real_distribution<float> at(-50, 50);
            return Vector3(at(random), at(random), at(random));
        };
        std::vector<Record> live;
        const auto make = [&] {
            // Two records in three get properties.
            Record r(*types[pick(types.size())], pick(3) != 0);
            r.position = somewhere();
            if (r.HasProperties()) r.set_props_color(static_cast<std::int32_t>(random()));
            return r;
        };
        // Holds everyone until the main thread is ready too, so the first records are created
        // while frames are already running.
        start.arrive_and_wait();
        for (int step = 0; step < kMinSteps || frames.load() < kFrames; ++step) {
            // Of ten draws, 0 to 2 create one record, 3 creates a set of three, 4 to 6 change one,
            // 7 and 8 delete one and 9 deletes three. An empty list forces a create, and a list
            // above the cap draws only from 7 to 9.
            const std::size_t what = live.empty() ? 0 : live.size() > kMostLive ? 7 + pick(3) : pick(10);
            if (what < 3) {
                Record r = make();
                instancer.Initialize(r);
                instancer.Append(r);
                // Stored after Append, so the copy has its ids and its cleared flags.
                live.push_back(r);
            } else if (what == 3) {
                std::vector<Record> set = {make(), make(), make()};
                instancer.InitializeSet(std::span(set));
                instancer.AppendMany(std::span(set));
                live.insert(live.end(), set.begin(), set.end());
            } else if (what < 7) {
                // A reference, so that the change stays in the list and the final comparison
                // expects it.
                Record& r = live[pick(live.size())];
                r.position = somewhere();
                r.DirtyFlags = DirtyFlag::Position;
                if (r.HasProperties()) {
                    r.set_props_color(static_cast<std::int32_t>(random()));
                    r.DirtyFlags |= DirtyFlag::props_Color;
                }
                instancer.Append(r);
            } else if (what < 9 || live.size() < 3) {
                // A draw of 9 also comes here while fewer than three records are live, since
                // last(3) needs three. The list is not empty at this point, because an empty one
                // always creates.
                const std::size_t i = pick(live.size());
                instancer.Delete(live[i]);
                // The last record fills the gap, which avoids moving the rest; their order does
                // not matter.
                live[i] = live.back();
                live.pop_back();
            } else {
                instancer.DeleteMany(std::span(live).last(3));
                live.erase(live.end() - 3, live.end());
            }
        }
        return live;
    }
};

TEST_F(MeshInstancerThreadsTest, FourThreadsChangeRecordsWhileTheMainThreadRunsFrames) {
    Init();
    // The same mesh with a material of its own makes a second type. It is added before the workers
    // start, so they only read the list of types.
    const auto second = instancer.AddNewMeshType(instancer.Default()->shared_mesh(), BaseMaterialLibrary::CreateDefault(),
                                                 engine::ShadowCastingMode::On, true);
    const std::vector<const MeshType*> types = {instancer.Default().get(), second.get()};
    std::atomic<int> frames = 0;
    // The main thread takes part in the latch as well, hence one more than the workers.
    std::latch start(kThreads + 1);
    // Sized before the threads start, so each writes only its own element and nothing is
    // reallocated under them.
    std::vector<std::vector<Record>> survivors(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] { survivors[static_cast<std::size_t>(t)] = Work(static_cast<unsigned>(t + 1), types, frames, start); });
    start.arrive_and_wait();
    for (int frame = 0; frame < kFrames; ++frame) {
        instancer.Update(0);
        frames.store(frame + 1);
    }
    for (auto& worker : workers) worker.join();
    // Carries out whatever the workers queued after the last frame of the loop.
    instancer.Update(0);

    // The maps point into survivors, which must stay unchanged until the comparisons are done. A
    // failed emplace means that two live records share an id.
    std::map<std::int32_t, const Record*> byID;
    std::map<std::int32_t, const Record*> byPropertyID;
    for (const auto& list : survivors)
        for (const Record& r : list) {
            ASSERT_TRUE(byID.emplace(r.id, &r).second) << "id " << r.id << " handed out twice";
            if (r.HasProperties()) {
                ASSERT_TRUE(byPropertyID.emplace(r.propertyID, &r).second) << "property id " << r.propertyID;
            }
        }
    EXPECT_EQ(instancer.NumInstancesAllocated(), static_cast<int>(byID.size()));
    EXPECT_EQ(IdsInUse(), static_cast<int>(byID.size()));
    EXPECT_EQ(instancer.NumPropertiesAllocated(), static_cast<int>(byPropertyID.size()));
    int perType = 0;
    for (const MeshType* type : types) perType += instancer.NumInstancesAllocatedForMeshType(*type);
    EXPECT_EQ(perType, static_cast<int>(byID.size()));

    const auto& transformTable = *instancer.mesh()->Buffer("transformBuffer");
    const auto transforms = transformTable.GetData<instance_data>(0, transformTable.count());
    // Id 0 is the null id, so the comparison starts at 1 and runs through the whole buffer, unused
    // places included.
    for (std::size_t id = 1; id < transforms.size(); ++id) {
        // A place without a live record has to hold zero rotation and zero scale, whether it was
        // never used or its record was deleted.
        instance_data expected;
        expected.rotation = engine::Quaternion(0, 0, 0, 0);
        expected.scale = {0, 0, 0};
        if (const auto found = byID.find(static_cast<std::int32_t>(id)); found != byID.end()) {
            const Record& r = *found->second;
            // The values are listed in the order of instance_data's fields, so a change to that
            // struct has to be followed here.
            expected = {r.position, r.rotation, r.scale, r.groupID, r.data1, r.parentID, r.propertyID, r.skeletonID, r.data2};
        }
        // Comparing bytes checks all the fields at once and exactly, with no tolerance for the
        // floats.
        ASSERT_EQ(std::memcmp(&transforms[id], &expected, sizeof(expected)), 0) << "instance " << id;
    }
    const auto& propertyTable = *instancer.mesh()->Buffer("propertyBuffer");
    const auto properties = propertyTable.GetData<instance_properties>(0, propertyTable.count());
    for (std::size_t p = 1; p < properties.size(); ++p) {
        const auto found = byPropertyID.find(static_cast<std::int32_t>(p));
        if (found == byPropertyID.end()) {
            // For a free property record only the owner has to be 0; its other fields are not
            // checked.
            ASSERT_EQ(properties[p].instance_id, 0) << "property record " << p;
            continue;
        }
        const Record& r = *found->second;
        ASSERT_EQ(properties[p].instance_id, r.id) << "property record " << p;
        ASSERT_EQ(properties[p].color, r.props_color()) << "property record " << p;
    }
    for (auto& list : survivors) instancer.DeleteMany(std::span(list));
    instancer.Update(0);
    EXPECT_EQ(instancer.NumInstancesAllocated(), 0);
}

}  // namespace
}  // namespace GPUInstance
