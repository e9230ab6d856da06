/*
 * Swaps sprites by key: SetImg loads the new one first and gives up the held key only once that
 * has worked, and OnDestroy gives up the last one.
 */
#include "ui/image/AutoRefImage.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

void AutoRefImage::SetImg(const std::string& key, bool native) {
    if (key == mImgKey) return;
    if (key.empty()) {
        ReleaseKey();
        SetSprite(nullptr);
        return;
    }
    std::shared_ptr<engine::Sprite> sprite = ResMgr::Ins()->LoadSprite(key);
    // mImgKey stays as it was, so asking for the failed key again makes another attempt to load
    // it.
    if (!engine::IsAlive(sprite)) {
        mWidth = -1;
        mHeight = -1;
        return;
    }
    ReleaseKey();
    mImgKey = key;
    // The size is read before the move below, which empties sprite; fractions are cut off.
    mWidth = static_cast<int>(sprite->rect().width);
    mHeight = static_cast<int>(sprite->rect().height);
    SetSprite(std::move(sprite));
    mNative = native;
    if (native) SetNativeSize();
}

void AutoRefImage::OnDestroy() {
    ReleaseKey();
    DropLanguage();
    KeyedImage::OnDestroy();
}

const engine::FieldTable<AutoRefImage>& AutoRefImage::Fields() {
    static const auto table = engine::FieldTable<AutoRefImage>()
                                  .Include(engine::Image::Fields())
                                  .Property(
                                      "mNative", [](const AutoRefImage& image) { return image.mNative; },
                                      [](AutoRefImage& image, bool native) { image.mNative = native; });
    return table;
}

}  // namespace Qolibs
