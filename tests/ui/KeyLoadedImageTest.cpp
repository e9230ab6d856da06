// Images that take their pictures by resource key through the shared cache, follow language
// changes and, for raw images, show pictures downloaded from a loopback web server.
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TempDir.h"
#include "core/launch/LanguageMgr.h"
#include "core/runtime/CoroutineMgr.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectTransform.h"
#include "ui/image/AutoRefImage.h"
#include "ui/image/AutoRefRawImage.h"
#include "ui/support/StaticFileServer.h"
#include "ui/support/UiAssets.h"

namespace Qolibs {
namespace {

// WebImageTest derives from this fixture and calls its SetUp and TearDown itself, so what is
// prepared here is also in place for the download tests.
class KeyLoadedImageTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The language manager is a singleton and keeps its language from one test to the next.
        // Starting at "zh" makes each switch to "en", "ja" or "ko" in the tests a real change of
        // language.
        LanguageMgr::Instance()->SetLanuage("zh");
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
        // The fractional width is deliberate input: Width() must cut 64.7 to 64, while the
        // rectangle's native size keeps 64.7.
        assets.Sprite("ui/a.png", 64.7f, 32);
        assets.Sprite("ui/b.png", 10, 20);
        assets.Texture("tex/a.png", 30, 40);
        assets.Texture("tex/b.png", 50, 60);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        // The singleton outlives the scene, so listeners that are still registered are removed
        // here. Otherwise a callback from one test could run during the next one's language
        // switch.
        LanguageMgr::Instance()->RemoveAllEvent();
    }

    // The RectTransform is added and parented before T, so the component already has its place in
    // the hierarchy when it is created. Reversing the steps would create T outside the canvas.
    template <class T>
    T* Add(const char* name, engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>()->SetParent(parent);
        return object->AddComponent<T>();
    }
    template <class T>
    T* Add(const char* name) {
        return Add<T>(name, &canvas->transform());
    }

    // Frames until the condition holds, at most about two seconds of them.
    static bool FramesUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // 1 ms sleep lets real time pass for the server and the transfer, which frames run back to
        // back would not give them.
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            RunFrames(1);
            usleep(1000);
        }
        // The loop ends with a frame, so the result of that last frame still has to be looked at.
        return done();
    }

    qotest::UiAssets assets;
    engine::Canvas* canvas = nullptr;
};

TEST_F(KeyLoadedImageTest, ImageLoadsAKeyOnceHandsItBackOnChangeAndKeepsItsPictureWhenAKeyFails) {
    auto* image = Add<AutoRefImage>("image");
    image->SetImg("ui/a.png");
    // Repeating the current key must not load again, which is why the count below stays at 1.
    image->SetImg("ui/a.png");
    EXPECT_EQ(assets.Loads("ui/a.png"), 1);
    EXPECT_EQ(image->GetImgKey(), "ui/a.png");
    EXPECT_EQ(image->Width(), 64);  // whole pixels
    EXPECT_EQ(image->Height(), 32);
    EXPECT_EQ(image->rectTransform().sizeDelta(), (engine::Vector2{64.7f, 32}));  // native size

    const auto shown = image->sprite();
    // A key that fails leaves the sprite, the remembered key and the hold on "ui/a.png" as they
    // were. Only the two sizes become -1, so -1 tells that the last request failed and not that
    // the image is empty.
    image->SetImg("ui/missing.png");
    EXPECT_EQ(image->sprite(), shown);
    EXPECT_EQ(image->GetImgKey(), "ui/a.png");
    EXPECT_EQ(image->Width(), -1);
    EXPECT_EQ(image->Height(), -1);
    EXPECT_FALSE(qotest::UiAssets::Released("ui/a.png"));

    // With false the sprite is swapped but the rectangle is not resized: Width() reports the new
    // picture's 10 while sizeDelta stays at 64.7 by 32. The old key is released only now that its
    // replacement has loaded.
    image->SetImg("ui/b.png", false);
    EXPECT_TRUE(qotest::UiAssets::Released("ui/a.png"));
    EXPECT_EQ(image->rectTransform().sizeDelta(), (engine::Vector2{64.7f, 32}));  // not native this time
    EXPECT_EQ(image->Width(), 10);

    image->SetImg("");
    EXPECT_TRUE(qotest::UiAssets::Released("ui/b.png"));
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(image->GetImgKey(), "");
}

