/*
 * Turns the JSON text of a story section into the tree of records the story uses. Load finds the
 * asset and hands its text to Parse, which builds the JSON document and lets Reader walk it from
 * the root. Reader picks a Read overload by the type of the field: value records are reset and
 * filled in place, while records held by pointer are made by Fresh and filled by the matching
 * Fill. A chain of Where nodes follows the descent, so that a failure can name the exact member.
 */
#include "story/data/StorySectionReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/assets/TextAsset.h"
#include "engine/runtime/Debug.h"
#include "resources/cache/ResMgr.h"

namespace EStory {
namespace {
using Json = nlohmann::json;

// Where a value sits in the file, built into text only when reading fails.
struct Where {
    // Points at the node of the enclosing Read call, on the stack; a node must not be kept after
    // that call returns.
    const Where* parent = nullptr;
    const char* member = nullptr;  // or, when null, an index into the parent list
    std::size_t index = 0;

    std::string Path() const {
        // The root node has neither parent nor member and adds nothing, so a nested path comes out
        // as "CDialogPage.AllDialogModels[2].NextID", without a leading dot.
        if (parent == nullptr && member == nullptr) return {};
        std::string path = parent != nullptr ? parent->Path() : std::string();
        if (member != nullptr) {
            if (!path.empty()) path += '.';
            path += member;
        } else {
            path.append("[").append(std::to_string(index)).append("]");
        }
        return path;
    }
};

// Holds no state but the file name. A new field type needs a Read overload, and a new record held
// by pointer needs a Fill.
class Reader {
public:
    explicit Reader(const std::string& file) : mFile(file) {}

    // Does not return, which lets callers go on to convert the value right after their type check.
    // The message quotes the whole offending value as JSON.
    [[noreturn]] void Fail(const Where& where, const Json& value, const char* expected) const {
        throw StorySectionError(std::string("story section ")
                                    .append(mFile)
                                    .append(": ")
                                    .append(where.Path().empty() ? std::string("the root") : where.Path())
                                    .append(" expects ")
                                    .append(expected)
                                    .append(", not ")
                                    .append(value.dump()));
    }

    template <class T>
    void Member(const Json& object, const char* name, T& field, const Where& owner) const {
        const auto found = object.find(name);
        // Only a missing key leaves the field alone. A key holding null still goes to Read, where
        // a number or a boolean refuses it.
        if (found == object.end()) return;
        Read(*found, field, Where{&owner, name});
    }

