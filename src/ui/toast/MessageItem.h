#pragma once
// The component on every toast template: the touch area (whose object carries the close button),
// the message text, the background, and the toast's running animation. A toast remembers the
// template path it was taken from, so that it always goes back to that pool. In a template its
// three parts are references into the toast's tree. Main thread only.
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class MessageItem final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Image> ImgToucher;
    engine::Weak<engine::Text> text;
    engine::Weak<engine::Image> image;
    float firstFlyPosY = 0;
    float lastFlyPosY = 0;
    // The running animation, or none.
    std::shared_ptr<engine::Tween> sequence;
    engine::Weak<engine::CanvasGroup> mCanvasGroup;
    engine::Weak<engine::RectTransform> mRect;

    // The pool key this toast came from and returns to.
    std::string mTemplatePath;
    // The close-on-click listener on the touch area's button, replaced at every showing.
    engine::UIEvent<>::Token mCloseListener = 0;

    engine::CanvasGroup* canvasGroup();
    engine::RectTransform* rect();
    // The anchored position with z 0.
    engine::Vector3 position();

    // Kills and forgets the running animation.
    void KillSequence();

    static const engine::FieldTable<MessageItem>& Fields();
};

}  // namespace Qolibs
