#pragma once
// The authoring scene's holder of the paragraph being edited. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "story/data/EStoryDialogModel.h"

namespace EStory {

class DialogModelCtr final : public engine::MonoBehaviour {
public:
    DialogModelPtr dialogModel;
};

}  // namespace EStory
