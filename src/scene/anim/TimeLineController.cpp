/*
 * Manages a playable director on its own object and a two-level text table, object name first and
 * key second. Writing and reading both test the data folder before touching the table, so a value
 * stored before a file of that name appeared reads back empty while the file exists.
 */
#include "scene/anim/TimeLineController.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void TimeLineController::CreatePlayerAble() { gameObject()->AddComponent<engine::PlayableDirector>(); }

void TimeLineController::RemovePlayerAble() {
    engine::Object::Destroy(gameObject()->GetComponent<engine::PlayableDirector>());
}

void TimeLineController::SetTimeLineData(const std::string& objName, const std::string& keyname, const std::string& keyvalue) {
    if (engine::DataFolder::HasFile(keyname)) return;
    m_timelineDict.m_srcDict[objName].m_srcDict[keyname] = keyvalue;
}

std::string TimeLineController::ReloadData(const std::string& objName, const std::string& keyname, const std::string&) {
    if (engine::DataFolder::HasFile(keyname)) return {};
    // An unknown object name and an unknown key both end in the empty text.
    const DictionaryKStringVString* table = m_timelineDict.m_srcDict.Find(objName);
    if (!table) return {};
    const std::string* value = table->m_srcDict.Find(keyname);
    return value ? *value : std::string();
}

void TimeLineController::CleanUpAllData() { m_timelineDict.m_srcDict.Clear(); }

}  // namespace Qolibs
