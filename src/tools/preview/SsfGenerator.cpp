/*
 * Gives templates access to the tool's inputs and validates `AllSDFTexs`, logging the first
 * problem found and stopping there.
 */
#include "tools/preview/SsfGenerator.h"

#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Debug.h"

namespace {

constexpr std::size_t kKeyImages = 9;

// Returns false so that a check can log and leave in one statement.
bool Fail(const std::string& message) {
    engine::Debug::LogError(message);
    return false;
}

}  // namespace

const engine::FieldTable<SsfGenerator>& SsfGenerator::Fields() {
    using T = SsfGenerator;
    static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                   .Value("AllKeyFrameTexs", &T::AllKeyFrameTexs)
                                                   .Value("AllSDFTexs", &T::AllSDFTexs)
                                                   .Value("SDFTexGenerateShader", &T::SDFTexGenerateShader)
                                                   .Value("spread", &T::spread)
                                                   .Value("TemTex", &T::TemTex)
                                                   .Value("TemTexSize", &T::TemTexSize)
                                                   .Value("ShadowMapGenerateShader", &T::ShadowMapGenerateShader);
    return table;
}

bool SsfGenerator::Check() const {
    // Tested before anything is indexed, so that positions 0 to 8 used below are in range.
    if (AllSDFTexs.size() != kKeyImages) return Fail("必须要9张图");
    // The first image is compared against, so it must be there too.
    if (!AllSDFTexs[0]) return Fail("图片0为空");
    // Comparing neighbours is enough for all nine to match, as equality carries along the chain.
    // `before` is known to be non-null: image 0 was tested above and each later one in the
    // previous pass. If only image 4 differs in size, the pass for 4 reports it and 5 is never
    // looked at.
    for (std::size_t i = 1; i < kKeyImages; ++i) {
        const auto& image = AllSDFTexs[i];
        const auto& before = AllSDFTexs[i - 1];
        if (!image) return Fail(std::string("图片").append(std::to_string(i)).append("为空"));
        if (image->width() != before->width() || image->height() != before->height()) {
            return Fail(std::string("图片").append(std::to_string(i)).append("尺寸不统一。"));
        }
    }
    return true;
}
