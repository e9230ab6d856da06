/*
 * Shows the text that the shared lookup returns for m_lanKey, on a new key, at start, on a
 * language change and when a label is enabled again. Each of these paths passes HaveLookup before
 * Refresh, which calls the lookup without testing it. m_lastLang remembers the language last seen,
 * so that OnEnable can tell whether it changed while the label was not listening.
 */
#include "ui/image/LanText.h"

#include "core/script/LuaModule.h"
#include "engine/assets/FieldTable.h"

namespace Qolibs {

LanText::GetLanTextFun LanText::sGetLanTextFun;

bool LanText::HaveLookup() {
    if (!sGetLanTextFun.IsValid()) sGetLanTextFun = LuaModule::Instance().GetLuaGlobalFunction<GetLanTextFun>("_TT");
    return sGetLanTextFun.IsValid();
}

void LanText::SetLanKey(int key) {
    if (key == m_lanKey) return;
    m_lanKey = key;
    if (HaveLookup()) Refresh();
}

void LanText::Awake() {
    Text::Awake();
    HaveLookup();
}

void LanText::Start() {
    RefreshIfKeyed();
    m_lastLang = LanguageMgr::Instance()->GetLanuage();
}

void LanText::OnEnable() {
    Text::OnEnable();
    mListener =
        LanguageMgr::Instance()->AddUpdateEvent([this](const std::string&, const std::string&) { RefreshIfKeyed(); });
    const std::string& current = LanguageMgr::Instance()->GetLanuage();
    if (current != m_lastLang) {
        m_lastLang = current;
        RefreshIfKeyed();
    }
}

void LanText::OnDisable() {
    // The listener captures this, so it is held only between OnEnable and OnDisable.
    LanguageMgr::Instance()->RemoveUpdateEvent(mListener);
    mListener.reset();
    Text::OnDisable();
}

void LanText::Refresh() { SetText(sGetLanTextFun.Evaluate<std::string>(m_lanKey)); }

void LanText::RefreshIfKeyed() {
    if (m_lanKey > 0 && HaveLookup()) Refresh();
}

const engine::FieldTable<LanText>& LanText::Fields() {
    static const auto table = engine::FieldTable<LanText>()
                                  .Include(engine::Text::Fields())
                                  .Value("m_lanKey", &LanText::m_lanKey);
    return table;
}

}  // namespace Qolibs
