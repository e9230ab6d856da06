#pragma once
// Short messages over the interface, in three styles: a single toast that replaces the previous
// one (Show), a flying toast of which only the newest stays (Show2) and a stack of toasts that
// fade out one by one (Show3). Toasts are made from object templates through the scene-object
// pool, placed under "[UI_ROOT]/MSG", and always go back to the pool of the template they came
// from. Every animation runs on unscaled time except the stacked toast's fade. A missing
// container, an empty pool or a template without its parts logs and shows nothing.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "ui/toast/MessageItem.h"

namespace Qolibs {

class MessageUtil {
public:
    static inline int mFlyHeight = 86;
    static inline engine::Vector2 mStartPos{0, 30};
    static inline engine::Weak<engine::Transform> mContent;
    static inline engine::Weak<MessageItem> cusMessageItem;
    static inline std::vector<engine::Weak<engine::GameObject>> mFlyItemList;
    static inline std::string mItemName1 = "arts/prefabs/ui/compent/MessageItem.prefab";
    static inline std::string mItemName2 = "arts/prefabs/ui/compent/MessageItem2.prefab";
    static inline std::string mItemName3 = "arts/prefabs/ui/compent/MessageItem3.prefab";
    static inline std::string mHeroMsgPath = "arts/prefabs/ui/compent/HeroMessage.prefab";
    static inline std::vector<engine::Weak<MessageItem>> msg3List;
    // Kept for the scripts; the toasts' own fades do not use it.
    static inline std::shared_ptr<engine::Tween> tweenAlpha;

    static void Show(const std::string& text, bool hero = false);
    static void Show2(const std::string& text, float holdSeconds = 0);
    static void Show3(const std::string& text);
    // The stacked toasts, oldest first, at y (n − i) × 60 − 40.
    static void UpdateMsg3Pos();
    // Fades a stacked toast out after 2 s, over 2 s of scaled time.
    static void TweenAlpha(MessageItem* item);

    // Forgets the container and every toast (tests start from nothing).
    static void ResetAll();

private:
    enum class Style { Single, Flying, Stacked };
    // A toast from the pool, placed in the container; nullptr (logged) when none can be shown.
    static MessageItem* Take(const std::string& path, Style style);
    static engine::Transform* Container();
    static void Recover(MessageItem* item);
    static void TweenEnter(MessageItem* item);
    static void shutDownItem(MessageItem* item);
    static void FlyItem(MessageItem* item, float holdSeconds);
    static void OnRemoveItem(MessageItem* item);
    static void OnRevokeItem(MessageItem* item);
};

}  // namespace Qolibs
