/*
 * Edits the interval list of a clip's record and converts the record to and from JSON text.
 * FromJson parses the text, then a Reader checks the type of each known member before storing it
 * and throws on the first mismatch, so a half-filled record never reaches the caller.
 */
#include "story/lipsync/EAudioDetail.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

// Typed member access for one file. `where` is the prefix of the member's path, so errors name
// members like "allAEvents[2].StartTime_Int". An absent member leaves its field as it was.
class Reader {
public:
    explicit Reader(const std::string& file) : mFile(file) {}

    [[noreturn]] void Fail(const std::string& where, const Json& value, const char* expected) const {
        throw SpectrumFileError(std::string("spectrum file ")
                                    .append(mFile)
                                    .append(": ")
                                    .append(where.empty() ? std::string("the root") : where)
                                    .append(" expects ")
                                    .append(expected)
                                    .append(", not ")
                                    .append(value.dump()));
    }
    // Points into `object`, so the result lasts only as long as the parsed document.
    const Json* Find(const Json& object, const char* name) const {
        const auto found = object.find(name);
        return found == object.end() ? nullptr : &*found;
    }
    const Json& Object(const Json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, value, "an object");
        return value;
    }
    void Number(const Json& object, const char* name, double& field, const std::string& where) const {
        const Json* value = Find(object, name);
        if (value == nullptr) return;
        if (!value->is_number()) Fail(where + name, *value, "a number");
        field = value->get<double>();
    }
    void Integer(const Json& object, const char* name, std::int32_t& field, const std::string& where) const {
        const Json* value = Find(object, name);
        if (value == nullptr) return;
        // A value that is not a number becomes NaN, which fails the comparisons below and so takes
        // the same error path. 12 and 12.0 both pass as 12; 12.5 and 3000000000 are refused. The
        // range must be checked before the cast, which is undefined for a double that does not
        // fit.
        const double d = value->is_number() ? value->get<double>() : std::nan("");
        if (!(std::trunc(d) == d && d >= std::numeric_limits<std::int32_t>::min() &&
              d <= std::numeric_limits<std::int32_t>::max())) {
            Fail(where + name, *value, "an integral number within 32 bits");
        }
        field = static_cast<std::int32_t>(d);
    }
    void Text(const Json& object, const char* name, std::optional<std::string>& field, const std::string& where) const {
        const Json* value = Find(object, name);
        if (value == nullptr) return;
        // ToJson writes an absent path as null, so null clears the field, unlike a missing member.
        if (value->is_null()) {
            field.reset();
        } else if (value->is_string()) {
            field = value->get<std::string>();
        } else {
            Fail(where + name, *value, "a string");
        }
    }
    void Events(const Json& object, std::vector<EAudioEvent>& field) const {
        const Json* value = Find(object, "allAEvents");
        if (value == nullptr || value->is_null()) return;
        if (!value->is_array()) Fail("allAEvents", *value, "a list");
        field.clear();
        for (std::size_t i = 0; i < value->size(); ++i) {
            const std::string where = std::string("allAEvents[").append(std::to_string(i)).append("].");
            // Drops the trailing dot, so an entry that is not an object is reported as
            // "allAEvents[2]".
            const Json& o = Object((*value)[i], where.substr(0, where.size() - 1));
            EAudioEvent& event = field.emplace_back();
            Number(o, "StartTime_double", event.StartTime_double, where);
            Number(o, "EndTime_double", event.EndTime_double, where);
            Integer(o, "StartTime_Int", event.StartTime_Int, where);
            Integer(o, "EndTime_Int", event.EndTime_Int, where);
        }
    }

private:
    // A reference, not a copy: the file name must outlive the Reader, as FromJson's parameter
    // does.
    const std::string& mFile;
};
}  // namespace

void EAudioDetail::RemoveALastOne() {
    if (!allAEvents.empty()) allAEvents.pop_back();
}

// The returned reference holds only until the list next grows or drops this entry.
EAudioEvent& EAudioDetail::MakeNewAEvent() {
    EAudioEvent& event = allAEvents.emplace_back();
    // The marker by which AudioMonitor recognises an interval still open when the clip stops;
    // closing overwrites it.
    event.EndTime_Int = -1;
    return event;
}

std::string EAudioDetail::GetFileName() const {
    std::string name = AudioPath.value_or(std::string());
    // "Assets/cv/a.wav" becomes "Assets_cv_a_wav", a single name with no folders in it.
    for (char& c : name) {
        if (c == '/' || c == '.') c = '_';
    }
    return name;
}

std::string EAudioDetail::SpectrumFilePath() const {
    return std::string(kSpectrumFolder).append(GetFileName()).append(".json");
}

std::string EAudioDetail::ToJson() const {
    // Made an array explicitly: a default Json is null, while a record without intervals is
    // written as [].
    Json events = Json::array();
    for (const EAudioEvent& e : allAEvents) {
        events.push_back(Json{{"StartTime_double", e.StartTime_double},
                              {"EndTime_double", e.EndTime_double},
                              {"StartTime_Int", e.StartTime_Int},
                              {"EndTime_Int", e.EndTime_Int}});
    }
    // Both branches are wrapped in Json to give the conditional one type.
    const Json document = {{"AudioPath", AudioPath ? Json(*AudioPath) : Json(nullptr)},
                           {"ClipLength", ClipLength},
                           {"allAEvents", std::move(events)}};
    return document.dump();
}

EAudioDetail EAudioDetail::FromJson(std::string_view text, const std::string& file) {
    const Reader reader(file);
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& error) {
        // Parser errors are rethrown as SpectrumFileError, so callers meet the same exception type
        // for malformed text as for a wrong member.
        throw SpectrumFileError(std::string("spectrum file ").append(file).append(": ").append(error.what()));
    }
    const Json& root = reader.Object(document, "");
    EAudioDetail detail;
    reader.Text(root, "AudioPath", detail.AudioPath, "");
    reader.Number(root, "ClipLength", detail.ClipLength, "");
    reader.Events(root, detail.allAEvents);
    return detail;
}
