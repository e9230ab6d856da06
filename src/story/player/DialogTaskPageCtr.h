#pragma once
// The authoring scene's holder of the section being edited: the section file's root record and
// the track being edited. The section player's authoring load reads the section from here.
// Main thread only.
#include <memory>

#include "engine/scene/MonoBehaviour.h"
#include "story/data/EStoryDialogPageDataSO.h"

namespace EStory {

class DialogTaskPageCtr final : public engine::MonoBehaviour {
public:
    std::shared_ptr<EStoryDialogPageDataSO> DataSO;
    TrackPtr currentTrackData;

    DialogPagePtr DataSO_CDialogPage() const { return DataSO ? DataSO->CDialogPage : nullptr; }
    DialogPagePtr GetSO_Runtime() const { return DataSO_CDialogPage(); }
    // Appends a paragraph with construction defaults and the settings' default length, making
    // the section's list when it is absent; none, with a logged error, without a section.
    DialogModelPtr AddEmptyDialogModel();
};

}  // namespace EStory
