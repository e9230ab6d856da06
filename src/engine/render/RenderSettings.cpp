/*
 * Keeps the fog values in one function-local object that every accessor reaches through fog(), so
 * the main-thread assert there covers reads and writes alike.
 */
#include "engine/render/RenderSettings.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
struct Fog {
    Color color{0.5f, 0.5f, 0.5f, 1};
    float start = 0;
    float end = 300;
};
Fog& fog() {
    assert(MainThread::IsMainThread());
    static Fog f;
    return f;
}
}  // namespace

Color RenderSettings::fogColor() { return fog().color; }
void RenderSettings::SetFogColor(const Color& color) { fog().color = color; }
float RenderSettings::fogStartDistance() { return fog().start; }
void RenderSettings::SetFogStartDistance(float distance) { fog().start = distance; }
float RenderSettings::fogEndDistance() { return fog().end; }
void RenderSettings::SetFogEndDistance(float distance) { fog().end = distance; }
// Assigning a fresh Fog restores the struct's own initialisers, so a field added there is reset
// too.
void RenderSettings::Reset() { fog() = Fog{}; }

}  // namespace engine
