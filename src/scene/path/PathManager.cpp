/*
 * Holds a plain way-point path and the behaviour a derived path can override. Awake registers the
 * object by name; Create collects child transforms and hands them to the virtual CreateChild,
 * which has TakePoints check them before it replaces Points. GetPathPoints reads the transforms
 * afresh on each call, so a moved way point shows at once.
 */
#include "scene/path/PathManager.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "scene/path/DrawPathManager.h"

namespace PathLibTools {

// Registration may rename the object if its name is already taken.
void PathManager::Awake() { DrawPathManager::AddPath(*gameObject()); }

std::vector<engine::Vector3> PathManager::GetPathPoints(bool useInLocal) const {
    std::vector<engine::Vector3> points;
    points.reserve(Points.size());
    for (const auto& point : Points) {
        // Skipping makes the result shorter than GetPointCount, which still counts destroyed way
        // points, so indices after a gap no longer match Points.
        if (point) points.push_back(useInLocal ? point->localPosition() : point->position());
    }
    return points;
}

int PathManager::GetPointCount() const { return static_cast<int>(Points.size()); }

int PathManager::GetPointIndex(int point) const { return point; }

engine::Transform* PathManager::GetPoint(int index) const {
    // The range is tested on the signed index, before the cast would turn a negative one into a
    // huge value.
    return index >= 0 && index < static_cast<int>(Points.size()) ? Points[static_cast<std::size_t>(index)].get() : nullptr;
}

std::vector<engine::Vector3> PathManager::RepCanvasPoints(const std::vector<engine::Vector3>& scenePoints) const {
    std::vector<engine::Vector3> points;
    points.reserve(scenePoints.size());
    for (const engine::Vector3& point : scenePoints) points.push_back(point * 100);
    return points;
}

void PathManager::Create(engine::Transform* parent) {
    const engine::Transform& from = parent != nullptr ? *parent : transform();
    std::vector<engine::Transform*> children;
    for (int i = 0; i < from.childCount(); ++i) children.push_back(from.GetChild(i));
    // The virtual call lets a derived path build its own data from the same children; they keep
    // their parent.
    CreateChild(children, false);
}

bool PathManager::TakePoints(const std::vector<engine::Transform*>& transforms, bool makeChildren) {
    // Checked before any re-parenting, so a refused list leaves the hierarchy as it was.
    if (transforms.size() < 2) {
        engine::Debug::Log("节点少于2个 无法创建");
        return false;
    }
    if (makeChildren) {
        for (engine::Transform* point : transforms) point->SetParent(&transform(), true);
    }
    return true;
}

void PathManager::CreateChild(const std::vector<engine::Transform*>& transforms, bool makeChildren) {
    if (!TakePoints(transforms, makeChildren)) return;
    // Raw pointers are stored as weak handles: the path does not own its way points.
    Points.assign(transforms.begin(), transforms.end());
}

const engine::FieldTable<PathManager>& PathManager::Fields() {
    // Built once, on the first call, and shared by reference afterwards.
    static const auto table = engine::FieldTable<PathManager>()
                                  .ReferenceList("Points", &PathManager::Points)
                                  .Value("SpecColor", &PathManager::SpecColor)
                                  .Value("SpecSize", &PathManager::SpecSize)
                                  .Value("DefColor", &PathManager::DefColor)
                                  .Value("DefRadius", &PathManager::DefRadius)
                                  .Value("DrawCurved", &PathManager::DrawCurved)
                                  .Value("DrawDirection", &PathManager::DrawDirection);
    return table;
}

}  // namespace PathLibTools
