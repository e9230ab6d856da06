// The instance hierarchy: dense depth lists that follow re-parentings and deletes (checked against
// a model over a seeded run, with the deltas replayed into a mirror as the GPU would), subtrees
// that move as a whole, refusals that change nothing, growth, and the walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "gpu_instancing/DeviceUploads.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/InstanceHierarchyMap.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;

// Given when the move would put a descendant of the moved instance too deep. A new instance
// attached too deep gets a different message, the "too deep" case of RefusesBadInput.
constexpr const char* kTooDeep = "Error, encountered invalid depth for child in instance hierarchy";
constexpr const char* kCycle = "Error, tried to parent an instance to itself or to one of its descendants!";

// Both 0 and -1 mark a root, so a walk must stop at either. They still differ as values: a root
// may go from -1 to 0 without being refused as unchanged.
bool HasParent(int p) { return p != 0 && p != -1; }

// What the hierarchy should hold: each member's parent value.
struct Model {
    // A value that names an instance must itself be a key, because Depth looks it up with at(),
    // which throws for an absent key.
    std::map<int, int> parent;

    // Counts the links up to a root: with {1:0, 2:1, 3:2}, Depth(3) passes 2 and 1 and returns 2.
    // On a cycle the loop would not end, so cycles must be ruled out before the call.
    int Depth(int x) const {
        int depth = 0;
        for (int p = parent.at(x); HasParent(p); p = parent.at(p)) ++depth;
        return depth;
    }
    std::set<int> Children(int x) const {
        std::set<int> out;
        for (const auto& [child, p] : parent)
            if (p == x) out.insert(child);
        return out;
    }
};

// One upload of the map's pending deltas, as the device's frame record shows it.
std::vector<hierarchy_delta> Upload(InstanceHierarchyMap& map) {
    // The buffer holds one batch of MaxDeltaCount deltas, so a call can leave more pending; Drain
    // repeats it until none are left.
    const auto buffer = std::make_shared<engine::ComputeBuffer>(map.MaxDeltaCount(), hierarchy_delta::kHierarchyDeltaStride);
    engine::CommandBuffer cmd("hierarchy");
    const int n = map.UpdateComputeBuffer(buffer, cmd);
    auto deltas = checks::DeviceUploads(cmd).To<hierarchy_delta>(buffer);
    EXPECT_EQ(static_cast<int>(deltas.size()), n);
    return deltas;
}

// The GPU's copy of the depth lists, fed only by uploaded deltas read from the frame record; it grows as the engine's buffer
// does, keeping each depth's slots.
struct Mirror {
    int perDepth = 0;
    std::vector<int> ids;

    // The resize must come before the deltas, since a slot lies at depth * perDepth + index and
    // pending deltas refer to the grown lists. When 64 slots per depth become 448, the row of
    // depth 1 moves from offset 64 to 448. On the first call perDepth is 0, so nothing is copied
    // and the mirror starts as zeros.
    void Drain(InstanceHierarchyMap& map) {
        if (map.MaxInstancesPerDepth() != perDepth) {
            std::vector<int> grown(static_cast<std::size_t>(map.NumHierarchyIndices()), 0);
            for (int d = 0; d < map.MaxDepth() && perDepth > 0; ++d)
                std::copy_n(ids.begin() + d * perDepth, perDepth, grown.begin() + d * map.MaxInstancesPerDepth());
            ids = std::move(grown);
            perDepth = map.MaxInstancesPerDepth();
        }
        while (map.CurrentDeltaCount() > 0) Apply(Upload(map));
    }
    void Apply(const std::vector<hierarchy_delta>& deltas) {
        // With no slot named twice, the order of the deltas inside a batch cannot change the
        // result.
        std::set<std::pair<int, int>> slots;
        for (const auto& delta : deltas) {
            EXPECT_TRUE(slots.insert({delta.depth, delta.index}).second) << "two deltas for one slot in a batch";
            EXPECT_EQ(delta.dirty, 1);
            ids[static_cast<std::size_t>(delta.depth * perDepth + delta.index)] = delta.instance_id;
        }
    }
    // Empty slots are compared too, so a slot vacated without an upload shows up as a stale id. A
    // failed ASSERT leaves just this function; a caller that must not go on has to ask
    // HasFatalFailure.
    void ExpectEquals(const InstanceHierarchyMap& map) const {
        for (int d = 0; d < map.MaxDepth(); ++d) {
            const auto list = map.DepthList(d);
            for (int i = 0; i < perDepth; ++i)
                ASSERT_EQ(ids[static_cast<std::size_t>(d * perDepth + i)], list[static_cast<std::size_t>(i)].instance_id)
                    << "depth " << d << " slot " << i;
        }
    }
};