    void Read(const Json& value, std::int32_t& field, const Where& where) const {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                // Compared as unsigned, before any narrowing: 18446744073709551615 taken as a
                // signed 64-bit value would be -1 and pass the range test below.
                if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                    field = static_cast<std::int32_t>(value.get<std::uint64_t>());
                    return;
                }
            } else {
                const auto n = value.get<std::int64_t>();
                if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
                    field = static_cast<std::int32_t>(n);
                    return;
                }
            }
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // 1e3 arrives as a float and reads as 1000, while 2.5 fails the trunc test. The range
            // is checked before the cast, since casting a double that does not fit is undefined.
            if (std::trunc(d) == d && d >= std::numeric_limits<std::int32_t>::min() &&
                d <= std::numeric_limits<std::int32_t>::max()) {
                field = static_cast<std::int32_t>(d);
                return;
            }
        }
        Fail(where, value, "an integral number within 32 bits");
    }
    template <class E>
    requires std::is_enum_v<E>
    void Read(const Json& value, E& field, const Where& where) const {
        std::int32_t number = 0;
        Read(value, number, where);
        field = static_cast<E>(number);
    }
    void Read(const Json& value, double& field, const Where& where) const {
        if (!value.is_number()) Fail(where, value, "a number");
        field = value.get<double>();
    }
    void Read(const Json& value, bool& field, const Where& where) const {
        if (!value.is_boolean()) Fail(where, value, "true or false");
        field = value.get<bool>();
    }
    void Read(const Json& value, std::string& field, const Where& where) const {
        if (!value.is_string()) Fail(where, value, "a string");
        field = value.get_ref<const std::string&>();
    }
    template <class T>
    void Read(const Json& value, std::optional<T>& field, const Where& where) const {
        // Null clears whatever default the field had; an empty string is not null and stays
        // present.
        if (value.is_null()) {
            field.reset();
            return;
        }
        // Read into a local first, so the field changes only once the whole value has been
        // accepted.
        T read{};
        Read(value, read, where);
        field = std::move(read);
    }
    template <class T>
    void Read(const Json& value, std::vector<T>& field, const Where& where) const {
        if (!value.is_array()) Fail(where, value, "a list");
        // The file's list replaces the entries already in the field; it does not add to them.
        field.clear();
        field.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            T item{};
            // Goes through Element, not Read, because an optional or pointer entry must not take
            // null as "none" the way a member does.
            Element(value[i], item, Where{&where, nullptr, i});
            field.push_back(std::move(item));
        }
    }
    // A record held by pointer: a fresh one from its construction defaults; null reads as none.
    template <class T>
    void Read(const Json& value, std::shared_ptr<T>& field, const Where& where) const {
        if (value.is_null()) {
            field.reset();
            return;
        }
        // Replaces the pointer and leaves the record it held untouched, so members the file omits
        // get the defaults of T, not values the owner had set.
        field = Fresh<T>(value, where);
    }

    // The value records: present, they start from zeros and absent text.
    void Read(const Json& value, EVector3_Double& v, const Where& where) const {
        // Value has already reset v when the members are read, so a file giving only "y" yields x
        // and z of 0.
        const Json& o = Value(value, v, where);
        Member(o, "x", v.x, where);
        Member(o, "y", v.y, where);
        Member(o, "z", v.z, where);
    }
    void Read(const Json& value, Vector2_Double& v, const Where& where) const {
        const Json& o = Value(value, v, where);
        Member(o, "x", v.x, where);
        Member(o, "y", v.y, where);
    }
    void Read(const Json& value, BackgroundShowEffectParams& p, const Where& where) const {
        const Json& o = Value(value, p, where);
        // A field missing from this list would be skipped without an error, because unknown
        // members in the file are not reported.
        Member(o, "brightness", p.brightness, where);
        Member(o, "disappearType", p.disappearType, where);
        Member(o, "appearType", p.appearType, where);
        Member(o, "splashCount", p.splashCount, where);
        Member(o, "splashTime", p.splashTime, where);
        Member(o, "shakeTopDownDistance", p.shakeTopDownDistance, where);
        Member(o, "shakeLeftRightDistance", p.shakeLeftRightDistance, where);
        Member(o, "shakeTime", p.shakeTime, where);
        Member(o, "wordOffsetX", p.wordOffsetX, where);
        Member(o, "wordOffsetY", p.wordOffsetY, where);
        Member(o, "backgroundMusicVolume", p.backgroundMusicVolume, where);
        Member(o, "backgroundStartEffects", p.backgroundStartEffects, where);
        Member(o, "backgroundStopEffects", p.backgroundStopEffects, where);
    }
    void Read(const Json& value, CharactorShowEffectParams& p, const Where& where) const {
        const Json& o = Value(value, p, where);
        Member(o, "disappearType", p.disappearType, where);
        Member(o, "fadeTime", p.fadeTime, where);
        Member(o, "shakeTopDownDistance", p.shakeTopDownDistance, where);
        Member(o, "shakeLeftRightDistance", p.shakeLeftRightDistance, where);
        Member(o, "shakeTime", p.shakeTime, where);
        Member(o, "shakeSpeed", p.shakeSpeed, where);
    }
    void Read(const Json& value, AnimationModel3DEvent& e, const Where& where) const {
        const Json& o = Value(value, e, where);
        Member(o, "AnimationTarget", e.AnimationTarget, where);
        Member(o, "AnimationClipID", e.AnimationClipID, where);
        Member(o, "FadeTime", e.FadeTime, where);
        Member(o, "Priority", e.Priority, where);
    }
    void Read(const Json& value, AudioEvent& e, const Where& where) const {
        const Json& o = Value(value, e, where);
        Member(o, "AudioTarget", e.AudioTarget, where);
        Member(o, "AudioClipID", e.AudioClipID, where);
        Member(o, "cycle", e.cycle, where);
    }
    void Read(const Json& value, DialogEvent& e, const Where& where) const {
        const Json& o = Value(value, e, where);
        Member(o, "DialogTarget", e.DialogTarget, where);
    }
    void Read(const Json& value, CustomEvent& e, const Where& where) const {
        const Json& o = Value(value, e, where);
        Member(o, "EventType", e.EventType, where);
        Member(o, "Parameters", e.Parameters, where);
    }
    void Read(const Json& value, ParameterGroup& g, const Where& where) const {
        const Json& o = Value(value, g, where);
        Member(o, "Key", g.Key, where);
        Member(o, "Value", g.Value, where);
    }

    // The records held by pointer, from their construction defaults.
    void Fill(const Json& o, PlotEventBase& e, const Where& where) const {
        Member(o, "Type", e.Type, where);
        Member(o, "StartTime", e.StartTime, where);
        // An event without "EndTime" keeps 10, and one without "Switch" stays on.
        Member(o, "EndTime", e.EndTime, where);
        Member(o, "Switch", e.Switch, where);
        // Leaving "AnimationData" out keeps the owner's default of empty strings, whereas giving
        // it as {} or null resets the record and makes both texts absent.
        Member(o, "AnimationData", e.AnimationData, where);
        Member(o, "AudioData", e.AudioData, where);
        Member(o, "DialogData", e.DialogData, where);
        Member(o, "CustomEventData", e.CustomEventData, where);
    }
    void Fill(const Json& o, Track& t, const Where& where) const {
        Member(o, "Switch", t.Switch, where);
        Member(o, "Type", t.Type, where);
        Member(o, "AllEvents", t.AllEvents, where);
    }
    void Fill(const Json& o, EStoryDialogCharactorInfo& c, const Where& where) const {
        Member(o, "CharactorID", c.CharactorID, where);
        Member(o, "CharactorResPath", c.CharactorResPath, where);
        Member(o, "NotInShadow", c.NotInShadow, where);
        Member(o, "ChaLocation", c.ChaLocation, where);
        Member(o, "PosOffset", c.PosOffset, where);
        Member(o, "modelType", c.modelType, where);
        Member(o, "communicationType", c.communicationType, where);
        Member(o, "charactorType", c.charactorType, where);
        Member(o, "facePosition", c.facePosition, where);
        Member(o, "showEffect", c.showEffect, where);
    }
    void Fill(const Json& o, EStoryDialogModel& m, const Where& where) const {
        // The quoted names are the keys in the files: renaming a C++ field must leave its string
        // alone. Each member is looked up by key, so order in the file does not matter, but with
        // several bad members the first in this list is the one reported.
        Member(o, "TotalTime", m.TotalTime, where);
        Member(o, "DialogString", m.DialogString, where);
        Member(o, "SpeakerID", m.SpeakerID, where);
        Member(o, "BGInfos", m.BGInfos, where);
        Member(o, "staticPic", m.staticPic, where);
        Member(o, "BGPic", m.BGPic, where);
        Member(o, "prefabPath", m.prefabPath, where);
        Member(o, "Head_path", m.Head_path, where);
        Member(o, "RunTalkTime", m.RunTalkTime, where);
        Member(o, "DestoryTime", m.DestoryTime, where);
        Member(o, "ScreenShake", m.ScreenShake, where);
        Member(o, "Is_memory", m.Is_memory, where);
        Member(o, "WaitIDs", m.WaitIDs, where);
        Member(o, "Dialog", m.Dialog, where);
        Member(o, "pType", m.pType, where);
        Member(o, "BranchTargetIds", m.BranchTargetIds, where);
        Member(o, "AllCharactors", m.AllCharactors, where);
        Member(o, "AllEvents", m.AllEvents, where);
        Member(o, "AllTracks", m.AllTracks, where);
        Member(o, "UniqueID", m.UniqueID, where);
        Member(o, "NextID", m.NextID, where);
        Member(o, "ShowEffect", m.ShowEffect, where);
        Member(o, "ReMark", m.ReMark, where);
        Member(o, "MusicID", m.MusicID, where);
        Member(o, "RowIndexInTheTable", m.RowIndexInTheTable, where);
        Member(o, "Video", m.Video, where);
        Member(o, "ClickTimes", m.ClickTimes, where);
        Member(o, "EffPos", m.EffPos, where);
        Member(o, "EffUrl", m.EffUrl, where);
        Member(o, "TextPos", m.TextPos, where);
        Member(o, "pageShowEffect", m.pageShowEffect, where);
    }
    void Fill(const Json& o, DialogPage& p, const Where& where) const {
        Member(o, "TimeStamp", p.TimeStamp, where);
        Member(o, "SeqID", p.SeqID, where);
        Member(o, "AllDialogModels", p.AllDialogModels, where);
    }
    void Fill(const Json& o, EStoryDialogPageDataSO& root, const Where& where) const {
        // With "CDialogPage" left out, the root keeps the empty page it was constructed with; with
        // null it holds none.
        Member(o, "CDialogPage", root.CDialogPage, where);
    }

    template <class T>
    std::shared_ptr<T> Fresh(const Json& value, const Where& where) const {
        // Null fails here too, so a caller that accepts null has to handle it before calling.
        if (!value.is_object()) Fail(where, value, "an object");
        auto record = std::make_shared<T>();
        Fill(value, *record, where);
        return record;
    }

