/*
 * Keeps the current colour and the drawn lines in one process-wide record that the static methods
 * share.
 */
#include "engine/render/Gizmos.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

struct Record {
    Color color;
    std::vector<GizmoLine> lines;
};

// Built on first use; the main-thread assert covers every Gizmos method, since each reaches the
// record through here.
Record& record() {
    assert(MainThread::IsMainThread());
    static Record r;
    return r;
}

}  // namespace

Color Gizmos::color() { return record().color; }
void Gizmos::SetColor(const Color& color) { record().color = color; }
void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { record().lines.push_back({from, to, record().color}); }
const std::vector<GizmoLine>& Gizmos::lines() { return record().lines; }

void Gizmos::Clear() {
    record().lines.clear();
    record().color = Color{};
}

}  // namespace engine
