/*
 * Parses Lua template tables into entry lists that the encoder and decoder look up by message id
 * or structure key. ParseEntries and ParseStructedTemplate call each other for nested tables, one
 * level per call. They carry the chain of enclosing tables and a staging map, which joins the
 * registered structures only when the whole template has parsed.
 */
#include "net/socket/ProtocolTemplateRepository.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/Debuger.h"

namespace Qolibs {

void ProtocolTemplateRepository::RegisterProtocolTemplate(std::int32_t msgID, const engine::LuaTable& templateTable) {
    // The first registration of an id wins; a later one is ignored without an error.
    if (!templateTable.IsValid() || mProtocolTemplates.contains(msgID)) return;
    // Structures are staged so that a failing registration leaves nothing behind.
    StructMap parsed;
    // The message's own table starts the chain, so a structure that leads back to it is caught
    // too.
    std::vector<engine::LuaTable> ancestors{templateTable};
    std::vector<LuaProtocolTemplateEntry> entries = ParseEntries(templateTable, ancestors, parsed);
    // Keys come from a counter that moves on with each structure, so staged ones do not clash with
    // those already stored.
    mStructedTemplates.merge(parsed);
    mProtocolTemplates.emplace(msgID, LuaProtocolTemplate::Message(msgID, std::move(entries)));
}

const LuaProtocolTemplate* ProtocolTemplateRepository::TryGetProtocolTemplate(std::int32_t msgID) const {
    const auto it = mProtocolTemplates.find(msgID);
    return it == mProtocolTemplates.end() ? nullptr : &it->second;
}

const LuaProtocolTemplate* ProtocolTemplateRepository::TryGetStructedTemplate(const std::string& objname) const {
    const auto it = mStructedTemplates.find(objname);
    return it == mStructedTemplates.end() ? nullptr : &it->second;
}

std::string ProtocolTemplateRepository::ParseStructedTemplate(const engine::LuaTable& templateTable,
                                                              std::vector<engine::LuaTable>& ancestors,
                                                              StructMap& parsed) {
    // The chain holds just the tables around this one. A table used by two sibling fields is
    // therefore fine and is parsed twice, under two keys.
    if (std::find(ancestors.begin(), ancestors.end(), templateTable) != ancestors.end()) {
        throw std::runtime_error("Protocol template contains itself");
    }
    // The number is taken before the nested tables are parsed: an outer structure gets struct#1
    // and the one inside it struct#2, although the inner one is stored first.
    std::string key = "struct#" + std::to_string(++mNextStructKey);
    ancestors.push_back(templateTable);
    std::vector<LuaProtocolTemplateEntry> entries = ParseEntries(templateTable, ancestors, parsed);
    ancestors.pop_back();
    parsed.emplace(key, LuaProtocolTemplate::Structure(key, std::move(entries)));
    return key;
}

std::vector<LuaProtocolTemplateEntry> ProtocolTemplateRepository::ParseEntries(
    const engine::LuaTable& templateTable, std::vector<engine::LuaTable>& ancestors, StructMap& parsed) {
    std::vector<LuaProtocolTemplateEntry> entries;
    // The order of the pairs becomes the entry order, and so the order of the fields in the body.
    // Values that are not tables are skipped.
    for (const auto& [key, value] : templateTable.Pairs()) {
        const auto* field = std::get_if<engine::LuaTable>(&value);
        if (!field) continue;
        LuaProtocolTemplateEntry entry;
        // A field is a table with its name in slot 1, its type in slot 2 and its repeat mark in
        // slot 4.
        const engine::LuaValue name = field->Get(1);
        if (const auto* text = std::get_if<std::string>(&name)) {
            entry.mName = *text;
        } else {
            throw std::runtime_error("Protocol field name must be text");
        }
        const engine::LuaValue type = field->Get(2);
        if (const auto* nested = std::get_if<engine::LuaTable>(&type)) {
            entry.mIsLuaTable = true;
            entry.mWireType = ProtocolWireType::Structure;
            entry.mTypeStr = ParseStructedTemplate(*nested, ancestors, parsed);
        } else if (const auto* typeName = std::get_if<std::string>(&type)) {
            entry.mTypeStr = *typeName;
            entry.mWireType = ProtocolWireTypeOf(*typeName);
        } else if (std::holds_alternative<std::monostate>(type)) {
            // The entry is kept without a type, and the encoder then writes no value for it.
            Debuger::Error("name[{0}] type is null", entry.mName);
        } else {
            throw std::runtime_error("Protocol field type must be a type name or a table : " + entry.mName);
        }
        // The mark counts by being there: a value other than nil makes the field a list.
        entry.mIsRepeated = !std::holds_alternative<std::monostate>(field->Get(4));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace Qolibs
