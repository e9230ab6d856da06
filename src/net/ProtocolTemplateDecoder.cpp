/*
 * Walks a template's entries in order and takes each value from one shared reader, building a Lua
 * table as it goes. DecodeEntries, DecodeProtocolTemplateEntry and DecodeItem call one another to
 * handle lists and nested structures. The body carries no field names, so the entry order alone
 * decides which bytes belong to which field.
 */
#include "net/ProtocolTemplateDecoder.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Qolibs {

engine::LuaTable ProtocolTemplateDecoder::DecodeProtocolTemplate(std::string_view body,
                                                                 const LuaProtocolTemplate& protocolTemplate) const {
    ProtocolByteBuffer reader(body);
    return DecodeEntries(reader, protocolTemplate);
}

engine::LuaTable ProtocolTemplateDecoder::DecodeEntries(ProtocolByteBuffer& reader,
                                                        const LuaProtocolTemplate& protocolTemplate) const {
    engine::LuaTable table = mNewTable();
    for (const LuaProtocolTemplateEntry& entry : protocolTemplate.Entries()) {
        table.Set(entry.mName, DecodeProtocolTemplateEntry(reader, entry));
    }
    return table;
}

engine::LuaValue ProtocolTemplateDecoder::DecodeProtocolTemplateEntry(ProtocolByteBuffer& reader,
                                                                      const LuaProtocolTemplateEntry& entry) const {
    if (!entry.mIsRepeated) return DecodeItem(reader, entry);
    // The count is a signed 16-bit value; zero or a negative one yields an empty table. Lua lists
    // start at 1, so a count of 3 fills keys 1 to 3.
    const std::int16_t count = reader.ReadShort();
    engine::LuaTable list = mNewTable();
    for (std::int64_t i = 1; i <= count; ++i) list.Set(i, DecodeItem(reader, entry));
    return list;
}

engine::LuaValue ProtocolTemplateDecoder::DecodeItem(ProtocolByteBuffer& reader,
                                                     const LuaProtocolTemplateEntry& entry) const {
    if (!entry.mTypeStr) return {};
    if (!entry.mIsLuaTable) return DecodeBasicProperty(reader, *entry.mTypeStr);
    const LuaProtocolTemplate* structure = mProtocolTemplates.TryGetStructedTemplate(*entry.mTypeStr);
    if (!structure) throw std::runtime_error("Protocol subtype not registered : " + entry.mName);
    // The same reader goes down, so the field after the structure resumes right behind its last
    // byte.
    return DecodeEntries(reader, *structure);
}

engine::LuaValue ProtocolTemplateDecoder::DecodeBasicProperty(ProtocolByteBuffer& reader, const std::string& type) {
    // ReadByte is unsigned, so the byte 0xFF becomes 255.
    if (type == "int8") return static_cast<std::int64_t>(reader.ReadByte());
    if (type == "int16") return static_cast<std::int64_t>(reader.ReadShort());
    if (type == "int32") return static_cast<std::int64_t>(reader.ReadInt());
    // Handed to Lua as decimal text, which holds all 64 bits exactly.
    if (type == "int64str") return std::to_string(reader.ReadLong());
    if (type == "string") return reader.ReadUTF8String();
    // An unknown type name takes no bytes from the reader and gives nil.
    return {};
}

}  // namespace Qolibs
