#pragma once
// The authoring scene's settings for the editing and check tests: a settings asset read from
// the given fields, held by an EStoryEditorSetting placed in the scene, so that it is `Ins`.
// The scene fixture's reset destroys the holder.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/GameObject.h"
#include "story/edit/EStoryEditorSetting.h"

namespace qotest {

class StorySettings {
public:
    explicit StorySettings(const std::string& fields = "{}")
        : asset(std::make_shared<EStory::EStoryDataSettingSO>("settings.asset", nlohmann::json::parse(fields))),
          holder(engine::GameObject::Create("settings")->AddComponent<EStory::EStoryEditorSetting>()) {
        holder->DataSO = asset;
    }

    std::shared_ptr<EStory::EStoryDataSettingSO> asset;
    EStory::EStoryEditorSetting* holder;
};

}  // namespace qotest