void ExpectMatches(const InstanceHierarchyMap& map, const Model& model) {
    std::vector<int> perDepth(static_cast<std::size_t>(map.MaxDepth()), 0);
    for (int x = 1; x < map.MaxInstancesPerDepth(); ++x) {
        const auto& data = map.GetHierarchyData(x);
        const auto member = model.parent.find(x);
        if (member == model.parent.end()) {
            ASSERT_FALSE(data.initialized) << x;
            // The OR is zero only if all three fields are zero, so an id outside the hierarchy
            // must carry no leftovers.
            ASSERT_EQ(data.parent | data.depth | data.index_map_id, 0) << x;
            continue;
        }
        ASSERT_TRUE(data.initialized) << x;
        ASSERT_EQ(data.parent, member->second) << x;
        ASSERT_EQ(data.depth, model.Depth(x)) << x;
        // The instance's index and the list must point at each other. As each member is found in
        // its own slot, no two members can share one.
        ASSERT_EQ(map.DepthList(data.depth)[static_cast<std::size_t>(data.index_map_id)].instance_id, x) << x;
        ++perDepth[static_cast<std::size_t>(data.depth)];
        std::vector<int> children;
        map.GetChildren(x, children, false);
        // Comparing sets ignores order but would also hide a repeated child, which the size check
        // after it catches.
        ASSERT_EQ(std::set<int>(children.begin(), children.end()), model.Children(x)) << x;
        ASSERT_EQ(children.size(), model.Children(x).size()) << "a child listed twice under " << x;
    }
    // The filled slots must be exactly the first ones: with 3 members at a depth, slots 0 to 2
    // hold ids above 0 and the rest do not.
    for (int d = 0; d < map.MaxDepth(); ++d) {
        ASSERT_EQ(map.NumInstancesAtDepth(d), perDepth[static_cast<std::size_t>(d)]) << "depth " << d;
        const auto list = map.DepthList(d);
        for (int i = 0; i < map.MaxInstancesPerDepth(); ++i)
            ASSERT_EQ(list[static_cast<std::size_t>(i)].instance_id > 0, i < perDepth[static_cast<std::size_t>(d)])
                << "depth " << d << " not dense at slot " << i;
    }
}

// A chain root -> ... with `levels` instances below `root`, ids from `first`.
void Chain(InstanceHierarchyMap& map, int root, int first, int levels) {
    // Parents go in before their children, as the map refuses a parent it does not hold.
    // Chain(map, 1, 2, 3) gives 1 -> 2 -> 3 -> 4 at depths 0 to 3.
    map.SetParent(root, 0);
    int parent = root;
    for (int k = 0; k < levels; ++k) {
        map.SetParent(first + k, parent);
        parent = first + k;
    }
}