TEST_F(KeyLoadedImageTest, RawImageKeysLoadOnceAndAnEmptyKeyClears) {
    auto* raw = Add<AutoRefRawImage>("raw");
    raw->SetImg("tex/a.png");
    raw->SetImg("tex/a.png");
    EXPECT_EQ(assets.Loads("tex/a.png"), 1);
    EXPECT_EQ(raw->rectTransform().sizeDelta(), (engine::Vector2{30, 40}));
    // As with sprites, a missing texture leaves the old key and picture in place, so "tex/a.png"
    // is released only by the successful change to "tex/b.png" below.
    raw->SetImg("tex/missing.png");
    EXPECT_EQ(raw->GetImgKey(), "tex/a.png");
    EXPECT_FALSE(raw->IsTextureNull());
    raw->SetImg("tex/b.png");
    EXPECT_TRUE(qotest::UiAssets::Released("tex/a.png"));
    raw->SetImg("");
    EXPECT_TRUE(qotest::UiAssets::Released("tex/b.png"));
    EXPECT_TRUE(raw->IsTextureNull());
}

TEST_F(KeyLoadedImageTest, LanguageChangesReloadThroughTheCacheAndDestructionLeavesNoListener) {
    auto* image = Add<AutoRefImage>("image");
    auto* raw = Add<AutoRefRawImage>("raw");
    image->SetImg("ui/a.png");
    raw->SetImg("tex/a.png");
    // Twice: two subscriptions, all of which must go with the component.
    image->SetupLanUpdate();
    image->SetupLanUpdate();
    raw->SetupLanUpdate();
    // Registering the same key again with 8 by 9 pixels makes the reload visible in Width(), since
    // the key itself does not change.
    assets.Sprite("ui/a.png", 8, 9);  // the key's picture in the new language
    // The cache must be emptied before the switch, or the reload would be answered with the old
    // entry and the load counts would stay at 1.
    ResMgr::Ins()->Clear(false, false);
    LanguageMgr::Instance()->SetLanuage("en");
    // The first subscription reloads from the loader; the second finds it in the cache again.
    EXPECT_EQ(assets.Loads("ui/a.png"), 2);
    // One entry for the sprite's key and one for the texture's. The repeated subscription adds
    // neither a load nor an entry.
    EXPECT_EQ(ResMgr::Ins()->GetResourceCacheCount(), 2);
    EXPECT_EQ(image->Width(), 8);
    EXPECT_EQ(image->GetImgKey(), "ui/a.png");
    EXPECT_EQ(assets.Loads("tex/a.png"), 2);
    EXPECT_EQ(raw->GetImgKey(), "tex/a.png");

    engine::Object::DestroyImmediate(image->gameObject());
    engine::Object::DestroyImmediate(raw->gameObject());
    EXPECT_TRUE(qotest::UiAssets::Released("ui/a.png"));
    EXPECT_TRUE(qotest::UiAssets::Released("tex/a.png"));
    // With the cache empty again, a listener that had outlived its component would have to go to
    // the loader. Both counts staying at 2 shows that none is left.
    ResMgr::Ins()->Clear(false, false);
    LanguageMgr::Instance()->SetLanuage("ja");
    EXPECT_EQ(assets.Loads("ui/a.png"), 2);
    EXPECT_EQ(assets.Loads("tex/a.png"), 2);
}

TEST_F(KeyLoadedImageTest, EverySubscriptionHearsAChangeAndDropRemovesThemAll) {
    int heard = 0;
    {
        LanguageFollower follower;
        follower.Follow([&] { ++heard; });
        follower.Follow([&] { ++heard; });
        LanguageMgr::Instance()->SetLanuage("en");
        EXPECT_EQ(heard, 2);
        follower.Drop();
        LanguageMgr::Instance()->SetLanuage("ja");
        EXPECT_EQ(heard, 2);
        // This subscription is left for the follower's destructor to remove. If it stayed
        // registered, the switch to "ko" would raise the count from 2 to 3.
        follower.Follow([&] { ++heard; });
    }  // and going drops them too
    LanguageMgr::Instance()->SetLanuage("ko");
    EXPECT_EQ(heard, 2);
}

TEST_F(KeyLoadedImageTest, ImagesThatAreNoRaycastTargetStayOutOfTheirCanvasRegistry) {
    auto& registry = engine::GraphicRegistry::Instance();
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Canvas>();
    // The holder sits between the canvas and the graphics, so that a graphic's canvas can change
    // while its direct parent stays the same.
    auto* holder = engine::GameObject::Create("holder");
    holder->AddComponent<engine::RectTransform>()->SetParent(&canvas->transform());
    // This image keeps its raycast setting and is expected in the registry at the end. Without it
    // the negative checks would also pass if the registry took in nothing at all.
    auto* target = Add<AutoRefImage>("target");
    for (engine::Graphic* graphic : std::vector<engine::Graphic*>{Add<AutoRefImage>("image", &holder->transform()),
                                                                  Add<AutoRefRawImage>("raw", &holder->transform())}) {
        SCOPED_TRACE(graphic->gameObject()->name());
        graphic->SetRaycastTarget(false);
        // Switching the object off and on runs the enabling path again after the flag was cleared,
        // the first of three places where a graphic could be registered by mistake.
        graphic->gameObject()->SetActive(false);
        graphic->gameObject()->SetActive(true);  // enabled
        EXPECT_FALSE(registry.Contains(canvas, graphic));
        graphic->transform().SetParent(&other->transform());  // parent changed
        EXPECT_FALSE(registry.Contains(other, graphic));
        // The holder moves to the other canvas, takes the graphic in and moves back. In that last
        // move only the holder's parent changes, so the graphic learns of its new canvas through
        // the hierarchy alone.
        holder->transform().SetParent(&other->transform());
        graphic->transform().SetParent(&holder->transform());
        holder->transform().SetParent(&canvas->transform());  // canvas hierarchy changed
        EXPECT_FALSE(registry.Contains(canvas, graphic));
        EXPECT_FALSE(registry.Contains(other, graphic));
    }
    EXPECT_TRUE(registry.Contains(canvas, target));
    RunFrames(1);
    EXPECT_EQ(target->Depth(), target->canvasRenderer().absoluteDepth());
    EXPECT_EQ(target->CanvasRenderer(), &target->canvasRenderer());
}

