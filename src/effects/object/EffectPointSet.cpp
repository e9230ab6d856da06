/*
 * Keeps line renderers stretched between two ends. The transform forms of InitSet only store the
 * ends, and Update moves the lines on each frame, so a moving end is followed. The point form
 * writes the positions at once and stores no ends. The renderer list is shared by both ways and is
 * filled by CollectLines.
 */
#include "effects/object/EffectPointSet.h"

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void EffectPointSet::CollectLines() {
    // Cleared first because the point form of InitSet collects again after Start; otherwise
    // renderers would be listed twice.
    lineRenderArray.clear();
    for (engine::LineRenderer* line : gameObject()->GetComponentsInChildren<engine::LineRenderer>()) {
        lineRenderArray.emplace_back(line);
    }
}

void EffectPointSet::Start() { CollectLines(); }

void EffectPointSet::InitSet(engine::Transform* endTrans) {
    // This object's own transform becomes the start, so the line follows it as it moves.
    m_startTrans = &transform();
    m_endTrans = endTrans;
}

void EffectPointSet::InitSet(engine::Transform* startTrans, engine::Transform* endTrans) {
    m_startTrans = startTrans;
    m_endTrans = endTrans;
}

// Leaves the stored transforms alone: if both are set, the next Update overwrites points 0 and 1.
void EffectPointSet::InitSet(const engine::Vector3& startPoint, const engine::Vector3& endPoint) {
    CollectLines();
    for (const auto& weak : lineRenderArray) {
        engine::LineRenderer* line = weak.get();
        if (line == nullptr) continue;
        line->SetPositions({startPoint - transform().InverseTransformPoint(line->transform().position()),
                            endPoint - transform().position()});
    }
}

void EffectPointSet::Update() {
    if (!m_startTrans || !m_endTrans) return;
    const engine::Vector3 start = m_startTrans->position();
    const engine::Vector3 end = m_endTrans->position();
    for (const auto& weak : lineRenderArray) {
        engine::LineRenderer* line = weak.get();
        // The list holds weak references, so an entry whose renderer is gone is passed over.
        if (line == nullptr) continue;
        line->SetPosition(0, start);
        line->SetPosition(1, end);
    }
}

const engine::FieldTable<EffectPointSet>& EffectPointSet::Fields() {
    static const auto table = engine::FieldTable<EffectPointSet>()
                                  .ReferenceList("lineRenderArray", &EffectPointSet::lineRenderArray)
                                  .Reference("m_endTrans", &EffectPointSet::m_endTrans)
                                  .Reference("m_startTrans", &EffectPointSet::m_startTrans);
    return table;
}

}  // namespace Qolibs
