#pragma once
// The scene's own shader values (darkening colour, lightmap power, water light, a second light),
// written as globals from its fields at start, whenever it is enabled and when AllSet is called;
// vectors go out with w = 0. The ids of the seven properties are looked up once (SenceShaderKey)
// and reused. Main thread only.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

// The property ids of the scene's values, each of the property of its own name with a leading
// underscore; filled on first use, then any thread.
struct SenceShaderKey {
    static const SenceShaderKey& Ids();
    int GlobalDark = -1;
    int LightmapPowForMobile = -1;
    int GlobalWaterLightDir = -1;
    int GlobalSecendLightDirct = -1;
    int GlobalSecendLightColor = -1;
    int GlobalSecendLightRange = -1;
    int GlobalSecendLightPower = -1;
};

class SenceShaderKeyManager final : public engine::MonoBehaviour {
public:
    engine::Color GlobalDark{0.5f, 0.5f, 0.5f, 1};
    float LightmapPowForMobile = 0;
    engine::Vector3 GlobalWaterLightDir{0, 0, 0};
    engine::Vector3 GlobalSecendLightDirct{0, 0, 0};
    engine::Color GlobalSecendLightColor{0, 0, 0, 0};
    float GlobalSecendLightRange = 0;
    float GlobalSecendLightPower = 0;

    static const engine::FieldTable<SenceShaderKeyManager>& Fields();

    void AllSet();
    // Keeps `setcolor` as the darkening colour and writes it.
    void SetGlobalDart(const engine::Color& setcolor);

protected:
    void Start() override { AllSet(); }
    void OnEnable() override { AllSet(); }
};

}  // namespace Qolibs
