#pragma once
// The authoring scene's holder of the story settings asset. The latest one created or enabled
// is `Ins`, the one every editing operation asks for the settings; destroying it clears `Ins`.
// Placed by content with "DataSO" naming the asset by path. Main thread only.
#include <memory>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "story/edit/EStoryDataSettingSO.h"

namespace engine {
template <class>
class FieldTable;
}

namespace EStory {

class EStoryEditorSetting final : public engine::MonoBehaviour {
public:
    static EStoryEditorSetting* Ins;

    std::shared_ptr<EStoryDataSettingSO> DataSO;

    static const engine::FieldTable<EStoryEditorSetting>& Fields();
    // The settings of `Ins`; nullptr, with a logged error, when there are none.
    static EStoryDataSettingSO* Settings();

    // The index of the first equal element; 0, like the first element, when none is equal.
    template <class T>
    static int IndexOf(const std::vector<T>& tArray, const T& tValue) {
        for (std::size_t i = 0; i < tArray.size(); ++i) {
            if (tArray[i] == tValue) return static_cast<int>(i);
        }
        return 0;
    }
    void PrintSelf() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace EStory
