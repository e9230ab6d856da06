/*
 * Collects the cell's parts and turns button clicks into the virtual UseBtnClick. A subclass that
 * overrides Awake has to call this one, or its texts, background and clicks stay unconnected.
 */
#include "tools/skilleditor/SkillEditorListCell.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/skilleditor/CellParts.h"

namespace SkillEditor {

void SkillEditorListCell::Awake() {
    mRootRtrans = gameObject()->GetComponent<engine::RectTransform>();
    mTxtId = ChildText(transform(), "IDText");
    mImg = gameObject()->GetComponent<engine::Image>();
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
        // The listener holds the cell weakly, so a click after its destruction does nothing.
        button->onClick().AddListener([self = engine::Weak<SkillEditorListCell>(this)] {
            if (SkillEditorListCell* cell = self.get()) cell->UseBtnClick();
        });
    }
}

// Both marks go through the virtual NormalColor, so a subclass can adjust them, as
// SkillEditorIDCell does with the alpha.
void SkillEditorListCell::SingleColor() { NormalColor({0, 0.8235294f, 1, 1}); }

void SkillEditorListCell::DoubleColor() { NormalColor({1, 0.9019608f, 0, 1}); }

void SkillEditorListCell::ShowId(const std::string& text) {
    if (engine::Text* shown = mTxtId.get()) shown->SetText(text);
}

}  // namespace SkillEditor
