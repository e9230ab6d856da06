#pragma once
// Plays a list of sprites on the image of its object as a frame animation at FPS frames a second,
// forwards or backwards, looping or stopping at the first step. The scripts may hand it resource
// paths instead, which it loads through ResMgr and hands back when the list is replaced or the
// component goes. An index outside the list (a shorter list set while playing) wraps: past the
// end to 0, below 0 to the last frame. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Image;
}

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class ImageFrame : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<ImageFrame>& Fields();
    std::vector<std::shared_ptr<engine::Sprite>> SpriteFramesList;
    bool Foward = true;
    bool Loop = true;
    bool IsPlaying = false;
    bool AutoPlay = false;
    float FPS = 5;

    void SetSpriteList(const std::vector<std::string>& paths);
    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    void Stop();
    void Rewind();
    int FrameCount() const { return static_cast<int>(SpriteFramesList.size()); }

    int CurrentFrame() const { return mCurFrame; }
    engine::Image* ImageSource() const { return mImgSource.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step();
    void ShowFrame(int index);
    void Clear();

    engine::Weak<engine::Image> mImgSource;
    std::vector<std::string> mImgList;
    int mCurFrame = 0;
    float mDelta = 0;
};

}  // namespace Qolibs