TEST(InstanceHierarchyMapTest, SeededReparentingsAndDeletesKeepTheListsAndTheirMirror) {
    constexpr int kMaxDepth = 5;
    InstanceHierarchyMap map(64, 64, kMaxDepth, 64);
    Model model;
    Mirror mirror;
    // The seed makes a run repeatable, but uniform_int_distribution may map the same numbers
    // differently in another standard library, so the totals at the end are compared with
    // thresholds, not exact counts.
    std::mt19937 random(20261230);
    const auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    // Needs a non-empty model, since pick(0) would ask for an invalid range; both callers test for
    // that first.
    const auto anyMember = [&] {
        auto it = model.parent.begin();
        std::advance(it, pick(static_cast<int>(model.parent.size())));
        return it->first;
    };
    int refused = 0, grown = 0;
    for (int step = 0; step < 4000; ++step) {
        const int before = map.MaxInstancesPerDepth();
        if (!model.parent.empty() && pick(5) == 0) {
            const int x = anyMember();
            map.Delete(x);
            for (auto& [child, p] : model.parent)
                if (p == x) p = 0;
            model.parent.erase(x);
        } else {
            // Mostly small ids, sometimes one that makes the map grow.
            const int x = pick(40) == 0 ? 1 + pick(300) : 1 + pick(60);
            const int choice = pick(4);
            // A quarter of the choices, and every choice while the model is empty, make x a root,
            // with the value 0 or -1.
            const int p = model.parent.empty() || choice == 0 ? -pick(2) : anyMember();
            const auto old = model.parent.find(x);
            bool refuse = old != model.parent.end() && old->second == p;
            if (!refuse && HasParent(p)) {
                // Climbs from the new parent to its root; meeting x on the way, or at once when p
                // is x, means a cycle.
                for (int a = p; HasParent(a); a = model.parent.at(a)) refuse |= a == x;
                if (!refuse) {
                    // The move is tried on a copy and every depth recomputed, since a whole
                    // subtree may sink. This has to follow the cycle test, or Depth would loop
                    // forever.
                    Model moved = model;
                    moved.parent[x] = p;
                    for (const auto& [y, unused] : moved.parent) refuse |= moved.Depth(y) >= kMaxDepth;
                }
            }
            bool failed = false;
            try {
                map.SetParent(x, p);
            } catch (const Error&) {
                failed = true;
            }
            // The model changes only for accepted moves, so the ExpectMatches below also proves
            // that a refused one left the map as it was.
            ASSERT_EQ(failed, refuse) << "step " << step << ": " << x << " under " << p;
            if (!refuse) model.parent[x] = p;
            refused += refuse;
        }
        grown += map.MaxInstancesPerDepth() != before;
        ExpectMatches(map, model);
        if (HasFatalFailure()) return;
        // Draining about every sixth step lets changes of several steps pile up, so a slot changed
        // repeatedly must still come up once, with its latest id.
        if (pick(6) == 0) {
            mirror.Drain(map);
            mirror.ExpectEquals(map);
            if (HasFatalFailure()) return;
        }
    }
    mirror.Drain(map);
    mirror.ExpectEquals(map);
    EXPECT_GT(refused, 100);
    EXPECT_GT(grown, 0);
}

TEST(InstanceHierarchyMapTest, ASubtreeMovesDownWholeOrNotAtAll) {
    // Root 1 with three levels (2, 3, 4) goes under 11, which sits at depth 1 under 10.
    struct Case {
        int maxDepth;
        bool moves;
    };
    // Instance 1 would land at depth 2 and instance 4 at 2 + 3 = 5. A limit of 6 allows depths 0
    // to 5, a limit of 5 ends at 4.
    for (const Case c : {Case{6, true}, Case{5, false}}) {
        InstanceHierarchyMap map(64, 64, c.maxDepth, 64);
        Chain(map, 1, 2, 3);
        Chain(map, 10, 11, 1);
        Mirror mirror;
        // Empties the pending deltas, so that a count of 0 after the refusal means the refused
        // move recorded nothing.
        mirror.Drain(map);
        std::vector<hierarchy_data> before;
        for (int x : {1, 2, 3, 4}) before.push_back(map.GetHierarchyData(x));
        if (!c.moves) {
            ExpectError([&] { map.SetParent(1, 11); }, kTooDeep);
            EXPECT_EQ(map.CurrentDeltaCount(), 0) << "a refused move recorded slots";
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(map.GetHierarchyData(k + 1).depth, before[static_cast<std::size_t>(k)].depth);
                EXPECT_EQ(map.GetHierarchyData(k + 1).parent, before[static_cast<std::size_t>(k)].parent);
            }
            EXPECT_EQ(map.NumInstancesAtDepth(0), 2);
            continue;
        }
        map.SetParent(1, 11);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(map.GetHierarchyData(k + 1).depth, k + 2) << "instance " << k + 1;
        EXPECT_EQ(map.GetHierarchyData(1).parent, 11);
        EXPECT_EQ(map.NumInstancesAtDepth(0), 1);
        EXPECT_EQ(map.NumInstancesAtDepth(5), 1);
        mirror.Drain(map);
        mirror.ExpectEquals(map);
        Model model{{{1, 11}, {2, 1}, {3, 2}, {4, 3}, {10, 0}, {11, 10}}};
        ExpectMatches(map, model);
    }
}

