// The pool owner's record of temporary render targets: what it hands out, how targets go back,
// and the argument error for a target it never handed out.
#include <gtest/gtest.h>

#include "core/errors/ArgumentException.h"
#include "engine/render/RenderTexture.h"
#include "engine/support/SceneFixture.h"
#include "render/RenderTextureManager.h"

namespace Qolibs {
namespace {

using engine::FilterMode;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::RenderTextureReadWrite;
using engine::TextureWrapMode;

// Watches two records of lent render targets side by side: the pool's own list, read through Holds
// and HeldCount, and the engine's static one, read through IsHeldTemporary and TemporaryHeldCount.
// The tests take targets with Take or Get, hand them back with Release, ReleaseAll or Dispose, and
// check that the records agree afterwards. The engine's record outlives a single test, so the
// fixture resets it before and after each one.
class RenderTextureManagerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
    }
    void TearDown() override {
        // The pool hands its targets back before the engine's record is wiped, and both steps come
        // before the scene is torn down.
        pool.ReleaseAll();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    std::shared_ptr<RenderTexture> Take(int w, int h, RenderTextureReadWrite rw = RenderTextureReadWrite::Default) {
        return pool.Get(w, h, 16, RenderTextureFormat::ARGBHalf, rw, FilterMode::Point, TextureWrapMode::Clamp,
                        RenderTextureManager::kTextureName);
    }
    // Turns the outcome of a release into text: the exception's message, or "(no error)" when
    // nothing is thrown. Tests can then compare the exact wording or just the fact of an error. An
    // exception of another type is not caught here and fails the test.
    static std::string ErrorOf(RenderTextureManager& from, const std::shared_ptr<RenderTexture>& rt) {
        try {
            from.Release(rt);
        } catch (const ArgumentException& e) {
            return e.what();
        }
        return "(no error)";
    }
    RenderTextureManager pool;
};

TEST_F(RenderTextureManagerTest, GetTakesATemporaryTargetOfTheDescriptionAndRemembersIt) {
    auto rt = Take(64, 32, RenderTextureReadWrite::Linear);
    EXPECT_EQ(rt->width(), 64);
    EXPECT_EQ(rt->height(), 32);
    EXPECT_EQ(rt->depth(), 16);
    EXPECT_EQ(rt->format(), RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(rt->readWrite(), RenderTextureReadWrite::Linear);
    EXPECT_EQ(rt->filterMode(), FilterMode::Point);
    EXPECT_EQ(rt->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(rt->name(), "FactoryTempTexture");
    EXPECT_TRUE(RenderTexture::IsHeldTemporary(rt));
    EXPECT_TRUE(pool.Holds(rt));

    pool.Release(rt);
    EXPECT_FALSE(RenderTexture::IsHeldTemporary(rt)) << "given back to the engine's pool";
    EXPECT_FALSE(pool.Holds(rt));
}

TEST_F(RenderTextureManagerTest, ATargetShapedLikeABaseIsSrgbOnlyWhenTheBaseIs) {
    struct Case {
        RenderTextureReadWrite base;
        RenderTextureReadWrite expected;
    } cases[] = {{RenderTextureReadWrite::sRGB, RenderTextureReadWrite::sRGB},
                 {RenderTextureReadWrite::Linear, RenderTextureReadWrite::Linear},
                 {RenderTextureReadWrite::Default, RenderTextureReadWrite::Linear}};
    // Default is the telling case: a base set to Default yields a Linear target, so the setting is
    // not copied straight across. The targets taken here stay out until TearDown.
    for (const Case& c : cases) {
        // Width, height and depth all differ, so two swapped arguments would show up in the checks
        // below.
        RenderTexture base(80, 40, 24, RenderTextureFormat::R16, c.base);
        base.SetFilterMode(FilterMode::Point);
        base.SetWrapMode(TextureWrapMode::Clamp);
        auto shaped = pool.Get(base);
        EXPECT_EQ(shaped->readWrite(), c.expected) << static_cast<int>(c.base);
        EXPECT_EQ(shaped->width(), 80);
        EXPECT_EQ(shaped->height(), 40);
        EXPECT_EQ(shaped->depth(), 24);
        EXPECT_EQ(shaped->format(), RenderTextureFormat::R16);
        EXPECT_EQ(shaped->filterMode(), FilterMode::Point);
        EXPECT_EQ(shaped->wrapMode(), TextureWrapMode::Clamp);
        EXPECT_EQ(shaped->name(), "FactoryTempTexture");
        EXPECT_TRUE(pool.Holds(shaped));
    }
}

TEST_F(RenderTextureManagerTest, ReleasingNoneDoesNothingAndAForeignTargetRaisesWithItsName) {
    pool.Release(nullptr);
    // A second pool makes a target that the engine does hold but this pool never listed, so the
    // error must come from the pool's own list.
    RenderTextureManager other;
    auto foreign = other.Get(8, 8, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default,
                             FilterMode::Bilinear, TextureWrapMode::Clamp, "Elsewhere");
    auto own = Take(8, 8);
    EXPECT_EQ(ErrorOf(pool, foreign), "Attempting to remove a RenderTexture that was not allocated: Elsewhere");
    EXPECT_TRUE(other.Holds(foreign)) << "nothing changes";
    EXPECT_TRUE(RenderTexture::IsHeldTemporary(foreign));
    EXPECT_TRUE(pool.Holds(own));
}

TEST_F(RenderTextureManagerTest, ReleaseAllGivesEveryTargetBackAndForgetsThem) {
    RenderTextureManager empty;
    empty.ReleaseAll();
    EXPECT_EQ(empty.HeldCount(), 0u);

    auto a = Take(8, 8);
    auto b = Take(16, 16);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 2);
    pool.ReleaseAll();
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    EXPECT_EQ(pool.HeldCount(), 0u);
    // The shared pointer still refers to the object after ReleaseAll, so the error comes from the
    // emptied list and not from a null target.
    EXPECT_NE(ErrorOf(pool, a), "(no error)") << "a returned target is no longer this pool's";
    EXPECT_NE(ErrorOf(pool, b), "(no error)");

    auto c = Take(8, 8);
    pool.Dispose();
    EXPECT_FALSE(RenderTexture::IsHeldTemporary(c)) << "Dispose returns them as well";
}

}  // namespace
}  // namespace Qolibs
