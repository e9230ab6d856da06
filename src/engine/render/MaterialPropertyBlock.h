#pragma once
// Per-renderer property overrides: values a renderer draws with on top of its materials, without
// touching them. A plain value; a renderer keeps a copy. Main thread only.
#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { mFloats[name] = value; }
    void SetFloat(int id, float value);
    void SetColor(const std::string& name, const Color& value) { mColors[name] = value; }
    void SetColor(int id, const Color& value);
    void SetVector(const std::string& name, const Vector4& value) { mVectors[name] = value; }
    void SetVector(int id, const Vector4& value);

    // 0, transparent black and the zero vector for names never set.
    float GetFloat(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    bool Has(const std::string& name) const;
    bool isEmpty() const { return mFloats.empty() && mColors.empty() && mVectors.empty(); }
    void Clear();

private:
    std::map<std::string, float> mFloats;
    std::map<std::string, Color> mColors;
    std::map<std::string, Vector4> mVectors;
};

}  // namespace engine