TEST(InstanceHierarchyMapTest, CyclesAreRefusedBeforeAnyChange) {
    // The targets are the instance itself, its child and its grandchild. The limit of 8 leaves
    // room for the depths, so the cycle is the one reason to refuse.
    for (int target : {1, 2, 3}) {
        InstanceHierarchyMap map(64, 64, 8, 64);
        Chain(map, 1, 2, 2);
        Mirror mirror;
        mirror.Drain(map);
        ExpectError([&] { map.SetParent(1, target); }, kCycle);
        EXPECT_EQ(map.CurrentDeltaCount(), 0);
        ExpectMatches(map, Model{{{1, 0}, {2, 1}, {3, 2}}});
    }
}

TEST(InstanceHierarchyMapTest, ChildrenOfADeletedParentBecomeRootsWithTheirSubtrees) {
    InstanceHierarchyMap map(128, 64, 4, 64);
    map.SetParent(1, 0);
    Model model{{{1, 0}}};
    for (int child = 2; child < 42; ++child) {
        map.SetParent(child, 1);
        model.parent[child] = 1;
    }
    // Gives one child a subtree of its own: 100 sits at depth 2 and must rise to 1 with 7 when 1
    // is deleted.
    map.SetParent(100, 7);
    model.parent[100] = 7;
    ExpectMatches(map, model);
    Mirror mirror;
    mirror.Drain(map);

    map.Delete(1);
    model.parent.erase(1);
    for (int child = 2; child < 42; ++child) model.parent[child] = 0;
    ExpectMatches(map, model);
    EXPECT_EQ(map.NumInstancesAtDepth(0), 40);
    EXPECT_EQ(map.GetHierarchyData(100).depth, 1);
    std::vector<int> parents;
    map.GetParents(7, parents, true);
    EXPECT_TRUE(parents.empty());
    mirror.Drain(map);
    mirror.ExpectEquals(map);
}

TEST(InstanceHierarchyMapTest, DeletingMovesTheLastOfItsDepthIntoTheGapAndUploadsBothSlots) {
    InstanceHierarchyMap map(64, 64, 4, 64);
    for (int x : {5, 6, 7}) map.SetParent(x, 0);
    Mirror mirror;
    mirror.Drain(map);
    map.Delete(5);
    // The list was 5, 6, 7. Instance 7 fills slot 0, slot 2 becomes 0, and 6 stays in slot 1, so
    // two slots change.
    EXPECT_EQ(map.DepthList(0)[0].instance_id, 7);
    EXPECT_EQ(map.DepthList(0)[2].instance_id, 0);
    EXPECT_EQ(map.GetHierarchyData(7).index_map_id, 0);
    const auto deltas = Upload(map);
    std::set<int> uploaded;
    for (const auto& delta : deltas) uploaded.insert(delta.index);
    EXPECT_EQ(uploaded, (std::set<int>{0, 2}));
    // Applied directly, because Upload has already taken these deltas and Drain would find none.
    mirror.Apply(deltas);
    mirror.ExpectEquals(map);
}

