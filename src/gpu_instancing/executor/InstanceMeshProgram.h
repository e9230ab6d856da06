#pragma once
// The compute program "GPUInstance/instancemesh" as a CPU reference executor: its 30 kernels,
// registered with the headless device under the contract's names, each run once per thread
// group over exactly the buffers the contract binds to it: a kernel runs only with all of them
// bound, and asking for another fails the dispatch. Every thread at or beyond its count
// parameter stays idle; anything read or written outside a buffer is dropped, as a GPU would.
//
// The rules the contract leaves to the program:
// - "UpdateBuffers" applies each delta's flagged fields (a deletion flags all and clears the
//   slot); its first 4096 threads also clear each group's instance count (argument word 1),
//   which is why it always runs at least 64 groups. The other upload kernels apply the
//   deltas below their counts; "UpdateHierarchy", which has no count, applies each record whose
//   `dirty` is 1 and sets it to 0.
// - Placement: group g's bind poses from matrix (g - 1) x B, skeleton s's bone matrices from
//   s - B (B = "SKELETON_BONE_COUNT"), path p's record is record p - 1 of "pathsBuffer".
// - "object2WorldBuffer" holds per instance id i the object-to-world matrix at element 2i and
//   its inverse at 2i + 1, whose float kChosenGroupFloat (row 3, column 0, 0 in any affine
//   inverse) carries the culling choice from "SelectRenderedInstances" to
//   "PrepareRenderedInstances": the group that draws the instance, 0 for none.
// - "SelectRenderedInstances" skips Invisible instances (every bone is one). With "CULLING_TYPE"
//   0 the rest are visible at LOD 0. Otherwise a sphere (centre from the world matrix, radius x
//   its largest column scale) wholly outside one of the six frustum planes is culled, as is one
//   whose s = radius / distance (or "UNIFORM_CAMERA_DISTANCE") is below "RADIUS_CULL_RATIO"; the
//   level is the first i with s / "LOD_QUALITY" >= ratio i, else 4, and the group of that level
//   (none when its word is 0) counts the instance in its argument word 1.
// - "CSum1" to "CSum5" leave the exclusive prefix sum of the 4096 counts in "groupDataBuffer";
//   "PrepareRenderedInstances" writes each drawn id at its group's cursor there, so afterwards
//   group g's ids start at "instanceIDBuffer"[groupDataBuffer[g - 1]] and its count is argument
//   word 1 of the group.
// - The GPU knows no start ticks: "PropertySimulation" advances `instanceTicks` by "DELTA_TICKS"
//   x animation speed / 10 and a path clock in `pad2` by "DELTA_TICKS" x path speed / 10
//   (unscaled for constant motion). An upload carrying props_InstanceTicks or
//   props_pathInstanceTicks restarts that clock. Clocks stay reduced to their length (held at
//   length - 1 when played once); a record without an animation keeps its `instanceTicks`. The
//   clip length is the clip's first bone animation's; a flip-book's clock runs over one second.
//   The CPU time rules agree from the frame that uploads a change, its start tick being the
//   engine time the change was made at.
// - A flip-book shows frame trunc(fract(t) x n), t the clock in seconds (the last frame held when
//   played once); the frame sets offset and tiling, the colour word stays the instance's.
// - A path moves its record's owning instance: position, and the look rotation of direction and
//   up, where the path time adds pathInstanceTicks x C / 10,000 ticks to the clock. Paths of fewer
//   than 2 points move nothing.
// - "MotionUpdate" poses every bone without DisabledBoneAnimation by its bone animation at the
//   clip time of its owner's property record; "CalculateBoneMatrices" writes bone world x bind
//   pose. props_AnimationCulling is carried, not acted on.
//
// Main thread only, like the device.
#include <cstdint>

namespace GPUInstance {

inline constexpr int kChosenGroupFloat = 12;
constexpr std::int64_t ObjectToWorldIndex(std::int64_t id) { return 2 * id; }
constexpr std::int64_t WorldToObjectIndex(std::int64_t id) { return 2 * id + 1; }

// Registers the program under its name (again: replaces it). The instance mesh engine calls it
// before loading the program.
void RegisterInstanceMeshProgram();

}  // namespace GPUInstance
