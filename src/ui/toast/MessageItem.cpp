#include "ui/toast/MessageItem.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentFactory.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {
template <class T>
T* Below(engine::Transform& root, const std::string& path) {
    engine::Transform* found = path.empty() ? &root : root.Find(path);
    if (found == nullptr) {
        engine::Debug::LogWarning(root.gameObject()->name() + ": no toast part " + path);
        return nullptr;
    }
    return found->gameObject()->GetComponent<T>();
}
}  // namespace

engine::CanvasGroup* MessageItem::canvasGroup() {
    if (!mCanvasGroup) mCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    return mCanvasGroup.get();
}

engine::RectTransform* MessageItem::rect() {
    if (!mRect) mRect = gameObject()->GetComponent<engine::RectTransform>();
    return mRect.get();
}

engine::Vector3 MessageItem::position() {
    engine::RectTransform* own = rect();
    if (own == nullptr) return {};
    return {own->anchoredPosition().x, own->anchoredPosition().y, 0};
}

void MessageItem::KillSequence() {
    if (sequence && sequence->IsActive()) sequence->Kill();
    sequence.reset();
}

void MessageItem::Awake() {
    if (mHasToucherPath) ImgToucher = Below<engine::Image>(transform(), mToucherPath);
    if (mHasTextPath) text = Below<engine::Text>(transform(), mTextPath);
    if (mHasImagePath) image = Below<engine::Image>(transform(), mImagePath);
}

void MessageItem::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register("MessageItem", [](engine::GameObject& target, const nlohmann::json& fields) {
        auto* item = target.AddComponent<MessageItem>();
        if (item == nullptr) return;
        const auto path = [&fields](const char* key, std::string& out, bool& has) {
            if (const auto found = fields.find(key); found != fields.end() && found->is_string()) {
                out = found->get<std::string>();
                has = true;
            }
        };
        path("ImgToucher", item->mToucherPath, item->mHasToucherPath);
        path("text", item->mTextPath, item->mHasTextPath);
        path("image", item->mImagePath, item->mHasImagePath);
        item->firstFlyPosY = fields.value("firstFlyPosY", 0.0f);
        item->lastFlyPosY = fields.value("lastFlyPosY", 0.0f);
    });
}

}  // namespace Qolibs