// The web road: PNG and JPEG pictures written for the test, served by Python's file server.
class WebImageTest : public KeyLoadedImageTest {
protected:
    void SetUp() override {
        KeyLoadedImageTest::SetUp();
        // The pictures differ in size (3 by 2 and 5 by 4), and the tests tell by size which one is
        // showing. The files are written before the server starts.
        Write("a.png", 3, 2);
        Write("b.jpg", 5, 4);
        folder.Write("broken.png", "not a picture");
        server.emplace(folder.File(""));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to request pictures without a port.
        ASSERT_GT(server->Port(), 0);
    }
    void TearDown() override {
        server.reset();
        KeyLoadedImageTest::TearDown();
    }
    void Write(const std::string& name, int width, int height) {
        // Three bytes a pixel without row padding, so the 3 by 2 picture has 18 bytes and a PNG
        // row stride of 9.
        const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 200);
        const std::string path = folder.File(name);
        if (name.ends_with(".png"))
            stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3);
        else
            stbi_write_jpg(path.c_str(), width, height, 3, pixels.data(), 90);
    }
    std::shared_ptr<engine::Texture> Shown(AutoRefRawImage* raw) { return raw->texture(); }
    // A missing texture counts as not showing, so this can be polled before the first picture has
    // arrived.
    bool Showing(AutoRefRawImage* raw, int width, int height) {
        const auto texture = raw->texture();
        return texture && texture->width() == width && texture->height() == height;
    }

    // The folder is declared before the server and is therefore destroyed after it: the served
    // directory outlasts the process that reads from it.
    qotest::TempDir folder;
    std::optional<qotest::StaticFileServer> server;
};

TEST_F(WebImageTest, DownloadsTakeThePlaceOfKeysAndAKeyDestroysEveryDownloadedTexture) {
    auto* raw = Add<AutoRefRawImage>("raw");
    raw->SetImg("tex/a.png");
    raw->SetImgWebKey(server->Url("/a.png"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 3, 2); }));
    EXPECT_EQ(raw->GetImgWebKey(), server->Url("/a.png"));
    EXPECT_EQ(raw->GetImgKey(), "");  // handed back and forgotten
    EXPECT_TRUE(qotest::UiAssets::Released("tex/a.png"));
    EXPECT_EQ(raw->rectTransform().sizeDelta(), (engine::Vector2{3, 2}));
    const auto png = Shown(raw);
    raw->SetImgWebKey(server->Url("/b.jpg"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 5, 4); }));
    const auto jpeg = Shown(raw);

    // A cache hit hands a remembered key back too, so that showing that key later loads it.
    raw->SetImgKey("tex/b.png");
    raw->SetImgWebKey(server->Url("/a.png"));
    // No frame runs between the request and this check. The cached texture is shown within the
    // call, and it is the same object as the first download.
    EXPECT_EQ(Shown(raw), png);
    EXPECT_EQ(raw->GetImgKey(), "");
    raw->SetImg("tex/b.png");
    EXPECT_EQ(raw->texture()->width(), 50);
    EXPECT_EQ(raw->GetImgWebKey(), "");
    // The shared pointers held here keep both objects readable, so alive() can be asked after the
    // image has destroyed the textures. Both must be gone, although only the PNG was showing when
    // the key was set.
    EXPECT_FALSE(png->alive());
    EXPECT_FALSE(jpeg->alive());
}

