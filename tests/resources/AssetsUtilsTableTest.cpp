#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/io/PlayerPrefs.h"
#include "resources/AssetsUtils.h"
#include "resources/cache/ResMgr.h"
#include "support/FakeLoader.h"

namespace {

using Qolibs::AssetsUtils;

std::string Module(int type, int cut, int whole, const std::string& cutList, const std::string& wholeList, int match = 0) {
    return "{\"module_type\":" + std::to_string(type) + ",\"startup_auto_update\":1,\"startup_match_version\":" + std::to_string(match) +
           ",\"cut_in_stream\":" + std::to_string(cut) + ",\"whole_in_stream\":" + std::to_string(whole) + ",\"cut_res_list\":\"" +
           cutList + "\",\"whole_res_list\":\"" + wholeList + "\"}";
}

TEST(AssetsUtilsTableTest, EntriesAreTrimmedPatternsAndLookupsStayInTheirLayout) {
    AssetsUtils table;
    table.ParseJsonStr("[" + Module(1, 1, 0, "a.lua, b.lua,,c", "") + "," + Module(2, 0, 1, "ui/.*x", "ui/") + "," +
                       Module(3, 0, 0, "", "only_whole.k") + "]");
    EXPECT_EQ(table.GetContainResList(false, {1}), (std::vector<std::string>{"a.lua", "b.lua", "c"}));
    EXPECT_EQ(table.GetContainResList(true, {2, 3, 9}), (std::vector<std::string>{"ui/", "only_whole.k"}));
    ASSERT_NE(table.GetAssetsConfigVo(false, "ui/zzx.k"), nullptr);  // "ui/.*x" is a regular expression
    EXPECT_EQ(table.GetAssetsConfigVo(false, "ui/zzx.k")->ModuleType, 2);
    EXPECT_EQ(table.GetAssetsConfigVo(false, "ui/zz.k"), nullptr);
    EXPECT_EQ(table.GetAssetsConfigVo(true, "xx/ui/abc.k")->ModuleType, 2);  // "ui/" is a substring
    EXPECT_EQ(table.GetAssetsConfigVo(false, "only_whole.k"), nullptr);
    EXPECT_EQ(table.GetAssetsConfigVo(true, "only_whole.k")->ModuleType, 3);
    EXPECT_EQ(table.GetAssetsModuleType("lua/main.lua"), 10000);
    EXPECT_EQ(table.GetAssetsModuleType("x/a.lua"), 1);
    EXPECT_EQ(table.GetAssetsModuleType("icon.png"), 10000);
    EXPECT_FALSE(table.IsStartUpMatchVersion("lua/main.lua"));
    EXPECT_TRUE(table.IsStarUpAutoUpdate(2));
    EXPECT_FALSE(table.IsStarUpAutoUpdate(7));
}

TEST(AssetsUtilsTableTest, TheRemainingAssetsModuleDecidesWhatNoOtherModuleLists) {
    AssetsUtils table;
    table.ParseJsonStr("[" + Module(1, 1, 1, "lua/", "") + "," + Module(10000, 0, 0, "video", "") + "]");
    EXPECT_TRUE(table.IsAssetsInStream(false, "lua/a.k"));
    EXPECT_FALSE(table.IsAssetsInStream(false, "video/a.k"));
    EXPECT_TRUE(table.IsAssetsInStream(false, "ui/a.k"));
    EXPECT_FALSE(table.IsAssetsInStream(true, "ui/a.k"));  // no whole list: the flag decides
    AssetsUtils shipping;
    shipping.ParseJsonStr("[" + Module(10000, 1, 0, "video", "") + "]");
    EXPECT_TRUE(shipping.IsAssetsInStream(false, "video/a.k"));
    EXPECT_FALSE(shipping.IsAssetsInStream(false, "ui/a.k"));
    AssetsUtils none;
    none.ParseJsonStr("[" + Module(1, 1, 1, "lua/", "") + "]");
    EXPECT_FALSE(none.IsAssetsInStream(false, "ui/a.k"));
}

TEST(AssetsUtilsTableTest, MalformedTablesThrowWithTheirMessages) {
    struct Case {
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {"", "资源配置不存在"},
        {"[" + Module(1, 1, 1, "a,a", "") + "]", "资源配置分包出错：资源模块列表存在重复项：a"},
        {"[" + Module(1, 1, 1, "a", "") + "," + Module(2, 1, 1, "", "a") + "]", "资源配置整包出错：a存在多个模块资源类型：1、2"},
        {"[" + Module(1, 1, 1, "a", "") + "," + Module(2, 1, 1, "a", "") + "]", "资源配置分包出错：a存在多个模块资源类型：1、2"},
        {"[" + Module(1, 1, 1, "a", "") + "," + Module(1, 1, 1, "b", "") + "]", ""},
        {R"([{"module_type": 1}])", ""},
        {R"({"module_type": 1})", ""},
    };
    for (const Case& c : cases) {
        AssetsUtils table;
        try {
            table.ParseJsonStr(c.json);
            ADD_FAILURE() << "no failure for " << c.json;
        } catch (const std::exception& error) {
            if (!c.message.empty()) {
                EXPECT_EQ(std::string(error.what()), c.message);
            }
        }
    }
}

TEST(AssetsUtilsTableTest, InitLoadsTheSplitTypesTableThroughTheCache) {
    auto loader = std::make_shared<qotest::FakeLoader>();
    Qolibs::ResMgr::Ins()->SetLoader(loader);
    loader->assets["arts/config/androidResDataCn.txt"] =
        std::make_shared<engine::TextAsset>("androidResDataCn.txt", "[" + Module(4, 1, 1, "m.lua", "", 1) + "]");
    AssetsUtils table;
    std::vector<bool> results;
    table.Init("Cn", [&](bool ok) { results.push_back(ok); });
    table.Init("Jp", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Qolibs::ResMgr::Ins()->FindEntry("arts/config/androidResDataCn.txt")->mUnloading);

    qotest::LogCapture log;
    table.Init("", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(log.Count(engine::LogType::Error, "资源切分类型不可传空"), 1);
    Qolibs::ResMgr::Ins()->Clear(true, true);
    Qolibs::ResMgr::Ins()->SetLoader(nullptr);
}

TEST(AssetsUtilsTableTest, MatchSignsFollowTheStartUpMatchedModulesUnderUpdate) {
    engine::PlayerPrefs::DeleteAll();
    AssetsUtils table;
    table.ParseJsonStr("[" + Module(1, 1, 1, "a.lua", "", 1) + "," + Module(2, 1, 1, "b.lua", "", 0) + "]");
    table.CheckAddMatchSign({2});
    EXPECT_FALSE(table.IsHasMatchSign());
    table.CheckAddMatchSign({1, 1});
    EXPECT_TRUE(table.IsHasMatchSign());
    table.CheckDelMatchSign({2});
    EXPECT_TRUE(table.IsHasMatchSign());
    table.CheckDelMatchSign({1});
    EXPECT_FALSE(table.IsHasMatchSign());
}

}  // namespace
