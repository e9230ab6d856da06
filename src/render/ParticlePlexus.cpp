/*
 * Copies the live particles into a buffer once a frame and joins near pairs with lines from a
 * growing pool. LateUpdate drives the pass: DrawLines walks the pairs, LineAt supplies the line
 * for the next slot and Points lays out its positions. Slots are filled from 0 upwards without
 * gaps, so the count DrawLines returns also marks where the unused lines begin. LateUpdate relies
 * on Start having found the particle system.
 */
#include "render/ParticlePlexus.h"

#include <algorithm>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/math/GradientNoise.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

using engine::LineRenderer;
using engine::Vector3;

void ParticlePlexus::Start() {
    particleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!particleSystem) {
        engine::Debug::LogError(gameObject()->name() + " : ParticlePlexus has no particle system");
        SetEnabled(false);
        return;
    }
    // A line needs two ends, so 1, 0 and negative counts all become 2.
    if (lrVertexCount <= 1) lrVertexCount = 2;
}

void ParticlePlexus::LateUpdate() {
    const engine::ParticleSystem* system = particleSystem.get();
    const LineRenderer* lineTemplate = lineRendererTemplate.get();
    if (system == nullptr || lineTemplate == nullptr) {
        engine::Debug::LogError(gameObject()->name() + (system == nullptr ? " : ParticlePlexus lost its particle system"
                                                                          : " : ParticlePlexus has no line template"));
        // Disabling the component keeps the error from being logged again every frame.
        SetEnabled(false);
        return;
    }
    const auto capacity = static_cast<std::size_t>(system->maxParticles());
    // The buffer only grows. Entries from n onwards may be left over from earlier frames, which is
    // why the pass is bounded by n and not by the buffer's size.
    if (particles.size() < capacity) particles.resize(capacity);
    const int n = system->GetParticles(particles);
    // Taken before drawing, as lines added during the pass are all in use. With 10 lines in the
    // pool and 7 drawn, slots 7 to 9 are disabled; with 12 drawn, the loop has nothing to do.
    const std::size_t drawnBefore = lineRenderers.size();
    const float maxDistanceSq = MaxDistance * MaxDistance;
    const int drawn = maxDistanceSq > 0 ? DrawLines(n, maxDistanceSq, *lineTemplate) : 0;
    for (std::size_t i = static_cast<std::size_t>(drawn); i < drawnBefore; ++i) {
        if (LineRenderer* line = lineRenderers[i].get()) line->SetEnabled(false);
    }
}

int ParticlePlexus::DrawLines(int n, float maxDistanceSq, const LineRenderer& lineTemplate) {
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const engine::Particle& first = particles[static_cast<std::size_t>(i)];
        const float firstLife = first.remainingLifetime / first.startLifetime;
        // Starting after i visits each pair once and never pairs a particle with itself: 4
        // particles give 6 pairs.
        for (int j = i + 1; j < n; ++j) {
            if (k > maxLines) return k;
            const engine::Particle& second = particles[static_cast<std::size_t>(j)];
            const Vector3 apart = first.position - second.position;
            // Squared distances are compared with the squared limit, which spares a square root
            // per pair.
            const float distanceSq = Vector3::Dot(apart, apart);
            if (distanceSq > maxDistanceSq) continue;
            float life = std::min(firstLife, second.remainingLifetime / second.startLifetime);
            if (remainingLifeKills) {
                // Stretches the upper half of the life over 0 to 1: 0.75 left becomes 0.5, and 0.5
                // left becomes 0. With the life width on, a line therefore thins to nothing before
                // it is dropped.
                life = 2 * life - 1;
                if (life <= 0) break;
            }
            LineRenderer* line = LineAt(k, lineTemplate);
            // Slots below k are complete at this point, so the caller can still disable the rest
            // correctly.
            if (line == nullptr) return k;
            // Applied only to the drawn positions; the distance test above stays in the particles'
            // own units.
            const float scale = isCanvasScale ? canvasScaleFactor : 1.0f;
            line->SetPositions(Points(first.position * scale, second.position * scale, distanceSq / maxDistanceSq));
            line->SetEnabled(true);
            const float lifeWidth = remainingLifeInfluenceWidth ? life : 1.0f;
            // With the flag set, distance leaves the width alone. Otherwise it falls with the
            // squared distance: for a MaxDistance of 2, particles 1 apart get (4 − 1) ÷ 4 = 0.75,
            // and a pair right at the limit gets 0.
            const float distanceWidth = remainingDistanceWidth ? 1.0f : (maxDistanceSq - distanceSq) / maxDistanceSq;
            line->widthMultiplier = lineTemplate.widthMultiplier * lifeWidth * distanceWidth;
            ++k;
        }
    }
    return k;
}

