#pragma once
// One cell of the id lists: a kind and an id, an id text and a name text, and a background whose
// colours always have alpha 0.4. At creation it takes its own rectangle, image and button and
// the texts of its children "IDText" and "NameText"; a click reports kind and id. Main thread only.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

class SkillEditorIDCell : public engine::MonoBehaviour {
public:
    using UseCall = std::function<void(int, int)>;

    int CellType = 0;
    int CellId = -1;

    void SetID(int type, int idVal, const std::string& modelId);
    void SetTitle(const std::string& title);
    void UseBtnClick();
    void SetUseCall(UseCall call) { mStatusCall = std::move(call); }
    void SingleColor();
    void DoubleColor();
    // Keeps red, green and blue; the alpha is 0.4.
    void NormalColor(const engine::Color& c);

    engine::Text* IdText() const { return mTxtId.get(); }
    engine::Text* NameText() const { return mTxtName.get(); }
    engine::Image* Background() const { return mImg.get(); }

    void Awake() override;

private:
    engine::Weak<engine::RectTransform> mRootRtrans;
    engine::Weak<engine::Text> mTxtId;
    engine::Weak<engine::Text> mTxtName;
    engine::Weak<engine::Image> mImg;
    UseCall mStatusCall;
};

}  // namespace SkillEditor
