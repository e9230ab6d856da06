#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "scene/GoUtil.h"

namespace {

using Qolibs::GoUtil;

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform());
    return child;
}

class GoUtilTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Scene::DestroyAll(); }
};

TEST_F(GoUtilTest, FindNameInChildsSearchesActiveObjectsDepthFirstFromItself) {
    engine::GameObject* root = engine::GameObject::Create("target");
    engine::GameObject* a = Child(root, "a");
    engine::GameObject* deep = Child(Child(a, "a1"), "target");
    engine::GameObject* later = Child(root, "target");
    engine::GameObject* hidden = Child(root, "hidden");
    Child(hidden, "inside");
    hidden->SetActive(false);

    EXPECT_EQ(GoUtil::FindNameInChilds(&root->transform(), "target"), &root->transform()) << "itself first";
    EXPECT_EQ(GoUtil::FindNameInChilds(&a->transform(), "target"), &deep->transform());
    deep->SetActive(false);
    EXPECT_EQ(GoUtil::FindNameInChilds(&a->transform(), "target"), nullptr) << "an inactive match is not found";
    EXPECT_EQ(GoUtil::FindNameInChilds(&later->transform(), "target"), &later->transform());
    EXPECT_EQ(GoUtil::FindNameInChilds(&root->transform(), "inside"), nullptr) << "inactive objects are not searched";
    EXPECT_EQ(GoUtil::FindNameInChilds(&hidden->transform(), "hidden"), nullptr) << "an inactive start yields nothing";
    EXPECT_EQ(GoUtil::FindNameInChilds(&root->transform(), "Target"), nullptr) << "names compare exactly";
    EXPECT_EQ(GoUtil::FindNameInChilds(nullptr, "a"), nullptr);
}

}  // namespace
