#pragma once
// The image effect on the interface camera that blurs the picture behind panels. Each iteration
// runs the kernel's pair of blur passes through one temporary target of the work image's size,
// with the radius growing by iteration and scaled by Interpolation, which a timed fade drives from
// 0 to 1 after every switch on. The work image is the camera image, or a copy shrunk by
// Downsample bits. Every temporary target it takes is given back within the call. Main thread.
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "ui/blur/BlurSettings.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class UIBlurEffect final : public engine::ImageEffect {
public:
    static constexpr const char* kRadius = "_Radius";
    static constexpr const char* kBlurTexture = "_BlurEffectTexture";
    static constexpr const char* kGammaKeyword = "GAMMA_CORRECTION";

    Qolibs::RenderMode RenderMode = Qolibs::RenderMode::Screen;
    BlurKernelSize KernelSize = BlurKernelSize::Small;
    float Interpolation = 1;
    int Downsample = 1;
    int BlitLength = 1;
    bool GammaCorrection = true;
    std::shared_ptr<engine::Material> BlurMaterial;
    std::shared_ptr<engine::Material> UIMaterial;

    // Seconds of fade left, and the strength added per frame.
    float mSecond = 0;
    float mDeltaInterpolation = 0;

    // Starts the fade: full strength at once for 0 s or less, else from 0 over target frame rate
    // × seconds frames. Without a positive target frame rate there are no frames to count, and
    // the strength is full at once too.
    void TweenTime(float seconds);

    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

    // The blur settings; the two materials are set on the camera by whoever builds it.
    static const engine::FieldTable<UIBlurEffect>& Fields();

protected:
    void Update() override;

private:
    // Blurs source into destination (nullptr: the screen); the two may be the same image.
    void Blur(const std::shared_ptr<engine::RenderTexture>& source,
              const std::shared_ptr<engine::RenderTexture>& destination) const;
};

}  // namespace Qolibs
