/*
 * Keeps one name-to-value table for each value type and answers a lookup with a fallback when the
 * name is missing. The overloads that take an id turn it into its name first, so a value set by id
 * is found again under that name.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine {
namespace {

template <class Map>
auto ValueOr(const Map& map, const std::string& name, typename Map::mapped_type fallback) {
    // Looks up with find because operator[] would insert the missing name, and Has would then
    // report it as set.
    const auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

void MaterialPropertyBlock::SetFloat(int id, float value) { SetFloat(Shader::IDToName(id), value); }
void MaterialPropertyBlock::SetColor(int id, const Color& value) { SetColor(Shader::IDToName(id), value); }
void MaterialPropertyBlock::SetVector(int id, const Vector4& value) { SetVector(Shader::IDToName(id), value); }

float MaterialPropertyBlock::GetFloat(const std::string& name) const { return ValueOr(mFloats, name, 0.0f); }
Color MaterialPropertyBlock::GetColor(const std::string& name) const { return ValueOr(mColors, name, Color{0, 0, 0, 0}); }
Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const { return ValueOr(mVectors, name, Vector4{}); }

bool MaterialPropertyBlock::Has(const std::string& name) const {
    // One name can sit in several tables at once: a float and a colour set under the same name are
    // both kept.
    return mFloats.contains(name) || mColors.contains(name) || mVectors.contains(name);
}

void MaterialPropertyBlock::Clear() {
    mFloats.clear();
    mColors.clear();
    mVectors.clear();
}

}  // namespace engine
