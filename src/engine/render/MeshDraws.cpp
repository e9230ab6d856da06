/*
 * Keeps one list of draws with the frame number it belongs to; adding and reading both go through
 * ThisFrame, which empties the list once the frame count has changed.
 */
#include "engine/render/MeshDraws.h"

#include <cassert>
#include <utility>

#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

struct Record {
    long frame = -1;
    std::vector<MeshDraw> draws;
};

std::vector<MeshDraw>& ThisFrame() {
    assert(MainThread::IsMainThread());
    static Record record;
    if (record.frame != Time::frameCount()) {
        record.frame = Time::frameCount();
        record.draws.clear();
    }
    return record.draws;
}

}  // namespace

void MeshDraws::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material, int layer) {
    ThisFrame().push_back({std::move(mesh), matrix, std::move(material), layer});
}

// The reference is to the live list, so a later DrawMesh can move its elements.
const std::vector<MeshDraw>& MeshDraws::drawn() { return ThisFrame(); }

}  // namespace engine
