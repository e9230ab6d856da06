// Any text as a scene's "navMesh" member: the build either gives a mesh or refuses with no mesh
// left, and a mesh answers queries between points of its bounds without harm. Recast's cost is
// bounded by the build's own limits, so no input may take the fuzzer's time-out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzScratch.h"
#include "engine/nav/NavMesh.h"

namespace {

using qo_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const bool built = engine::NavMesh::BuildFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(built == engine::NavMesh::HasMesh());
    if (built) {
        engine::NavMeshHit hit;
        engine::NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, engine::NavMesh::kAllAreas);
        engine::NavMeshPath path;
        engine::NavMesh::CalculatePath({0, 0, 0}, {4, 0, 4}, engine::NavMesh::kAllAreas, path);
        engine::NavMesh::Raycast({0, 0, 0}, {4, 0, 4}, hit, engine::NavMesh::kAllAreas);
    }
    engine::NavMesh::Clear();
    return 0;
}
