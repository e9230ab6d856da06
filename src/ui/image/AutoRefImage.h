#pragma once
// An image that takes its sprite by resource key through ResMgr and hands the key back when the
// key changes or the image goes, so the cache can release the sprite after its delay; with the
// rest of what key-loaded images share (KeyedImage). Main thread only.
#include <string>

#include "engine/ui/Image.h"
#include "ui/image/KeyedImage.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class AutoRefImage : public KeyedImage<engine::Image> {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<AutoRefImage>& Fields();
    // The same key does nothing; "" hands the key back and clears; a key that does not load keeps
    // the sprite and sets Width and Height to -1.
    void SetImg(const std::string& key, bool native = true) override;
    void SetImgType(Type type) { SetType(type); }

    // Pixel size of the sprite of the last key requested; -1 when it did not load.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

protected:
    void OnDestroy() override;

private:
    int mWidth = -1;
    int mHeight = -1;
};

}  // namespace Qolibs
