/*
 * Renders the blur and advances its fade. TweenTime sets the start strength and the step, Update
 * moves Interpolation once per frame, and OnRenderImage picks the work image and the outputs for
 * the mode. Blur reads the current Interpolation for its radius, so the fade needs no link to the
 * rendering beyond that field.
 */
#include "ui/blur/UIBlurEffect.h"

#include <algorithm>
#include <utility>

#include "engine/assets/FieldTable.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

namespace Qolibs {
namespace {
// The blur shader's passes per kernel: the first and the second half of one iteration.
std::pair<int, int> PassesOf(BlurKernelSize kernel) {
    switch (kernel) {
        case BlurKernelSize::Medium: return {3, 4};
        case BlurKernelSize::Big: return {5, 6};
        // Small shares the return below with values outside the enum.
        case BlurKernelSize::Small: break;
    }
    return {1, 2};
}
}  // namespace

void UIBlurEffect::TweenTime(float seconds) {
    const int frameRate = engine::Application::targetFrameRate();
    mSecond = seconds;
    if (seconds <= 0 || frameRate <= 0) {
        Interpolation = 1;
        mDeltaInterpolation = 0;
        return;
    }
    Interpolation = 0;
    // At a target of 30 frames per second, 0.5 s gives 15 steps of 1/15 each.
    mDeltaInterpolation = 1.0f / (static_cast<float>(frameRate) * seconds);
}

void UIBlurEffect::Update() {
    // The fade ends on whichever comes first, the time or the strength. In the 15-step fade at a
    // real 15 frames per second, the time runs out after about 8 frames and the strength jumps
    // from 8/15 to 1. A last step that lands above 1 is brought back here on the next frame.
    if (mSecond <= 0 || Interpolation >= 1) {
        Interpolation = 1;
        return;
    }
    mSecond -= engine::Time::deltaTime();
    Interpolation += mDeltaInterpolation;
}

void UIBlurEffect::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                 const std::shared_ptr<engine::RenderTexture>& destination) {
    if (!BlurMaterial || !UIMaterial) return;
    std::shared_ptr<engine::RenderTexture> shrunk;
    if (Downsample > 0) {
        // Past 31 bits every size is 0 already; a wider shift would be undefined.
        const int shift = std::min(Downsample, 31);
        // Each bit halves both sides: with Downsample 1, a 1920 by 1080 image is worked on at 960
        // by 540.
        shrunk = engine::RenderTexture::GetTemporary(source->width() >> shift, source->height() >> shift, 0,
                                                     source->format());
        engine::Graphics::Blit(source, shrunk);
    }
    const std::shared_ptr<engine::RenderTexture>& work = shrunk ? shrunk : source;
    switch (RenderMode) {
        case Qolibs::RenderMode::Screen:
            Blur(work, destination);
            break;
        case Qolibs::RenderMode::UI:
            Blur(work, work);
            UIMaterial->SetTexture(kBlurTexture, work);
            engine::Graphics::Blit(source, destination);
            break;
        case Qolibs::RenderMode::OnlyUI:
            Blur(work, work);
            UIMaterial->SetTexture(kBlurTexture, work);
            break;
    }
    if (shrunk) engine::RenderTexture::ReleaseTemporary(shrunk);
}

void UIBlurEffect::Blur(const std::shared_ptr<engine::RenderTexture>& source,
                        const std::shared_ptr<engine::RenderTexture>& destination) const {
    if (GammaCorrection) {
        // The keyword is set through the Shader class, not on BlurMaterial, so it is written on
        // every call to follow the current GammaCorrection.
        engine::Shader::EnableKeyword(kGammaKeyword);
    } else {
        engine::Shader::DisableKeyword(kGammaKeyword);
    }
    const auto [first, second] = PassesOf(KernelSize);
    // The first pass writes here and the second reads from here, so no pass reads the image it
    // writes. This is what lets source and destination be the same.
    auto between = engine::RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
    for (int i = 0; i < BlitLength; ++i) {
        // At half strength, three iterations use radii of 0.5, 1 and 1.5.
        BlurMaterial->SetFloat(kRadius, Interpolation * static_cast<float>(i + 1));
        engine::Graphics::Blit(source, between, BlurMaterial, first);
        // Earlier iterations write back into source, which feeds the next one, so source is
        // overwritten when BlitLength is above 1. Only the last iteration writes destination,
        // which may be the screen.
        engine::Graphics::Blit(between, i + 1 == BlitLength ? destination : source, BlurMaterial, second);
    }
    engine::RenderTexture::ReleaseTemporary(between);
}

const engine::FieldTable<UIBlurEffect>& UIBlurEffect::Fields() {
    static const auto table = engine::FieldTable<UIBlurEffect>()
                                  .Value("RenderMode", &UIBlurEffect::RenderMode)
                                  .Value("KernelSize", &UIBlurEffect::KernelSize)
                                  .Value("Interpolation", &UIBlurEffect::Interpolation)
                                  .Value("Downsample", &UIBlurEffect::Downsample)
                                  .Value("BlitLength", &UIBlurEffect::BlitLength)
                                  .Value("GammaCorrection", &UIBlurEffect::GammaCorrection);
    return table;
}

}  // namespace Qolibs
