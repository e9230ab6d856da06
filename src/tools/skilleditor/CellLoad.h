#pragma once
// Loads one list cell from its template through the resource manager and puts it under a
// parent, keeping its local placement; nullptr (and the instance destroyed) when the template
// yields no such cell. For the list panels' sources only.
#include <string>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/ResMgr.h"

namespace SkillEditor {

template <class Cell>
Cell* LoadCell(const std::string& path, engine::Transform* parent) {
    engine::GameObject* instance = Qolibs::ResMgr::Ins()->LoadGO(path);
    if (instance == nullptr) return nullptr;
    Cell* cell = instance->GetComponent<Cell>();
    if (cell == nullptr) {
        engine::Debug::LogError(std::string("skill editor: ").append(path).append(" holds no cell"));
        engine::Object::Destroy(instance);
        return nullptr;
    }
    instance->transform().SetParent(parent, false);
    return cell;
}

}  // namespace SkillEditor
