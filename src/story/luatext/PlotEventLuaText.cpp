// The Lua table text of a timeline event.
#include "story/data/PlotEventBase.h"
#include "story/luatext/LuaText.h"

namespace EStory {
namespace {

// The member name of a kind, or its number when it has none.
std::string KindName(PlotEventType type) {
    // A value that matches no case leaves the switch and is written as its number, such as 42 as
    // "42".
    switch (type) {
        case PlotEventType::none: return "none";
        case PlotEventType::dialog: return "dialog";
        case PlotEventType::animation: return "animation";
        case PlotEventType::audio: return "audio";
        case PlotEventType::customEvent: return "customEvent";
        case PlotEventType::animationTexture2D: return "animationTexture2D";
        case PlotEventType::animationModel2D: return "animationModel2D";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace

// Builds a head common to the kinds, then the fields of this kind. Throws LuaTextError when a
// target or clip cannot stand as a bare value, so a caller gets no partial text.
std::string PlotEventBase::GetLuaStr() const {
    std::string text = std::string("{Type = ").append(KindName(Type)).append(", StartTime = ").append(std::to_string(StartTime));
    text.append(", EndTime = ").append(std::to_string(EndTime)).append(", Switch = ").append(Switch ? "1" : "0").append(", ");
    switch (Type) {
        // Adds no fields; the head's last ", " stays before the brace, which Lua allows in a
        // table.
        case PlotEventType::dialog: break;
        case PlotEventType::animation:
        case PlotEventType::animationTexture2D:
        case PlotEventType::animationModel2D:
            // Bare refuses empty text, so an animation event needs both a target and a clip.
            text.append("AnimationTarget=").append(LuaText::Bare("AnimationTarget", TextOr(AnimationData.AnimationTarget)));
            text.append(", AnimationClipID=").append(LuaText::Bare("AnimationClipID", TextOr(AnimationData.AnimationClipID)));
            break;
        case PlotEventType::audio: {
            const std::string clip = TextOr(AudioData.AudioClipID);
            // An audio event may lack a clip: it is written as -1 and does not reach Bare, which
            // would throw.
            text.append("AudioClipID=").append(clip.empty() ? std::string("-1") : LuaText::Bare("AudioClipID", clip));
            const std::string target = TextOr(AudioData.AudioTarget);
            // The target is optional, and its field is left out when empty.
            if (!target.empty()) text.append(", AudioTarget=").append(LuaText::Bare("AudioTarget", target));
            break;
        }
        // The other kinds, none and customEvent among them, drop the head built so far and give an
        // empty text.
        default: return std::string();
    }
    return text.append("}");
}

}  // namespace EStory