TEST(InstanceHierarchyMapTest, TheDataFormLeavesAnUnchangedParentAloneWhileTheTwoIdFormRefusesIt) {
    InstanceHierarchyMap map(64, 64, 4, 64);
    map.SetParent(1, 0);
    map.SetParent(2, 1);
    Mirror mirror;
    mirror.Drain(map);

    instance_delta upload{};
    upload.id = 2;
    upload.parentID = 1;
    upload.DirtyFlags = DirtyFlag::ParentID | DirtyFlag::Position;
    map.SetParent(upload);
    EXPECT_EQ(map.CurrentDeltaCount(), 0);
    ExpectError([&] { map.SetParent(2, 1); }, "Error, tried to change the parent to the same parent. wHy ThOuGh?");

    upload.parentID = 0;
    // The upload now names parent 0, but without the ParentID flag the value must be ignored.
    upload.DirtyFlags = DirtyFlag::Position;
    map.SetParent(upload);
    EXPECT_EQ(map.GetHierarchyData(2).parent, 1) << "acted without the ParentID flag";
    upload.DirtyFlags = DirtyFlag::ParentID;
    map.SetParent(upload);
    EXPECT_EQ(map.GetHierarchyData(2).parent, 0);
    EXPECT_EQ(map.GetHierarchyData(2).depth, 0);

    // A root moving from parent -1 to parent 0 is a change of value, but not of place.
    map.SetParent(3, -1);
    mirror.Drain(map);
    map.SetParent(3, 0);
    EXPECT_EQ(map.CurrentDeltaCount(), 0);
    EXPECT_EQ(map.GetHierarchyData(3).parent, 0);
}

TEST(InstanceHierarchyMapTest, GrowsForLargeIdsKeepingSlotsAndPendingDeltas) {
    InstanceHierarchyMap map(128, 64, 4, 64);
    map.SetParent(3, 0);
    map.SetParent(4, 3);
    // Id 200 does not fit 128 slots, so the map grows while the deltas of 3 and 4 are still
    // pending. The mirror is created after that and can match only if those deltas survived.
    map.SetParent(200, 4);
    EXPECT_EQ(map.MaxInstancesPerDepth(), 448);
    EXPECT_EQ(map.NumHierarchyIndices(), 4 * 448);
    ExpectMatches(map, Model{{{3, 0}, {4, 3}, {200, 4}}});
    Mirror mirror;
    mirror.Drain(map);
    mirror.ExpectEquals(map);
    ExpectError([&] { map.SetParent(100'000'001, 0); }, "100 million entities is too many");
    // With 448 slots the ids end at 447, so 448 is the first one refused as a parent.
    ExpectError([&] { map.SetParent(5, 448); }, "Error, input hierarchy id is too big.");
}

TEST(InstanceHierarchyMapTest, PartialUploadsKeepTheRestInOrder) {
    InstanceHierarchyMap map(128, 64, 2, 64);
    for (int x = 1; x <= 100; ++x) map.SetParent(x, 0);
    // The count is that of the next batch, capped at 64, although 100 slots are waiting; after one
    // upload it shows the remaining 36.
    EXPECT_EQ(map.CurrentDeltaCount(), 64);
    const auto first = Upload(map);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(first[0].instance_id, 1);
    ASSERT_EQ(map.CurrentDeltaCount(), 36);
    const auto second = Upload(map);
    ASSERT_EQ(second.size(), 36u);
    EXPECT_EQ(second[0].instance_id, 65);
    EXPECT_EQ(second[35].instance_id, 100);
    EXPECT_EQ(map.CurrentDeltaCount(), 0);
    EXPECT_TRUE(Upload(map).empty());
    // Slots are no longer pending: changing one records a new delta.
    map.Delete(100);
    const auto third = Upload(map);
    ASSERT_EQ(third.size(), 1u);
    // Instance 100 was last in its list, so nothing moves into its slot and a single delta clears
    // slot 99.
    EXPECT_EQ(third[0].index, 99);
    EXPECT_EQ(third[0].instance_id, 0);
}

