// The live-particle array of a particle system: filled by a caller, copied out as far as the
// reader's array reaches, and never longer than the system's maximum count.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/assets/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// Each test gets a new particle system on its own object, made in SetUp once the scene fixture is
// ready. The tests fill it through SetParticles with generated values, then read back the count
// and a copy and compare them with the same generated values. The maximum count is tried both
// ways: set before filling, and lowered on a system that is already filled.
class ParticleSystemTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        system = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    }
    // Position and both lifetimes differ from one particle to the next, so a copy in the wrong
    // order shows. Particle 2, for example, has position (2, 4, -2) and lifetimes of 2.5 and 4.
    static std::vector<Particle> Particles(int count) {
        std::vector<Particle> particles;
        for (int i = 0; i < count; ++i) {
            const auto f = static_cast<float>(i);
            particles.push_back({{f, 2 * f, -f}, 0.5f + f, 2 + f});
        }
        return particles;
    }
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, ReadersCopyTheLiveParticlesAsFarAsTheirArrayReaches) {
    EXPECT_EQ(system->maxParticles(), 1000);
    EXPECT_EQ(system->particleCount(), 0);
    const auto filled = Particles(3);
    system->SetParticles(filled);
    const struct {
        std::size_t slots;
        int copied;
    } cases[] = {{5, 3}, {3, 3}, {2, 2}, {0, 0}};
    for (const auto& c : cases) {
        std::array<Particle, 5> out{};
        // No generated particle has a negative lifetime, and no case copies more than three, so
        // this marker must survive even when all five slots are offered.
        out[4].remainingLifetime = -7;
        EXPECT_EQ(system->GetParticles(std::span(out.data(), c.slots)), c.copied) << c.slots;
        for (int i = 0; i < c.copied; ++i) {
            EXPECT_EQ(out[i].position, filled[i].position) << i;
            EXPECT_EQ(out[i].remainingLifetime, filled[i].remainingLifetime) << i;
            EXPECT_EQ(out[i].startLifetime, filled[i].startLifetime) << i;
        }
        EXPECT_EQ(out[4].remainingLifetime, -7) << "a slot past the live particles is not written";
    }
    system->SetParticles({});
    EXPECT_EQ(system->particleCount(), 0) << "refilled with none";
}

TEST_F(ParticleSystemTest, TheMaximumCountBoundsTheLiveParticles) {
    const struct {
        const char* what;
        int max;
        int filled;
        int live;
    } cases[] = {
        {"below the maximum", 4, 3, 3}, {"cut at the maximum", 2, 5, 2}, {"a negative maximum is 0", -3, 2, 0}};
    for (const auto& c : cases) {
        system->SetMaxParticles(c.max);
        system->SetParticles(Particles(c.filled));
        EXPECT_EQ(system->particleCount(), c.live) << c.what;
    }
    // Six particles go in under a maximum of 10, so the cut to four comes from lowering the
    // maximum, not from filling.
    system->SetMaxParticles(10);
    system->SetParticles(Particles(6));
    system->SetMaxParticles(4);
    EXPECT_EQ(system->particleCount(), 4) << "lowering the maximum drops the particles past it";
    // Two slots more than the live particles, so the answer 4 comes from the system and not from
    // the array's size.
    std::array<Particle, 6> out{};
    ASSERT_EQ(system->GetParticles(out), 4);
    EXPECT_EQ(out[3].position, Particles(4)[3].position) << "the first ones stay";
}

}  // namespace
}  // namespace engine
