#pragma once
// One cell of the model list: a model id shown in its child "IDText" and a background that keeps
// the alpha of the colour given. At creation it takes its own rectangle, image and button; a
// click reports the id. Main thread only.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

class SkillEditorSelHeroCell : public engine::MonoBehaviour {
public:
    using UseCall = std::function<void(const std::string&)>;

    std::string m_id;

    void SetTxt(const std::string& txt);
    void UseBtnClick();
    void SetUseCall(UseCall call) { mStatusCall = std::move(call); }
    void SingleColor();
    void DoubleColor();
    void NormalColor(const engine::Color& c);

    engine::Text* IdText() const { return mTxtId.get(); }
    engine::Image* Background() const { return mImg.get(); }

    void Awake() override;

private:
    engine::Weak<engine::RectTransform> mRootRtrans;
    engine::Weak<engine::Text> mTxtId;
    engine::Weak<engine::Image> mImg;
    UseCall mStatusCall;
};

}  // namespace SkillEditor
