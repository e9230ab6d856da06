/*
 * Hooks a listener onto the toggle that picks one of two image keys at each change; registering
 * does not itself set an image.
 */
#include "ui/behaviour/TotggleUtil.h"

#include "engine/scene/Weak.h"
#include "engine/ui/Toggle.h"
#include "ui/image/AutoRefImage.h"

namespace Qolibs {

void TotggleUtil::ReOnValueChange(engine::Toggle* toggle, const std::string& selectedKey,
                                  const std::string& unselectedKey, bool nativeSize) {
    if (toggle == nullptr) return;
    toggle->onValueChanged().AddListener(
        [toggle = engine::Weak<engine::Toggle>(toggle), selectedKey, unselectedKey, nativeSize](bool on) {
            auto* image = toggle ? dynamic_cast<AutoRefImage*>(toggle->targetGraphic()) : nullptr;
            if (image != nullptr) image->SetImg(on ? selectedKey : unselectedKey, nativeSize);
        });
}

}  // namespace Qolibs
