#pragma once
// Plays named expression sequences on a SmileController: a linear float tween over the sequence's
// duration picks the frame whose eye, mouth and blush cells the controller shows. A new play does
// not stop a tween still running from an earlier one; the later-made one's writes come last each
// frame while both run. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "scene/SmileController.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

struct SimleDataFrame {
    int eyeId = 0;
    int mouthId = 0;
    int blushId = 0;
};

struct SimleData {
    std::string simleName;
    int simleID = 0;
    std::vector<SimleDataFrame> simleDataFrameArray;
    float allTime = 0;
    float durtionTime = 0;
};

class SmileManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kNoFrames = "  simledata is null !!! ";

    engine::Weak<SmileController> smileController;
    std::vector<SimleData> SimleDataList;
    std::shared_ptr<engine::Tween> changeTweener;
    int myVal = 0;

    // A template that names no face controller takes the one on the same object.
    static const engine::FieldTable<SmileManager>& Fields();

    void SimlePlayByName(const std::string& name);
    void SimlePlayById(int nameId);
    // Plays the record framed by the controller's current expression, before and after.
    void playWithSimleDataFromCurrent(const SimleData& getData);

private:
    void TakeOwnController();
    void Play(const SimleData& data);
};

}  // namespace Qolibs
