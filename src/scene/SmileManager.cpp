/*
 * Plays a smile as a timed run of frames, each holding an eye, mouth and blush index. A smile is
 * looked up by name or id, or passed in directly, and ends in Play, which tweens a position along
 * the frame list. Each tween step writes the frame's indices into the SmileController, whose own
 * Update later moves the textures. The codecs at the top give the smile list its stored form.
 */
#include "scene/SmileManager.h"

#include "engine/assets/FieldTable.h"
#include "scene/RecordCodec.h"

#include <algorithm>

#include "core/log/Debuger.h"
#include "engine/tween/Tweens.h"

// Both codecs must stand before Fields, which uses them, and this one before the codec for
// SimleData, whose frame array is coded through it. The keys are the stored names, so renaming one
// makes existing data fall back to the member's default.
template <>
struct engine::FieldCodec<Qolibs::SimleDataFrame> {
    static const Qolibs::RecordCodec<Qolibs::SimleDataFrame>& Form() {
        using F = Qolibs::SimleDataFrame;
        static const auto form = Qolibs::RecordCodec<F>()
                                     .Member("eyeId", &F::eyeId)
                                     .Member("mouthId", &F::mouthId)
                                     .Member("blushId", &F::blushId);
        return form;
    }
    static nlohmann::json Write(const Qolibs::SimleDataFrame& frame) { return Form().Write(frame); }
    static std::optional<Qolibs::SimleDataFrame> Read(const nlohmann::json& j) { return Form().Read(j); }
};

template <>
struct engine::FieldCodec<Qolibs::SimleData> {
    static const Qolibs::RecordCodec<Qolibs::SimleData>& Form() {
        using D = Qolibs::SimleData;
        static const auto form = Qolibs::RecordCodec<D>()
                                     .Member("simleName", &D::simleName)
                                     .Member("simleID", &D::simleID)
                                     .Member("simleDataFrameArray", &D::simleDataFrameArray)
                                     .Member("allTime", &D::allTime)
                                     .Member("durtionTime", &D::durtionTime);
        return form;
    }
    static nlohmann::json Write(const Qolibs::SimleData& data) { return Form().Write(data); }
    static std::optional<Qolibs::SimleData> Read(const nlohmann::json& j) { return Form().Read(j); }
};

namespace Qolibs {
namespace {

template <class Match>
SimleData FirstOrEmpty(const std::vector<SimleData>& list, Match match) {
    // The first match wins when a name or id occurs twice. No match gives a default record, and
    // Play refuses a record without frames.
    const auto found = std::find_if(list.begin(), list.end(), match);
    return found == list.end() ? SimleData{} : *found;
}

}  // namespace

void SmileManager::SimlePlayByName(const std::string& name) {
    Play(FirstOrEmpty(SimleDataList, [&name](const SimleData& d) { return d.simleName == name; }));
}

void SmileManager::SimlePlayById(int nameId) {
    Play(FirstOrEmpty(SimleDataList, [nameId](const SimleData& d) { return d.simleID == nameId; }));
}

void SmileManager::playWithSimleDataFromCurrent(const SimleData& getData) {
    SimleData framed = getData;
    if (auto* controller = smileController.get()) {
        const SimleDataFrame current{controller->EyeIndex, controller->MouthIndex, controller->BlushIndex};
        // The face's current indices go at both ends, so it starts from and returns to how it was.
        // Frames A and B become current, A, B, current, and durtionTime is unchanged, so it is
        // spread over the longer list.
        framed.simleDataFrameArray.insert(framed.simleDataFrameArray.begin(), current);
        framed.simleDataFrameArray.push_back(current);
    }
    Play(framed);
}

void SmileManager::Play(const SimleData& data) {
    // An empty list would make the last index -1 and leave no frame to read.
    if (data.simleDataFrameArray.empty()) {
        Debuger::Warning(kNoFrames);
        return;
    }
    myVal = 0;
    // The tween's callbacks run after this call returns, when the caller's record may be gone, so
    // they hold their own copy.
    const auto frames = data.simleDataFrameArray;
    const int last = static_cast<int>(frames.size()) - 1;
    // Shared by the getter and setter, and kept alive by them.
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tweens::To(
        [progress] { return *progress; },
        [this, progress, frames, last](const float& x) {
            *progress = x;
            // The cut towards zero holds a frame until the next whole number. With four frames and
            // durtionTime 3, frames 0, 1 and 2 last a second each, and frame 3 appears only as the
            // tween reaches its end.
            const int k = std::clamp(static_cast<int>(x), 0, last);
            myVal = k;
            if (auto* controller = smileController.get()) {
                controller->EyeIndex = frames[k].eyeId;
                controller->MouthIndex = frames[k].mouthId;
                controller->BlushIndex = frames[k].blushId;
            }
        },
        static_cast<float>(last), data.durtionTime, this);
    // A linear pace gives the frames before the last equal time.
    tween->SetEase(engine::Ease::Linear);
    changeTweener = tween;
}

const engine::FieldTable<SmileManager>& SmileManager::Fields() {
    static const auto table = engine::FieldTable<SmileManager>()
                                  .Reference("smileController", &SmileManager::smileController)
                                  .Value("SimleDataList", &SmileManager::SimleDataList)
                                  .Loaded(&SmileManager::TakeOwnController);
    return table;
}

void SmileManager::TakeOwnController() {
    // A controller that is already referenced is kept, and only an empty reference is filled from
    // the same object.
    if (!smileController) smileController = gameObject()->GetComponent<SmileController>();
}

}  // namespace Qolibs
