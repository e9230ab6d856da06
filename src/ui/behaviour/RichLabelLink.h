#pragma once
// Reports clicks on the links of the link label on its own object: the link under the click,
// seen by the registry's UI camera, goes to the callback with the screen position, the point in
// the label's rectangle (by the event's press camera), the link's id and its text. Clicks beside
// the links, and clicks without a callback, do nothing; without a label the click is logged and
// skipped. The callback is dropped when the component goes. Main thread only.
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerClickHandler.h"

namespace Qolibs {

class RichLabelLink final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    using LinkCall = std::function<void(const engine::Vector2& screen, const engine::Vector2& local,
                                        const std::string& id, const std::string& text)>;

    void SetEventCall(LinkCall call) { mLinkEventCall = std::move(call); }
    void OnPointerClick(engine::PointerEventData& eventData) override;

    LinkCall mLinkEventCall;

protected:
    void OnDestroy() override { mLinkEventCall = nullptr; }
};

}  // namespace Qolibs
