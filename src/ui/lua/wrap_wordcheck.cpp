// The story word check, reached by the scripts by name as Qolibs.DFAUtil.
#include <memory>
#include <string>
#include <vector>

#include "core/text/Utf8.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaRegistry.h"
#include "ui/DFAUtil.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

// The word trie as the scripts read it: nested tables keyed by one-character strings, with
// "IsEnd" 1 where a word ends; nil before it is built.
struct LuaTrie {
    // Borrowed from DFAUtil::lib and not owned, so it is good just as long as that trie stays in
    // place.
    const DFAUtil::Node* node;
};


}  // namespace
}  // namespace Qolibs

// The specialisation has to sit outside Qolibs and come before RegisterWordCheck, whose "lib"
// property uses it.
template <>
struct engine::LuaStack<Qolibs::LuaTrie> {
    // Copies the trie depth first into new tables and leaves one value on the stack. With the word
    // "ab" in the trie, lib.a.b.IsEnd reads 1. Reading lib again copies the whole trie again, so a
    // script that walks it should hold on to the first result.
    static void Push(lua_State* L, const Qolibs::LuaTrie& trie) {
        if (trie.node == nullptr) {
            lua_pushnil(L);
            return;
        }
        // The one extra slot is for IsEnd, which shares the table with the children.
        lua_createtable(L, 0, static_cast<int>(trie.node->children.size()) + 1);
        for (const auto& [unit, child] : trie.node->children) {
            // The recursive call leaves the child's table on top, which puts the parent at -2;
            // lua_setfield then pops the child, so the parent is on top again for the next unit.
            Push(L, {child.get()});
            lua_setfield(L, -2, Qolibs::FromUtf16(std::u16string(1, unit)).c_str());
        }
        lua_pushinteger(L, trie.node->IsEnd);
        lua_setfield(L, -2, "IsEnd");
    }
};


namespace Qolibs {
namespace {

void RegisterWordCheck() {
    using D = DFAUtil::Data;
    auto& registry = engine::LuaRegistry::Instance();
    registry.Class<DFAUtil>("Qolibs.DFAUtil")
        .StaticProperty("datas",
                        [] {
                            std::vector<engine::LuaCopyArg<D>> records;
                            for (const D& data : DFAUtil::datas) records.push_back({data});
                            return records;
                        })
        .StaticProperty("words",
                        []() -> std::optional<std::vector<std::string>> {
                            // Nil tells a script that there is no word list yet, as distinct from
                            // an empty one.
                            if (!DFAUtil::words) return std::nullopt;
                            return std::vector<std::string>(DFAUtil::words->begin(), DFAUtil::words->end());
                        })
        .StaticProperty("lib", [] { return LuaTrie{DFAUtil::lib.get()}; })
        .StaticFunction("InitDFA", [] { DFAUtil::InitDFA(); })
        .StaticFunction("GetAllForbiddenWords", [](std::string text) { return DFAUtil::GetAllForbiddenWords(text); })
        .StaticFunction("DebugBuilerString",
                        [](std::string text, int storyId, int id) { DFAUtil::DebugBuilerString(text, storyId, id); })
        .StaticFunction("CreateLogs", [] { DFAUtil::CreateLogs(); });
    registry.Class<D>("Qolibs.DFAUtil.Data")
        .Constructor<>()
        .Property(
            "s", [](D* d) { return d->s; }, [](D* d, std::string v) { d->s = std::move(v); })
        .Property(
            "storyId", [](D* d) { return d->storyId; }, [](D* d, int v) { d->storyId = v; })
        .Property(
            "id", [](D* d) { return d->id; }, [](D* d, int v) { d->id = v; })
        .Property(
            "filters", [](D* d) { return d->filters; }, [](D* d, std::vector<std::string> v) { d->filters = std::move(v); });
}

}  // namespace

void RegisterWordCheckLua() {
    // Named so that it lives to the end of the function; an unnamed temporary would be gone before
    // OnDemand runs.
    const engine::LuaModuleScope scope("qo_ui");
    engine::LuaRegistry::Instance().OnDemand([] { RegisterWordCheck(); });
}

}  // namespace Qolibs