LineRenderer* ParticlePlexus::LineAt(int k, const LineRenderer& lineTemplate) {
    const auto slot = static_cast<std::size_t>(k);
    if (slot < lineRenderers.size()) {
        // A slot whose line has gone falls through and is filled with a fresh copy.
        if (LineRenderer* line = lineRenderers[slot].get()) return line;
    }
    engine::GameObject* copy = engine::Object::Instantiate(lineTemplate.gameObject(), &transform());
    LineRenderer* line = copy != nullptr ? copy->GetComponent<LineRenderer>() : nullptr;
    if (line == nullptr) {
        engine::Debug::LogError(gameObject()->name() + " : ParticlePlexus cannot copy its line template");
        return nullptr;
    }
    // The slot is either an existing one with an empty handle or the next free one. Since k rises
    // by one and every lower slot exists, appending puts the line at index k.
    if (slot < lineRenderers.size())
        lineRenderers[slot] = line;
    else
        lineRenderers.emplace_back(line);
    return line;
}

ParticlePlexus::NoiseGrid ParticlePlexus::calcNoise(NoiseGrid grid) {
    // Adding 1 on the left matters for an empty grid or row: size() − 1 would wrap round to a huge
    // unsigned value.
    for (std::size_t a = 0; a + 1 < grid.size(); ++a) {
        for (std::size_t b = 0; b + 1 < grid[a].size(); ++b)
            grid[a][b] = engine::GradientNoise(static_cast<float>(a), static_cast<float>(b));
    }
    return grid;
}

std::vector<Vector3> ParticlePlexus::Points(const Vector3& from, const Vector3& to, float jitterScale) const {
    // Repeats the minimum from Start because the public count can change later; front and back
    // must be two separate points.
    const int count = std::max(lrVertexCount, 2);
    std::vector<Vector3> points(static_cast<std::size_t>(count));
    points.front() = from;
    points.back() = to;
    // The ends are already set and get no jitter. A count of 4 places inner points at 1/4 and 2/4
    // of the way; a count of 2 has none and draws no random numbers.
    for (int m = 1; m <= count - 2; ++m) {
        // m ÷ count, not m ÷ (count − 1): the inner points lean towards the start, as drawn.
        const float t = std::clamp(static_cast<float>(m) / static_cast<float>(count), 0.0f, 1.0f);
        // Three separate statements fix the order of the random draws, which constructor arguments
        // would leave open.
        const float x = engine::Random::Range(-lrVertexNoise, lrVertexNoise);
        const float y = engine::Random::Range(-lrVertexNoise, lrVertexNoise);
        const float z = engine::Random::Range(-lrVertexNoise, lrVertexNoise);
        points[static_cast<std::size_t>(m)] = Vector3::Lerp(from, to, t) + Vector3(x, y, z) * jitterScale;
    }
    return points;
}

const engine::FieldTable<ParticlePlexus>& ParticlePlexus::Fields() {
    using P = ParticlePlexus;
    static const auto table = engine::FieldTable<P>()
                                  .Value("MaxDistance", &P::MaxDistance)
                                  .Reference("lineRendererTemplate", &P::lineRendererTemplate)
                                  .ReferenceList("lineRenderers", &P::lineRenderers)
                                  .Value("lrVertexCount", &P::lrVertexCount)
                                  .Value("lrVertexNoise", &P::lrVertexNoise)
                                  .Value("maxLines", &P::maxLines)
                                  .Value("remainingLifeKills", &P::remainingLifeKills)
                                  .Value("remainingLifeInfluenceWidth", &P::remainingLifeInfluenceWidth)
                                  .Value("remainingDistanceWidth", &P::remainingDistanceWidth)
                                  .Value("isCanvasScale", &P::isCanvasScale)
                                  .Value("canvasScaleFactor", &P::canvasScaleFactor);
    return table;
}

}  // namespace Qolibs
