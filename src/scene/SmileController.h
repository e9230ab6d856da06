#pragma once
// Turns a character's eye, mouth and blush cell indices into texture scales and offsets on its
// face materials (those with "_EyeTex"), when an index changes, compared once a frame; it can
// also feed the head's orientation to the face shader. The face material instances its own
// collection made are destroyed with it, each once; shared ones it lists stay. Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "scene/MaterialInstances.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class SmileController : public engine::MonoBehaviour {
public:
    std::vector<engine::MaterialPtr> FaceMaterialList;
    int EyeIndex = 0;
    engine::Vector2 EyeColumnRow{4, 8};
    int LastEyeIndex = -1;
    int MouthIndex = 0;
    engine::Vector2 MouthColumnRow{4, 4};
    int LastMouthIndex = -1;
    int BlushIndex = 0;
    engine::Vector2 BlushColumnRow{2, 4};
    int LastBlushIndex = -1;
    bool isFaceRembrandtLight = false;

    static const engine::FieldTable<SmileController>& Fields();
    engine::Weak<engine::GameObject> HeadObject;
    // Face updates run only while this is 1 or less.
    int SetRandomVal = 1;

    void findFaceMats();
    void findFaceSharedMats();
    // A random value from 1 up to but not including maxVal; 1 when that range is empty.
    void SetRandmonShowVal(int maxVal);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Part { Eye, Mouth, Blush };
    void ApplyCell(Part part, int index);
    void FeedHead();
    void Collect(const std::vector<engine::MaterialPtr>& materials, bool owned);

    MaterialInstances mOwned;
};

}  // namespace Qolibs
