// Toasts from their templates through the scene-object pool: the three styles, their timing on
// unscaled and scaled time, placement, and the pool each toast goes back to.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplateTypes.h"
#include "resources/cache/ResMgr.h"
#include "resources/pool/GOPoolMgr.h"
#include "resources/support/FakeLoader.h"
#include "ui/lua/wrap_ui.h"
#include "ui/toast/MessageToast.h"
#include "ui/toast/MessageUtil.h"

namespace Qolibs {
namespace {

using engine::GameObject;

// A file that cannot be opened yields an empty string rather than an error, so a wrong template
// directory only shows later, as a template without content.
std::string Template(const std::string& file) {
    std::ifstream in(std::string(QO_TOAST_TEMPLATES) + "/" + file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Builds the scene a toast needs: a loader serving the four templates, a pool root with its
// caches, and the container. MessageUtil, GOPoolMgr and ResMgr are reached through statics that
// outlive a test, so TearDown has to undo what SetUp gave them.
class MessageUtilTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::UiTemplateTypes::Register();
        engine::ComponentFactory::Instance().Register<engine::Text>("Text");
        RegisterUiLua();
        MessageUtil::ResetAll();
        for (const std::string* path : {&MessageUtil::mItemName1, &MessageUtil::mItemName2, &MessageUtil::mItemName3,
                                        &MessageUtil::mHeroMsgPath}) {
            // The asset is keyed by its full path but read by its file name:
            // arts/prefabs/ui/compent/MessageItem.prefab comes from MessageItem.prefab. A path
            // without a slash works too, since npos + 1 wraps to 0.
            const std::string file = path->substr(path->rfind('/') + 1);
            loader->assets[*path] = std::make_shared<engine::ObjectTemplate>(*path, Template(file));
        }
        ResMgr::Ins()->SetLoader(loader);
        GameObject* pool = GameObject::Create("[POOL]");
        for (const char* cache : {"[BASE_CACHE]", "[OTHER_CACHE]"}) {
            GameObject::Create(cache)->transform().SetParent(&pool->transform());
        }
        GOPoolMgr::Instance()->Setup(&pool->transform());
        GameObject* uiRoot = GameObject::Create("[UI_ROOT]");
        uiRoot->AddComponent<engine::RectTransform>();
        // The toast code reports a missing container as [UI_ROOT]/MSG, so both this name and the
        // parent's are part of the setup.
        container = GameObject::Create("MSG");
        container->AddComponent<engine::RectTransform>()->SetParent(&uiRoot->transform());
    }
    // Tweens are killed first, before the toasts they animate are reset and the pools emptied. The
    // time scale is global and a test may end with it at 0, so it goes back to 1 here.
    void TearDown() override {
        engine::TweenManager::KillAll();
        MessageUtil::ResetAll();
        GOPoolMgr::Instance()->ClearAll({});
        GOPoolMgr::Instance()->StopPool();
        ResMgr::Ins()->SetLoader(nullptr);
        engine::Time::SetTimeScale(1);
        SceneFixture::TearDown();
    }
    // A toast on its way out still counts, because it stays a child of the content until it is
    // pooled. A null content counts as 0.
    static int Shown() { return MessageUtil::mContent ? MessageUtil::mContent->childCount() : 0; }
    static int Parked(const std::string& path) { return GOPoolMgr::Instance()->GetCountByName(path); }
    static float Y(MessageItem* item) { return item->transform().localPosition().y; }

    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    GameObject* container = nullptr;
};

TEST_F(MessageUtilTest, ASingleToastLivesOnePointSixSecondsOfUnscaledTime) {
    // With the scale at 0 scaled time stands still, so every change seen below must come from
    // unscaled time.
    engine::Time::SetTimeScale(0);
    MessageUtil::Show("copied");
    MessageItem* item = MessageUtil::cusMessageItem.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().parent(), &container->transform());
    EXPECT_EQ(item->text->text(), "copied");
    EXPECT_EQ(item->text->transform().localScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(item->image->transform().localScale(), (engine::Vector3{1, 0, 1}));
    // A frame is 1/60 s, so 18 frames are 0.3 s. The 77 after them make 95, or 1.58 s, and two
    // more make 97, or 1.62 s, just past the 1.6 s life.
    RunFrames(18);
    EXPECT_EQ(item->text->transform().localScale(), (engine::Vector3{1, 1, 1})) << "entered after 0.3 s";
    EXPECT_FLOAT_EQ(item->canvasGroup()->alpha(), 1);
    RunFrames(77);
    EXPECT_EQ(MessageUtil::cusMessageItem.get(), item) << "still there at 1.58 s";
    EXPECT_LT(item->canvasGroup()->alpha(), 0.2f);
    RunFrames(2);
    EXPECT_EQ(MessageUtil::cusMessageItem.get(), nullptr);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Parked(MessageUtil::mItemName1), 1);
}

TEST_F(MessageUtilTest, TheLaunchsToastIsASingleToast) {
    MessageToast::InstallForCore();
    IToast::Installed()->ShowToast("复制成功", false);
    ASSERT_NE(MessageUtil::cusMessageItem.get(), nullptr);
    EXPECT_EQ(MessageUtil::cusMessageItem->text->text(), "复制成功");
    EXPECT_EQ(MessageUtil::cusMessageItem->mTemplatePath, MessageUtil::mItemName1);
    // The installed toast is global and TearDown does not touch it, so the test removes it itself.
    IToast::Install(nullptr);
}

TEST_F(MessageUtilTest, ANewSingleToastReplacesTheOldOneWhichGoesBackToItsOwnPool) {
    // The second argument selects the template at mHeroMsgPath, and with it the pool the toast
    // returns to.
    MessageUtil::Show("hero", true);
    MessageItem* hero = MessageUtil::cusMessageItem.get();
    MessageUtil::Show("plain");
    EXPECT_EQ(Parked(MessageUtil::mHeroMsgPath), 1) << "the hero toast returns to the hero pool";
    EXPECT_EQ(Parked(MessageUtil::mItemName1), 0);
    EXPECT_NE(MessageUtil::cusMessageItem.get(), hero);
    EXPECT_EQ(Shown(), 1);
    MessageUtil::Show("again");
    // One parked object means the new toast was taken before the old one went back. In the other
    // order "again" would have reused the "plain" object and left the pool empty.
    EXPECT_EQ(Parked(MessageUtil::mItemName1), 1);
    MessageUtil::Show("");
    EXPECT_EQ(Shown(), 1) << "an empty text shows nothing";
}

TEST_F(MessageUtilTest, AClickClosesAToastAndAReusedToastHasOneCloseListener) {
    MessageUtil::Show("first");
    MessageItem* item = MessageUtil::cusMessageItem.get();
    engine::Button* button = item->ImgToucher->gameObject()->GetComponent<engine::Button>();
    // Taken while the first toast is shown, so the count includes its close listener. A reuse that
    // added a listener without dropping the old one would raise it by one.
    const int listeners = button->onClick().listenerCount();
    button->onClick().Invoke();
    // 7 frames are 0.117 s, the first whole frame count clearly past the 0.1 s close.
    RunFrames(7);
    EXPECT_EQ(MessageUtil::cusMessageItem.get(), nullptr) << "closed 0.1 s after the click";
    MessageUtil::Show("second");
    ASSERT_EQ(MessageUtil::cusMessageItem.get(), item) << "the pooled toast comes back";
    EXPECT_EQ(button->onClick().listenerCount(), listeners);
}

TEST_F(MessageUtilTest, OnlyTheNewestFlyingToastStays) {
    for (const char* text : {"one", "two", "three"}) {
        MessageUtil::Show2(text);
        // By the next Show2 the replaced toast is back in its pool, so two objects serve three
        // toasts: "two" needs a second object, "three" takes the one "one" gave back.
        RunFrames(2);
    }
    ASSERT_EQ(MessageUtil::mFlyItemList.size(), 1u);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(Parked(MessageUtil::mItemName2), 1) << "the third reused the first, and the second went back";
    auto* item = MessageUtil::mFlyItemList.front()->GetComponent<MessageItem>();
    EXPECT_EQ(item->text->text(), "three");
}

TEST_F(MessageUtilTest, AFlyingToastFliesHoldsAndLeaves) {
    MessageUtil::Show2("hold", 1);
    auto* item = MessageUtil::mFlyItemList.front()->GetComponent<MessageItem>();
    EXPECT_FLOAT_EQ(item->rect()->anchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(item->canvasGroup()->alpha(), 0);
    // 19 frames are 0.317 s, just past the 0.3 s entrance, so position and alpha have reached
    // their end values.
    RunFrames(19);
    EXPECT_FLOAT_EQ(item->rect()->anchoredPosition().y, -56);
    EXPECT_FLOAT_EQ(item->canvasGroup()->alpha(), 1);
    RunFrames(178);
    EXPECT_EQ(MessageUtil::mFlyItemList.size(), 1u) << "held 3 s after its 0.3 s entrance";
    // 19 + 178 = 197 frames were 3.28 s, short of 3.3 s; these four make 201, or 3.35 s. The toast
    // leaves mFlyItemList when its exit begins but stays in the container until the exit ends.
    RunFrames(4);
    EXPECT_TRUE(MessageUtil::mFlyItemList.empty());
    EXPECT_EQ(Shown(), 1) << "leaving";
    RunFrames(25);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Parked(MessageUtil::mItemName2), 1);
}

TEST_F(MessageUtilTest, StackedToastsArePlacedNewestLowestAndFadeOnScaledTime) {
    for (const char* text : {"a", "b", "c"}) MessageUtil::Show3(text);
    ASSERT_EQ(MessageUtil::msg3List.size(), 3u);
    MessageItem* oldest = MessageUtil::msg3List[0].get();
    MessageItem* middle = MessageUtil::msg3List[1].get();
    MessageItem* newest = MessageUtil::msg3List[2].get();
    // The newest toast sits at -40 and each newer toast lifts an older one by 60: two newer ones
    // give -40 + 2 * 60 = 80.
    EXPECT_FLOAT_EQ(Y(oldest), 80);
    EXPECT_FLOAT_EQ(Y(middle), 20);
    EXPECT_FLOAT_EQ(Y(newest), -40);
    engine::Time::SetTimeScale(0);
    RunFrames(300);
    EXPECT_EQ(MessageUtil::msg3List.size(), 3u) << "the fade waits for scaled time";
    engine::Time::SetTimeScale(1);
    // 241 frames are 4.02 s of scaled time. The 300 frames at scale 0 added nothing to the toasts'
    // age.
    RunFrames(241);
    EXPECT_TRUE(MessageUtil::msg3List.empty()) << "each lives 4 s";
    EXPECT_EQ(Parked(MessageUtil::mItemName3), 3);

    MessageUtil::Show3("d");
    RunFrames(60);
    MessageUtil::Show3("e");
    MessageUtil::Show3("f");
    // "d" is now 60 + 185 = 245 frames old, or 4.08 s, and gone; "e" and "f" are 3.08 s old. They
    // keep the heights they had with "d" above them.
    RunFrames(185);
    ASSERT_EQ(MessageUtil::msg3List.size(), 2u) << "the oldest faded out";
    EXPECT_FLOAT_EQ(Y(MessageUtil::msg3List[0].get()), 20);
    EXPECT_FLOAT_EQ(Y(MessageUtil::msg3List[1].get()), -40);
}

TEST_F(MessageUtilTest, WithoutContainerPoolOrPartsNothingIsShown) {
    engine::testing::LogRecorder log;
    MessageUtil::mItemName1 = "arts/prefabs/ui/compent/Missing.prefab";
    MessageUtil::Show("x");
    MessageUtil::Show3("");
    MessageUtil::mItemName1 = "arts/prefabs/ui/compent/MessageItem.prefab";
    // A flying-toast template where the single toast's is expected has no touch area.
    const std::string single = MessageUtil::mItemName1;
    // The object is taken from the pool of the borrowed path, so that is the pool it must return
    // to when the missing part is noticed.
    MessageUtil::mItemName1 = MessageUtil::mItemName2;
    MessageUtil::Show("no button");
    MessageUtil::mItemName1 = single;
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Parked(MessageUtil::mItemName2), 1) << "a taken object goes back to its pool";
    // Comes last because the cases above need the container to get as far as their own failure.
    engine::Object::DestroyImmediate(container);
    MessageUtil::Show2("no container");
    // The whole list is compared, so it also proves that the empty text given to Show3 logs
    // nothing.
    EXPECT_EQ(log.Texts(engine::LogType::Warning),
              (std::vector<std::string>{"App Warn ==> 获取失败：arts/prefabs/ui/compent/Missing.prefab",
                                        "App Warn ==> 消息模板缺少组件：arts/prefabs/ui/compent/MessageItem2.prefab",
                                        "App Warn ==> 没有找到消息容器：[UI_ROOT]/MSG"}));
}

}  // namespace
}  // namespace Qolibs
