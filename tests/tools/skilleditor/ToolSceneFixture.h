/*
 * SetUp builds on the base fixture: it resets input and time scale, registers what the templates
 * and the script need, and puts a fake loader holding the two cell templates behind the resource
 * manager. A test then calls Make to instantiate a template, RunFrames to advance it, and Find or
 * Object to reach nodes by path. Both lookups start at a live object named SkillEditorScene, so
 * they give null until one exists. TearDown detaches the loader first and leaves the base for
 * last.
 */
#pragma once
// The skill editor's tool scene made from its template (tests/lua/prefabs/tools, the same
// content the whole-client test loads), with the cell templates behind the resource manager and
// the tool script in the scratch game.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplateTypes.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "tools/lua/wrap_tools.h"
#include "tools/skilleditor/SkillToolFixture.h"

namespace qotest {

class ToolSceneFixture : public SkillToolFixture {
protected:
    void SetUp() override {
        SkillToolFixture::SetUp();
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        engine::UiTemplateTypes::Register();
        engine::ComponentFactory::Instance().Register<engine::Text>("Text");
        Qolibs::RegisterToolsLua();
        for (const char* cell : {"SkillEditorIDCell", "SkillEditorSelHeroCell"}) {
            // The key is the full asset path, such as arts/prefabs/tools/SkillEditorIDCell.prefab.
            const std::string path = std::string("arts/prefabs/tools/").append(cell).append(".prefab");
            loader->assets[path] = std::make_shared<engine::ObjectTemplate>(path, Prefab(cell));
        }
        Qolibs::ResMgr::Ins()->SetLoader(loader);
    }
    void TearDown() override {
        // The manager is shared between tests, so its contents and this fixture's loader must both
        // go, or the next test would start with them.
        Qolibs::ResMgr::Ins()->Clear(true, true);
        Qolibs::ResMgr::Ins()->SetLoader(nullptr);
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
        SkillToolFixture::TearDown();
    }

    static std::string Prefab(const std::string& name) {
        // The path is taken from this header's location, not the working directory. A file that
        // can't be opened gives an empty string and no error here.
        std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../lua/prefabs/tools" / (name + ".prefab"));
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static engine::GameObject* Make(const std::string& name) {
        return engine::ObjectTemplate(name, Prefab(name)).Instantiate();
    }
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Player::RunFrame();
    }
    // Null can mean a missing scene root, an unknown path or a node without a T, so check the
    // result before using it.
    template <class T>
    static T* Find(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("SkillEditorScene");
        engine::Transform* node = root != nullptr ? root->transform().Find(path) : nullptr;
        return node != nullptr ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* Object(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("SkillEditorScene");
        engine::Transform* node = root != nullptr ? root->transform().Find(path) : nullptr;
        return node != nullptr ? node->gameObject() : nullptr;
    }

    // Built with the fixture, so it is ready before SetUp fills it.
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
};

}  // namespace qotest
