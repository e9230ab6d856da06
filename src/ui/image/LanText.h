#pragma once
// A label whose text is the localised text of a numeric key, looked up through the scripts'
// global text function "_TT", and refreshed when the language changes while it is enabled (or,
// when the change came while it was disabled, as it is enabled again). The lookup is shared by
// every label; it belongs to the Lua environment it came from and is fetched again once that
// environment has gone (a game reset), so labels never call into a closed one. A key of 0 or
// less is not looked up at start or on language changes (SetLanKey looks any new key up). Main
// thread only.
#include <string>

#include "core/launch/LanguageMgr.h"
#include "engine/lua/LuaFunction.h"
#include "engine/ui/Text.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class LanText : public engine::Text {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<LanText>& Fields();
    // The lookup: a 32-bit key to its text.
    using GetLanTextFun = engine::LuaFunction;

    // A different key is stored and, with a lookup, shown at once.
    void SetLanKey(int key);
    int LanKey() const { return m_lanKey; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The held lookup, fetched anew when there is none or its environment has gone.
    static bool HaveLookup();
    void Refresh();
    void RefreshIfKeyed();

    static GetLanTextFun sGetLanTextFun;

    int m_lanKey = -1;
    std::string m_lastLang;
    LanguageMgr::ListenerHandle mListener;
};

}  // namespace Qolibs