private:
    // A list holds no absent entries: records and texts must be there.
    template <class T>
    void Element(const Json& value, T& item, const Where& where) const {
        Read(value, item, where);
    }
    template <class T>
    void Element(const Json& value, std::optional<T>& item, const Where& where) const {
        // Calls the Read of the inner type directly, bypassing the optional overload, so null in a
        // list of texts fails as "not a string" would.
        T read{};
        Read(value, read, where);
        item = std::move(read);
    }
    template <class T>
    void Element(const Json& value, std::shared_ptr<T>& item, const Where& where) const {
        // Fresh refuses null, so lists read here never hold an empty pointer.
        item = Fresh<T>(value, where);
    }
    // The object of a value record, which starts from its zero state; null leaves just that.
    template <class T>
    const Json& Value(const Json& value, T& record, const Where& where) const {
        // Reset before the check, so nothing from the owner's default survives in the record.
        record = T{};
        if (!value.is_null() && !value.is_object()) Fail(where, value, "an object");
        // For null the caller gets an empty object, finds none of its members and leaves the
        // record in its zero state.
        return value.is_null() ? Empty() : value;
    }
    static const Json& Empty() {
        // Static, so the reference handed out stays valid after the call.
        static const Json empty = Json::object();
        return empty;
    }

    // A reference, not a copy: the string given to the constructor must outlive the reader.
    const std::string& mFile;
};

}  // namespace

