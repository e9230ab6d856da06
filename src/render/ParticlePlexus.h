#pragma once
// Joins nearby live particles of the particle system on its own object with jittered lines, once
// a frame after the updates (LateUpdate). Every pair of particles closer than MaxDistance is
// tested in order (n × (n − 1) ÷ 2 tests); a pair gets line k, copied from lineRendererTemplate
// under this object the first time it is needed and reused after, with lrVertexCount points whose
// inner ones lie at m ÷ lrVertexCount of the way plus a jitter that grows with the distance.
// With remainingLifeKills a pair in which a particle has half its life or less left ends its
// first particle's partners. The pass stops once more than maxLines lines are drawn (so
// maxLines + 1 at most); the lines it did not draw are disabled. A MaxDistance of 0 draws no line
// (its square divides the jitter and the width); a negative one works by its square. Without a
// particle system at start, or without a line template when it draws, it logs an error and
// disables itself. Template fields: those below but particleSystem and particles. Main thread only.
#include <vector>

#include "engine/assets/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ParticlePlexus final : public engine::MonoBehaviour {
public:
    float MaxDistance = 0;
    engine::Weak<engine::ParticleSystem> particleSystem;
    std::vector<engine::Particle> particles;
    engine::Weak<engine::LineRenderer> lineRendererTemplate;
    std::vector<engine::Weak<engine::LineRenderer>> lineRenderers;
    int lrVertexCount = 2;
    float lrVertexNoise = 0.3f;
    int maxLines = 300;
    bool remainingLifeKills = true;
    bool remainingLifeInfluenceWidth = false;
    bool remainingDistanceWidth = false;
    bool isCanvasScale = false;
    float canvasScaleFactor = 100;

    static const engine::FieldTable<ParticlePlexus>& Fields();

    // An art tool's noise grid, rows of equal length: each value but those of the last row and the
    // last column becomes the gradient noise at its own (row, column), which on those whole-number
    // points is 0.5 everywhere; the last row and column keep what they held.
    using NoiseGrid = std::vector<std::vector<float>>;
    static NoiseGrid calcNoise(NoiseGrid grid);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Draws the pairs of the first n particles; answers how many lines it drew.
    int DrawLines(int n, float maxDistanceSq, const engine::LineRenderer& lineTemplate);
    // Line k, made from the template when there is none yet; nullptr when no copy has one.
    engine::LineRenderer* LineAt(int k, const engine::LineRenderer& lineTemplate);
    std::vector<engine::Vector3> Points(const engine::Vector3& from, const engine::Vector3& to,
                                        float jitterScale) const;
};

}  // namespace Qolibs
