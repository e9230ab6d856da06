// Any text as each JSON asset kind a bundle holds, its reader reached directly: the input's last
// byte picks animation clip, animator controller, data asset, audio mixer or mesh, the rest is
// the text. A reader gives its asset or throws; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "FuzzScratch.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Mesh.h"

namespace {

using qo_fuzz::Check;

std::shared_ptr<engine::Asset> Read(std::uint8_t kind, const std::string& json) {
    switch (kind % 5) {
        case 0:
            return engine::AnimationClip::FromJson(json);
        case 1:
            return engine::AnimatorController::FromJson("fuzz.controller", json);
        case 2:
            return engine::DataAsset::FromJson("fuzz.asset", json);
        case 3:
            return engine::AudioMixer::FromJson("fuzz.mixer", json);
        default:
            return engine::Mesh::FromJson("fuzz.mesh", json);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    if (size == 0) return 0;
    const std::string json(reinterpret_cast<const char*>(data), size - 1);
    try {
        Check(Read(data[size - 1], json) != nullptr);
    } catch (const std::exception&) {
        // Refused as broken.
    }
    return 0;
}
