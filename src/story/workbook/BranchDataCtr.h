#pragma once
// The authoring scene's holder of a branch tree and a paragraph list, for inspecting them.
// Made by the section's LoadInHierarchy, not by content. Main thread only.
#include <memory>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "story/workbook/BranchData.h"

namespace EStory {

class BranchDataCtr final : public engine::MonoBehaviour {
public:
    std::shared_ptr<EStory::BranchData> BranchData;
    std::vector<DialogModelPtr> AllDialogModels;
};

}  // namespace EStory
