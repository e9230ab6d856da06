/*
 * Walks a template's entries in order and appends each field's value, looked up by name in the Lua
 * table, to one shared buffer. Names and types are not written, so both ends must use the same
 * template. Structures recurse through EncodeProtocolTemplate, and lists write a count before
 * their items. A value that does not fit leaves by an exception from Fail, and the bytes written
 * so far stay in the buffer until the next message clears it.
 */
#include "net/socket/ProtocolMessageEncoder.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Qolibs {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// Decimal text as the platform's integer parser takes it: surrounding blanks and one sign allowed.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus but no plus, so the plus is removed here. "+42" becomes 42,
    // while "+-5" keeps its plus and is refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text with a tail such as "12a", and a number beyond 64 bits arrives
    // here as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The integer a number field holds: a Lua integer, a float with an integral value (whose text
// form is that integer), or decimal text.
std::int64_t IntegerOf(const engine::LuaValue& value, const std::string& field) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    if (const auto* number = std::get_if<double>(&value)) {
        // The bound lies just under 2^63, so the cast cannot overflow. NaN fails the first test
        // and infinity the second; 3.0 gives 3 and 3.5 is refused.
        if (std::trunc(*number) == *number && std::abs(*number) < 9.2e18) return static_cast<std::int64_t>(*number);
        Fail("Protocol field " + field + " is not an integer");
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (const auto parsed = ParseDecimal(*text)) return *parsed;
        Fail("Protocol field " + field + " is not a decimal integer : " + *text);
    }
    Fail("Protocol field " + field + " must be an integer");
}

template <class T>
T InRange(std::int64_t value, const std::string& field) {
    // The check compares true values, so -1 for an unsigned byte fails instead of turning into
    // 255.
    if (!std::in_range<T>(value)) Fail("Protocol field " + field + " is out of range : " + std::to_string(value));
    return static_cast<T>(value);
}

const std::string& TextOf(const engine::LuaValue& value, const std::string& field) {
    // Numbers are not converted: a Lua integer in a text field fails.
    const auto* text = std::get_if<std::string>(&value);
    if (!text) Fail("Protocol field " + field + " must be text");
    return *text;
}

}  // namespace

std::string ProtocolMessageEncoder::EncodeSendMessage(const engine::LuaTable& cusData,
                                                      const LuaProtocolTemplate& protocolTemplate) {
    // A message without fields has an empty body whatever the data is, so this comes before the
    // table check.
    if (protocolTemplate.Entries().empty()) return {};
    if (!cusData.IsValid()) Fail("Protocol message data must be a table");
    // Clearing at the start, not the end, also drops what a failed message left behind.
    mEncoderBuffer.Clear();
    EncodeProtocolTemplate(cusData, protocolTemplate);
    const std::size_t length = mEncoderBuffer.Length();
    // The longest body that passes is 65,527 bytes, which pads to 65,528. One byte more would pad
    // to 65,536, too much for 16 bits.
    if ((length / 8 + 1) * 8 > kMaxEncipheredBodyBytes) {
        Fail("Protocol message body too long : " + std::to_string(length) + " bytes");
    }
    return mEncoderBuffer.ToArray();
}

void ProtocolMessageEncoder::EncodeProtocolTemplate(const engine::LuaTable& data,
                                                    const LuaProtocolTemplate& protocolTemplate) {
    for (const LuaProtocolTemplateEntry& entry : protocolTemplate.Entries()) {
        EncodeProtocolTemplateEntry(data.Get(entry.mName), entry);
    }
}

void ProtocolMessageEncoder::EncodeProtocolTemplateEntry(const engine::LuaValue& value,
                                                         const LuaProtocolTemplateEntry& entry) {
    if (!entry.mIsRepeated) {
        EncodeItem(value, entry);
        return;
    }
    // A missing list goes out as an empty one, while a missing single number or text fails.
    if (std::holds_alternative<std::monostate>(value)) {
        mEncoderBuffer.WriteShort(0);
        return;
    }
    const auto* list = std::get_if<engine::LuaTable>(&value);
    if (!list) Fail("Protocol field " + entry.mName + " must be a list");
    // Items 1 to n, where n is the first index before a nil: exactly what the count promises.
    std::vector<engine::LuaValue> items;
    // The items are gathered first because the count goes out before them and the buffer can only
    // append.
    for (std::int64_t i = 1;; ++i) {
        engine::LuaValue item = list->Get(i);
        if (std::holds_alternative<std::monostate>(item)) break;
        // Tested before the push, so 32,767 items pass and the next one fails.
        if (items.size() == kMaxCount) Fail("Protocol field " + entry.mName + " has more than 32767 items");
        items.push_back(std::move(item));
    }
    mEncoderBuffer.WriteShort(static_cast<std::int16_t>(items.size()));
    for (const engine::LuaValue& item : items) EncodeItem(item, entry);
}

void ProtocolMessageEncoder::EncodeItem(const engine::LuaValue& value, const LuaProtocolTemplateEntry& entry) {
    // An entry without a type adds no bytes of its own, though a repeated one has already had its
    // count written.
    if (!entry.mTypeStr) return;
    if (!entry.mIsLuaTable) {
        EncodeBasicProperty(value, entry);
        return;
    }
    const LuaProtocolTemplate* structure = mProtocolTemplates.TryGetStructedTemplate(*entry.mTypeStr);
    if (!structure) Fail("Protocol subtype not registered : " + *entry.mTypeStr);
    const auto* table = std::get_if<engine::LuaTable>(&value);
    if (!table) Fail("Protocol field " + entry.mName + " must be a table");
    // The nested fields follow inline with no length or marker. The recursion ends because the
    // repository refuses a template that contains itself.
    EncodeProtocolTemplate(*table, *structure);
}

void ProtocolMessageEncoder::EncodeBasicProperty(const engine::LuaValue& value, const LuaProtocolTemplateEntry& entry) {
    const std::string& name = entry.mName;
    switch (entry.mWireType) {
        case ProtocolWireType::Int8:
            // The range is 0 to 255, matching the unsigned ReadByte on the decoding side.
            mEncoderBuffer.WriteByte(InRange<std::uint8_t>(IntegerOf(value, name), name));
            break;
        case ProtocolWireType::Int16:
            mEncoderBuffer.WriteShort(InRange<std::int16_t>(IntegerOf(value, name), name));
            break;
        case ProtocolWireType::Int32:
            mEncoderBuffer.WriteInt(InRange<std::int32_t>(IntegerOf(value, name), name));
            break;
        case ProtocolWireType::Int64Str: {
            // A 64-bit value must come as text, the form in which the template decoder also hands
            // it out.
            const std::string& text = TextOf(value, name);
            const auto parsed = ParseDecimal(text);
            if (!parsed) Fail("Protocol field " + name + " is not a 64-bit decimal integer : " + text);
            mEncoderBuffer.WriteLong(*parsed);
            break;
        }
        case ProtocolWireType::String: {
            const std::string& text = TextOf(value, name);
            // The limit counts bytes, not characters. ReadBytesStr takes the count as signed, so a
            // longer text would read back as a negative count.
            if (text.size() > kMaxCount) Fail("Protocol field " + name + " is longer than 32767 bytes");
            mEncoderBuffer.WriteUTF8String(text);
            break;
        }
        default:
            break;
    }
}

}  // namespace Qolibs
