#pragma once
// A timeline helper on a scene object: it adds and removes the object's playable director and
// keeps a key/value table per object name for the scripts. A key named after a file in the
// application's data folder is skipped (nothing stored, the empty text read back); a key that
// would leave the data folder names no file there, so it is stored like any other. The table
// lives with the component. Main thread only.
#include <string>

#include "core/data/DictionaryKStringVString.h"
#include "core/data/SerializableDictionary.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class TimeLineController final : public engine::MonoBehaviour {
public:
    class DictionaryKIntVHash_TimeLine : public SerializableDictionary<std::string, DictionaryKStringVString> {};

    DictionaryKIntVHash_TimeLine m_timelineDict;

    void CreatePlayerAble();
    void RemovePlayerAble();
    void SetTimeLineData(const std::string& objName, const std::string& keyname, const std::string& keyvalue);
    // The stored value, or the empty text; keyvalue is not used.
    std::string ReloadData(const std::string& objName, const std::string& keyname, const std::string& keyvalue);
    void CleanUpAllData();
};

}  // namespace Qolibs
