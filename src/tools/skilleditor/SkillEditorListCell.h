#pragma once
// What the two list cells share: at creation each takes its own rectangle and background image,
// the text of its child "IDText", and reports each click of its own button to UseBtnClick; the
// single and double selection marks are colours it gives through NormalColor. Parts are held
// weakly. Main thread only.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

class SkillEditorListCell : public engine::MonoBehaviour {
public:
    void SingleColor();
    void DoubleColor();
    virtual void NormalColor(const engine::Color& c) = 0;
    virtual void UseBtnClick() = 0;

    engine::Text* IdText() const { return mTxtId.get(); }
    engine::Image* Background() const { return mImg.get(); }

    void Awake() override;

protected:
    void ShowId(const std::string& text);

    engine::Weak<engine::RectTransform> mRootRtrans;
    engine::Weak<engine::Text> mTxtId;
    engine::Weak<engine::Image> mImg;
};

}  // namespace SkillEditor