TEST_F(WebImageTest, CacheOnShowsAtOnceAndCacheOffDownloadsAgainDestroyingTheOldTexture) {
    auto* raw = Add<AutoRefRawImage>("raw");
    raw->SetImgWebKey(server->Url("/a.png"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 3, 2); }));
    // Holding the first texture keeps its memory from being reused, so the later comparison with
    // the second download cannot match by a chance equal address.
    const auto firstA = Shown(raw);
    raw->SetImgWebKey(server->Url("/b.jpg"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 5, 4); }));

    raw->SetImg("tex/a.png");
    raw->SetImgWebKey(server->Url("/b.jpg"));  // cache emptied by the key: downloads
    // While a download is under way the key stays remembered and its picture stays up. The key is
    // handed back when the download arrives, unlike a cache hit, which does so at once.
    EXPECT_EQ(raw->GetImgKey(), "tex/a.png");
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 5, 4); }));
    raw->SetImgWebKey(server->Url("/a.png"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 3, 2); }));
    const auto secondA = Shown(raw);
    EXPECT_NE(secondA, firstA);

    raw->SetImgWebKey(server->Url("/b.jpg"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 5, 4); }));
    raw->SetImgWebKey(server->Url("/a.png"), true);  // cached: no frame needed
    EXPECT_EQ(Shown(raw), secondA);

    raw->SetImgWebKey(server->Url("/b.jpg"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 5, 4); }));
    // Passing false goes past the cached texture. The 5 pixel wide picture stays until the new
    // download arrives, and only then is the earlier texture for this address destroyed.
    raw->SetImgWebKey(server->Url("/a.png"), false);
    EXPECT_EQ(raw->texture()->width(), 5);  // waiting for the new download
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 3, 2); }));
    EXPECT_NE(Shown(raw), secondA);
    EXPECT_FALSE(secondA->alive());  // the texture cached before for the address

    raw->SetImgWebKey("");
    EXPECT_TRUE(raw->IsTextureNull());
    EXPECT_EQ(raw->GetImgWebKey(), "");
}

TEST_F(WebImageTest, AnAddressChangeMidDownloadAbortsItAndFailuresChangeNothing) {
    auto* raw = Add<AutoRefRawImage>("raw");
    raw->SetImg("tex/a.png");
    raw->SetImgWebKey(server->Url("/b.jpg"));
    const auto first = raw->request();
    ASSERT_NE(first, nullptr);
    raw->SetImgWebKey(server->Url("/a.png"));
    EXPECT_NE(raw->request(), first);
    // The width is noted at every poll, so even a brief appearance of the aborted 5 pixel wide
    // picture would be caught. Expected are widths of 30 from the key's picture and then 3.
    std::vector<int> widths;
    ASSERT_TRUE(FramesUntil([&] {
        widths.push_back(raw->texture()->width());
        return Showing(raw, 3, 2);
    }));
    for (int width : widths) EXPECT_NE(width, 5) << "the aborted download showed";
    // Twenty more frames give a late result of the aborted request the chance to show itself.
    for (int i = 0; i < 20; ++i) RunFrames(1);
    EXPECT_TRUE(Showing(raw, 3, 2));

    // The recorder starts after the successful downloads, so the warning counts below begin with
    // the failures.
    engine::testing::LogRecorder log;
    raw->SetImgWebKey(server->Url("/missing.png"));
    ASSERT_TRUE(FramesUntil([&] { return log.Count(engine::LogType::Warning) > 0; }));
    EXPECT_NE(log.Texts(engine::LogType::Warning)[0].find("404"), std::string::npos);
    EXPECT_TRUE(Showing(raw, 3, 2));
    EXPECT_EQ(raw->GetImgWebKey(), server->Url("/a.png"));

    raw->SetImgWebKey(server->Url("/broken.png"));
    ASSERT_TRUE(FramesUntil([&] { return raw->request() && raw->request()->isDone(); }));
    // The request being done does not mean that the routine waiting on it has run. Two more frames
    // let it handle the body before the picture is checked.
    RunFrames(2);
    EXPECT_TRUE(Showing(raw, 3, 2));  // a body that does not decode changes nothing

    raw->SetImgWebKey("http://127.0.0.1:1/none.png");
    ASSERT_TRUE(FramesUntil([&] { return log.Count(engine::LogType::Warning) > 1; }));
    EXPECT_TRUE(Showing(raw, 3, 2));
}

TEST_F(WebImageTest, DestructionAbortsTheDownloadAndDestroysTheCachedTextures) {
    auto* raw = Add<AutoRefRawImage>("raw");
    raw->SetImgWebKey(server->Url("/a.png"));
    ASSERT_TRUE(FramesUntil([&] { return Showing(raw, 3, 2); }));
    const auto texture = Shown(raw);
    // The object is destroyed with one texture cached and a second download just started, so both
    // kinds of cleanup are needed at once.
    raw->SetImgWebKey(server->Url("/b.jpg"));
    engine::Object::DestroyImmediate(raw->gameObject());
    EXPECT_FALSE(texture->alive());
    for (int i = 0; i < 20; ++i) RunFrames(1);  // the stopped routine never touches the image
}

}  // namespace
}  // namespace Qolibs