TEST(InstanceHierarchyMapTest, RefusesBadInput) {
    // One map serves all cases, with 1 at depth 0 and 2 at depth 1, the deepest allowed. The
    // comparison at the end shows that no refused call left a trace.
    InstanceHierarchyMap map(64, 64, 2, 64);
    map.SetParent(1, 0);
    map.SetParent(2, 1);
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"child 0", [&] { map.SetParent(0, 1); }, "Error, invalid child id used!"},
        {"negative child", [&] { map.SetParent(-3, 1); }, "Error, invalid child id used!"},
        {"parent -2", [&] { map.SetParent(3, -2); }, "Error, invalid new parent id used"},
        {"parent outside", [&] { map.SetParent(3, 9); },
         "Error, tried to parent a child to an unitialized parent! Make sure the parent instance exists before attaching to it!"},
        {"too deep", [&] { map.SetParent(3, 2); },
         "Error, tried to set a parent child relationship that exceeds maximum allowed hierarchy depth!"},
        {"delete 0", [&] { map.Delete(0); }, "Error, invalid child id used!"},
        {"delete beyond", [&] { map.Delete(64); }, "Error, input hierarchy id is too big or doesn't exist."},
        {"delete outside", [&] { map.Delete(5); }, "Error, tried to unparent an uninitialized instance!"},
        {"parents of outside", [&] {
             std::vector<int> out;
             map.GetParents(5, out, false);
         }, "Error, input id does not exist"},
        {"counts off the group", [] { InstanceHierarchyMap(100, 64, 2, 64); },
         "Error, hierarchy instance counts should be divisible by thread group count"},
        {"deltas off the group", [] { InstanceHierarchyMap(64, 10, 2, 64); },
         "Error, hierarchy instance counts should be divisible by thread group count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError(c.call, c.message);
    }
    std::vector<int> children;
    // These lookups report a bad id with std::out_of_range instead of the messages above; 64 is
    // the first id past the end.
    EXPECT_THROW(map.GetChildren(64, children, true), std::out_of_range);
    EXPECT_THROW(map.GetChildren(-1, children, false), std::out_of_range);
    EXPECT_THROW(map.GetHierarchyData(64), std::out_of_range);
    ExpectMatches(map, Model{{{1, 0}, {2, 1}}});
}

TEST(InstanceHierarchyMapTest, WalksListChildrenDepthFirstAndParentsUpward) {
    InstanceHierarchyMap map(64, 64, 6, 64);
    Chain(map, 1, 2, 3);  // 1 -> 2 -> 3 -> 4
    map.SetParent(5, 1);
    map.SetParent(6, 2);
    std::vector<int> children;
    map.GetChildren(1, children, false);
    EXPECT_EQ(children, (std::vector<int>{2, 5}));
    children.clear();
    map.GetChildren(1, children, true);
    // Each child is followed by its whole subtree before its next sibling: 2 brings 3, 4 and then
    // 6, and 5 comes last.
    EXPECT_EQ(children, (std::vector<int>{2, 3, 4, 6, 5}));
    std::vector<int> parents;
    map.GetParents(4, parents, false);
    EXPECT_EQ(parents, (std::vector<int>{3}));
    parents.clear();
    map.GetParents(4, parents, true);
    EXPECT_EQ(parents, (std::vector<int>{3, 2, 1}));
}

TEST(InstanceHierarchyMapTest, ChildListsSwitchToASetAtThirtyTwoAndKeepIt) {
    InstanceHierarchyMap map(64, 64, 3, 64);
    map.SetParent(1, 0);
    for (int child = 2; child < 34; ++child) map.SetParent(child, 1);
    std::vector<int> children;
    map.GetChildren(1, children, false);
    EXPECT_EQ(std::set<int>(children.begin(), children.end()).size(), 32u);
    // Takes 28 of the 32 children away, leaving 30 to 33, so the list is checked after shrinking
    // and, further down, when empty.
    for (int child = 2; child < 30; ++child) map.SetParent(child, 0);
    Model model{{{1, 0}}};
    for (int child = 2; child < 34; ++child) model.parent[child] = child < 30 ? 0 : 1;
    ExpectMatches(map, model);
    for (int child = 30; child < 34; ++child) map.SetParent(child, 0);
    children.clear();
    map.GetChildren(1, children, false);
    EXPECT_TRUE(children.empty());
}

}  // namespace
}  // namespace GPUInstance
