/*
 * Hands out one shared manager and gives both depth-of-field calls empty bodies, so callers may
 * use them in any order without effect.
 */
#include "render/PostProcessingEffectManager.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace VornekFX {

PostProcessingEffectManager& PostProcessingEffectManager::Instance() {
    assert(engine::MainThread::IsMainThread());
    static PostProcessingEffectManager instance;
    return instance;
}

void PostProcessingEffectManager::EnableDOF(engine::Transform* /*target*/) {}

void PostProcessingEffectManager::DisableDOF() {}

}  // namespace VornekFX
