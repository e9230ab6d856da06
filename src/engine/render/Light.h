#pragma once
// A light: its colour and intensity, what the lighting components set and read. The game's
// shaders take their lighting from global values, so nothing here lights anything by itself.
// Main thread only.
#include "engine/math/Color.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

class Light final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Light>& Fields();

    const Color& color() const { return mColor; }
    void SetColor(const Color& color) { mColor = color; }
    float intensity() const { return mIntensity; }
    void SetIntensity(float intensity) { mIntensity = intensity; }

private:
    Color mColor{1, 1, 1, 1};
    float mIntensity = 1;
};

}  // namespace engine
