/*
 * Steps through SpriteFramesList on one image. Update gathers time and calls Step when a frame is
 * due, Step moves mCurFrame, and ShowFrame puts that sprite on the image found in Awake.
 * SetSpriteList fills the list from paths and remembers them in mImgList so that Clear can hand
 * them back.
 */
#include "ui/image/ImageFrame.h"

#include "core/log/Debuger.h"
#include "engine/assets/FieldTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/ResMgr.h"
#include "ui/image/AutoRefImage.h"

namespace Qolibs {

void ImageFrame::Awake() {
    // A key-loaded image draws the frames when there is one; any other image otherwise.
    engine::Image* source = gameObject()->GetComponent<AutoRefImage>();
    if (source == nullptr) source = gameObject()->GetComponent<engine::Image>();
    mImgSource = source;
    if (source == nullptr) Debuger::Warning("ImageFrame: no image on " + gameObject()->name());
}

void ImageFrame::Start() {
    if (AutoPlay)
        Play();
    else
        IsPlaying = false;
}

void ImageFrame::Update() {
    if (!IsPlaying || SpriteFramesList.empty()) return;
    mDelta += engine::Time::deltaTime();
    // At FPS 5 a step is due after more than 0.2 s. Step sets mDelta to 0 and drops the surplus,
    // so one Update moves at most one frame, however long it took.
    if (mDelta > 1 / FPS) Step();
}

void ImageFrame::Step() {
    mCurFrame += Foward ? 1 : -1;
    mDelta = 0;
    if (!Loop) {
        IsPlaying = false;
        return;
    }
    // With three frames, going forward from 2 gives 3 and wraps to 0; going back from 0 gives -1
    // and wraps to 2. Update has already ruled out an empty list.
    if (mCurFrame >= FrameCount()) mCurFrame = 0;
    if (mCurFrame < 0) mCurFrame = FrameCount() - 1;
    ShowFrame(mCurFrame);
}

void ImageFrame::ShowFrame(int index) {
    engine::Image* image = mImgSource.get();
    if (image == nullptr) return;
    const bool inList = index >= 0 && index < FrameCount();
    image->SetSprite(inList ? SpriteFramesList[static_cast<std::size_t>(index)] : nullptr);
    image->SetNativeSize();
}

void ImageFrame::Play() {
    Foward = true;
    IsPlaying = true;
}

void ImageFrame::PlayReverse() {
    Foward = false;
    IsPlaying = true;
}

void ImageFrame::Stop() {
    mCurFrame = 0;
    IsPlaying = false;
    if (!SpriteFramesList.empty()) ShowFrame(0);
}

void ImageFrame::Rewind() {
    mCurFrame = 0;
    Play();
    if (!SpriteFramesList.empty()) ShowFrame(0);
}

void ImageFrame::SetSpriteList(const std::vector<std::string>& paths) {
    Clear();
    mImgList = paths;
    SpriteFramesList.assign(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::shared_ptr<engine::Sprite> sprite = ResMgr::Ins()->LoadSprite(paths[i]);
        // A sprite that does not load leaves a null slot, so frame numbers still match the paths.
        if (!engine::IsAlive(sprite)) continue;
        SpriteFramesList[i] = std::move(sprite);
        if (i == 0) ShowFrame(0);
    }
    // Set after Clear, which turns it off. Start is what acts on it, so a list set later on a
    // stopped animation needs Play.
    AutoPlay = true;
}

void ImageFrame::Clear() {
    AutoPlay = false;
    if (engine::Image* image = mImgSource.get()) image->SetSprite(nullptr);
    SpriteFramesList.clear();
    for (const std::string& path : mImgList) {
        if (!path.empty()) ResMgr::Ins()->UnLoad(path);
    }
    mImgList.clear();
}

void ImageFrame::OnDestroy() { Clear(); }

const engine::FieldTable<ImageFrame>& ImageFrame::Fields() {
    static const auto table = engine::FieldTable<ImageFrame>()
                                  .Value("Foward", &ImageFrame::Foward)
                                  .Value("Loop", &ImageFrame::Loop)
                                  .Value("AutoPlay", &ImageFrame::AutoPlay)
                                  .Value("FPS", &ImageFrame::FPS);
    return table;
}

}  // namespace Qolibs
