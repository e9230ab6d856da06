#pragma once
// The enumerations of the story records that stand outside any one record. Stored as 32-bit
// numbers; a value outside a table is kept as stored.
#include <cstdint>

namespace EStory {

enum class PlotEventType : std::int32_t {
    none = 0,
    dialog = 1,
    animation = 2,
    audio = 3,
    customEvent = 4,
    animationTexture2D = 5,
    animationModel2D = 6,
};

enum class DisappearType : std::int32_t { None = 0, CutInLR = 1, CutInTD = 2, FadeLR = 3, FadeTD = 4, FadeMid = 5 };

enum class PlotSpeaker : std::int32_t {
    none = 0,
    m_1101 = 1,
    m_1102 = 2,
    m_1103 = 3,
    m_1104 = 4,
    m_1105 = 5,
    m_1106 = 6,
    m_1107 = 7,
};

}  // namespace EStory