// The number is not padded: 12 gives "arts/storyPrefab/storyJson/12.json".
std::string StorySectionReader::PathOf(int seqID) { return std::string(kFolder).append(std::to_string(seqID)).append(".json"); }

std::shared_ptr<EStoryDialogPageDataSO> StorySectionReader::Parse(std::string_view text, const std::string& file) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        // Rewraps the library's syntax error with the file name, so callers have one exception
        // type to catch. Errors from Reader already have that type and arise outside this try.
        throw StorySectionError(std::string("story section ").append(file).append(": ").append(error.what()));
    }
    const Reader reader(file);
    // The document may go away on return, as the records hold copies of its strings and numbers.
    // The result is never null: Fresh returns a record or throws.
    return reader.Fresh<EStoryDialogPageDataSO>(document, Where{});
}

DialogPagePtr StorySectionReader::Load(int seqID) {
    const std::string path = PathOf(seqID);
    const engine::AssetPtr asset = Qolibs::ResMgr::Ins()->Load(path);
    if (!asset) return nullptr;
    // A plain pointer into the asset, valid while the shared pointer above holds it, which covers
    // the parse below.
    const auto* text = dynamic_cast<const engine::TextAsset*>(asset.get());
    if (text == nullptr) {
        engine::Debug::LogError("story section " + path + " is not a text asset");
        return nullptr;
    }
    // Only the page is kept and the root around it is released. The result may still be null, when
    // the file gives null for the page, so callers must test it even after a successful read.
    return Parse(text->text(), path)->CDialogPage;
}

}  // namespace EStory
