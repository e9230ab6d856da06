#pragma once
// Tips on keywords: for each registered pair (keyword, tip text) a copy of the tip template is
// placed above every occurrence of the keyword in the label, 100 units up, horizontally at the
// middle of the characters the keyword starts and the tip text's length spans. Every
// occurrence is announced through CreateEvent (keyword, tip text, index); the component's own
// tip maker is its first listener, and scripts may add theirs or remove it. RepTips moves each
// keyword's search on by itself, so a listener set without the tip maker still ends. The canvas
// scale comes from "GameLaunch"/"[UI_ROOT]"; without it the scale is 1 (with a warning).
// Indices are UTF-16 units. A listener that removes the component ends RepTips. Main thread only.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

using CreateTextObjectDelegate = engine::UIEvent<std::string, std::string, int>;

class TextToolsComponent final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<TextToolsComponent>& Fields();
    static constexpr float TipHeight = 100;

    engine::Weak<engine::Text> DefText;
    engine::Weak<engine::GameObject> TipsText;
    std::vector<std::pair<std::string, std::string>> repDic;  // in the order registered
    std::vector<std::pair<std::string, int>> lastIndexDic;
    CreateTextObjectDelegate CreateEvent;
    std::vector<engine::Weak<engine::GameObject>> createObjects;
    engine::Weak<engine::Canvas> canvas;

    void AddRepData(const std::string& keyword, const std::string& tip);
    void RepTips();
    void ClearRepData();
    void ClearLastIndex() { lastIndexDic.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The index of the next occurrence of the keyword from its search position; -1 when none.
    int NextOccurrence(const std::string& keyword) const;
    int& LastIndex(const std::string& keyword);
    void MakeTip(const std::string& keyword, const std::string& tip, int start);
    engine::Vector3 PlaceOfCharacter(int index);
    void CreateTip(const engine::Vector3& place, const std::string& tip);
    void DestroyTips();

    CreateTextObjectDelegate::Token mTipMaker = 0;
};

}  // namespace Qolibs
