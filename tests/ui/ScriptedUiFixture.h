#pragma once
// A scene with one Lua environment that reaches the engine's interface classes and every class
// of the interface framework by name, as the game's scripts do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTemplateTypes.h"
#include "ui/list/ItemRender.h"
#include "ui/support/UiScripting.h"

namespace qotest {

class ScriptedUiFixture : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiScripting();
        // Copies of live objects carry what the templates can write.
        engine::UiTemplateTypes::Register();
        engine::ComponentFactory::Instance().Register<engine::Text>("Text");
        env.emplace();
    }
    void TearDown() override {
        env.reset();
        SceneFixture::TearDown();
    }

    void Run(const std::string& chunk) { env->DoString(chunk, "test"); }
    // The value of a Lua expression.
    template <class T>
    T Eval(const std::string& expression) {
        Run("__v = " + expression);
        return env->Global().Get<T>("__v");
    }
    void Expose(const char* name, engine::GameObject* object) {
        env->Global().Set(name, env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(object)));
    }
    // An interface object of that size, below the parent when there is one.
    static engine::GameObject* UiObject(const char* name, engine::Transform* parent, engine::Vector2 size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        if (parent) rect->SetParent(parent);
        rect->SetSizeDelta(size);
        return object;
    }

    std::optional<engine::LuaEnv> env;
};

}  // namespace qotest
