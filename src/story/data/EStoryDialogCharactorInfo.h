#pragma once
// A character on a paragraph's stage: its id (also matched against scene object names), model,
// stage position and presentation. Held by shared pointer: a paragraph copy shares it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "story/data/ShowEffectParams.h"
#include "story/data/StoryVectors.h"

namespace EStory {

enum class BGInfo : std::int32_t;

class EStoryDialogCharactorInfo {
public:
    enum class CharactorLocation : std::int32_t { none = 0, left = 1, middle = 2, right = 3 };
    enum class CharactorModelType : std::int32_t { model3D = 0, model2D = 1, texture2D = 2 };
    enum class CommunicationType : std::int32_t { none = 0, normal = 1, vidioCall = 2, voiceCalls = 3 };
    enum class CharactorType : std::int32_t { none = 0, hero = 1, monster = 2, npc = 3 };
    enum class CharactorExpressionType : std::int32_t {
        normal = 0,
        happy = 1,
        unhappy = 2,
        angry = 3,
        shy = 4,
        worry = 5,
        excited = 6,
        surprise = 7,
        custom = 8,
    };

    Text CharactorID = std::string();
    Text CharactorResPath = std::string();
    std::int32_t NotInShadow = 1;
    CharactorLocation ChaLocation = CharactorLocation::middle;
    EVector3_Double PosOffset;
    CharactorModelType modelType = CharactorModelType::model3D;
    CommunicationType communicationType = CommunicationType::normal;
    CharactorType charactorType = CharactorType::hero;
    Vector2_Double facePosition;
    CharactorShowEffectParams showEffect;

    // The model kind a paragraph's presentation kind gives its characters.
    static CharactorModelType GetModelType(BGInfo info);
    // The communication type a workbook cell names: "-1" none, "0" normal, "1" video, "2" voice.
    static CommunicationType GetCharactorEffectType(std::string_view cell);

    // Lua table text for the scripts' configuration. The model entry: position, quoted id, kind
    // and communication type (both less 1), and for 2D characters the face position, refreshed
    // from the settings first (a zero one is logged).
    std::string GetModelTidLuaStr();
    std::string Get_model_pos_luaStr() const;
    std::string Get_update_model_luaStr() const;
};

using CharactorPtr = std::shared_ptr<EStoryDialogCharactorInfo>;

}  // namespace EStory
