// Bundle maps arrive by hot update: an entry whose bundle name would not lie below the bundle
// folders is refused with an error, and the good entries still load.
#include "resources/bundle/ABMappingConfig.h"

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/bundle/ABPackVO.h"
#include "support/BundleTree.h"

namespace {

using qotest::BundleTree;

TEST(ABMappingConfigTest, HostileBundleNamesAreRefusedWhileTheGoodEntriesLoad) {
    BundleTree tree;
    tree.Bundle("good.k", {{"good.txt", "GOOD"}});
    tree.Bundle("dep.k", {{"dep.txt", "DEP"}});
    tree.Bundle("boot.k", {{"boot.txt", "BOOT"}});
    // A real bundle beside the package's bundle folder: "../x" would reach it.
    tree.Bundle("../x", {{"up.txt", "ESCAPED"}});
    Qolibs::BinaryUtil::Dictionary<std::string> paths;
    paths.Add("arts/good.txt", "good.k");
    paths.Add("arts/up.txt", "../x");
    paths.Add("arts/empty.txt", "");
    paths.Add("arts/root.txt", "/");
    tree.PathMap(paths);
    Qolibs::BinaryUtil::Dictionary<Qolibs::ABundleInfoVO> relations;
    relations.Add("good.k", BundleTree::Info({"dep.k"}));
    relations.Add("boot.k", BundleTree::Info({}, true));
    relations.Add("../x", BundleTree::Info({}, true));
    relations.Add("", BundleTree::Info({}, true));
    relations.Add("needs-root.k", BundleTree::Info({"dep.k", "/"}));
    tree.Relations(relations);

    qotest::LogCapture logs;
    Qolibs::ABPackLoader loader;
    loader.Initialize(BundleTree::PersistentBundleFolder());
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Refused bundle name in ResPathMappingAB.b: "), 3);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Refused bundle name in ABArelations.b: "), 3);
    EXPECT_EQ(logs.Count(engine::LogType::Error, "name leaves its root: ../x"), 2);

    const auto& config = loader.MappingConfig();
    EXPECT_EQ(config.PathMapping()->Count(), 1u);
    EXPECT_EQ(config.ABRelations()->Count(), 2u);
    EXPECT_EQ(config.GetDepends("needs-root.k"), nullptr) << "a refused dependency takes its entry out";
    std::string abname;
    for (const char* path : {"arts/up.txt", "arts/empty.txt", "arts/root.txt"})
        EXPECT_FALSE(loader.GetABNameByFilePath(path, abname)) << path;
    EXPECT_EQ(loader.Load("arts/up.txt"), nullptr);

    EXPECT_EQ(BundleTree::TextOf(loader.Load("arts/good.txt")), "GOOD");
    ASSERT_NE(loader.GetAB("dep.k"), nullptr) << "the good entry's dependency is opened";
    EXPECT_EQ(loader.GetAB("dep.k")->RetainCount(), 1);
    loader.LoadStartupRes();
    EXPECT_NE(loader.GetAB("boot.k"), nullptr);
    EXPECT_EQ(loader.GetAB("../x"), nullptr) << "a refused start-up bundle is not opened";
}

}  // namespace
