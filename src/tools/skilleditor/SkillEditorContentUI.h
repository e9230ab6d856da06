#pragma once
// The base of the three content panels the main panel switches between: each shows, saves and
// clears the selected skill in its own way; the base versions do nothing. Main thread only.
#include <cstdint>

#include "engine/scene/MonoBehaviour.h"

namespace SkillEditor {

class SkillEditorContentUI : public engine::MonoBehaviour {
public:
    virtual void SetupSkillId(std::int32_t) {}
    virtual void SaveSkillId() {}
    virtual void RemoveSkillId() {}
};

}  // namespace SkillEditor
