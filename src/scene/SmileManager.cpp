#include "scene/SmileManager.h"

#include <algorithm>

#include "core/log/Debuger.h"
#include "engine/tween/Tweens.h"

namespace Qolibs {
namespace {

template <class Match>
SimleData FirstOrEmpty(const std::vector<SimleData>& list, Match match) {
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
        framed.simleDataFrameArray.insert(framed.simleDataFrameArray.begin(), current);
        framed.simleDataFrameArray.push_back(current);
    }
    Play(framed);
}

void SmileManager::Play(const SimleData& data) {
    if (data.simleDataFrameArray.empty()) {
        Debuger::Warning(kNoFrames);
        return;
    }
    myVal = 0;
    const auto frames = data.simleDataFrameArray;
    const int last = static_cast<int>(frames.size()) - 1;
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tweens::To(
        [progress] { return *progress; },
        [this, progress, frames, last](const float& x) {
            *progress = x;
            const int k = std::clamp(static_cast<int>(x), 0, last);
            myVal = k;
            if (auto* controller = smileController.get()) {
                controller->EyeIndex = frames[k].eyeId;
                controller->MouthIndex = frames[k].mouthId;
                controller->BlushIndex = frames[k].blushId;
            }
        },
        static_cast<float>(last), data.durtionTime, this);
    tween->SetEase(engine::Ease::Linear);
    changeTweener = tween;
}

}  // namespace Qolibs
