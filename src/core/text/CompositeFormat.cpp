#include "core/text/CompositeFormat.h"

#include <type_traits>

#include "engine/text/FormatException.h"
#include "engine/text/NumericFormat.h"
#include "engine/text/TextForm.h"

namespace Qolibs {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// The platform stops reading index and alignment digits at this size.
constexpr std::size_t kNumberLimit = 1000000;

[[noreturn]] void Malformed() { throw engine::FormatException(kBadFormat); }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text of one item's arguments; the platform's parser, step by step.
class ItemReader {
public:
    ItemReader(std::string_view format, std::size_t pos) : mFormat(format), mPos(pos) {}

    std::size_t Position() const { return mPos; }
    bool AtEnd() const { return mPos == mFormat.size(); }
    char Peek() const { return mFormat[mPos]; }

    // Requires a digit here; reads digits until a non-digit or the limit; text must follow.
    std::size_t Number() {
        if (AtEnd() || !IsAsciiDigit(Peek())) Malformed();
        std::size_t value = 0;
        do {
            value = value * 10 + static_cast<std::size_t>(Peek() - '0');
            Advance();
        } while (IsAsciiDigit(Peek()) && value < kNumberLimit);
        return value;
    }

    void SkipBlanks() {
        while (!AtEnd() && Peek() == ' ') ++mPos;
    }

    // Moves on; an item may never end the text.
    void Advance() {
        ++mPos;
        if (AtEnd()) Malformed();
    }

    // The text after ':' up to the closing brace, with "{{" and "}}" read as single braces.
    std::string FormatString() {
        std::string out;
        while (true) {
            if (AtEnd()) Malformed();
            const char c = mFormat[mPos++];
            const bool doubled = !AtEnd() && Peek() == c;
            if (c == '{') {
                if (!doubled) Malformed();
                ++mPos;
            } else if (c == '}') {
                if (!doubled) {
                    --mPos;
                    return out;
                }
                ++mPos;
            }
            out += c;
        }
    }

private:
    std::string_view mFormat;
    std::size_t mPos;
};

std::string FormatValue(const engine::FormatArg& arg, const std::string& format) {
    if (format.empty()) return engine::TextForm::Of(arg);
    if (const auto* integer = std::get_if<std::int64_t>(&arg)) return engine::NumericFormat::Format(*integer, format);
    if (const auto* floating = std::get_if<double>(&arg)) return engine::NumericFormat::Format(*floating, format);
    return engine::TextForm::Of(arg);
}

// Alignment counts characters, so a UTF-8 continuation byte does not count.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const engine::FormatArg> args) {
    std::string out;
    std::size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos++];
        const bool doubled = pos < format.size() && format[pos] == c;
        if (c == '}') {
            if (!doubled) Malformed();
            ++pos;
        } else if (c == '{') {
            if (!doubled) {
                ItemReader item(format, pos);
                const std::size_t index = item.Number();
                if (index >= args.size()) throw engine::FormatException(kBadIndex);
                item.SkipBlanks();
                bool leftJustify = false;
                std::size_t width = 0;
                if (item.Peek() == ',') {
                    item.Advance();
                    item.SkipBlanks();
                    if (item.AtEnd()) Malformed();
                    if (item.Peek() == '-') {
                        leftJustify = true;
                        item.Advance();
                    }
                    width = item.Number();
                }
                item.SkipBlanks();
                std::string itemFormat;
                if (!item.AtEnd() && item.Peek() == ':') {
                    item.Advance();
                    itemFormat = item.FormatString();
                }
                if (item.AtEnd() || item.Peek() != '}') Malformed();
                const std::string text = FormatValue(args[index], itemFormat);
                const std::size_t length = CharacterCount(text);
                const std::string padding(width > length ? width - length : 0, ' ');
                out += leftJustify ? text + padding : padding + text;
                pos = item.Position() + 1;
                continue;
            }
            ++pos;
        }
        out += c;
    }
    return out;
}

}  // namespace Qolibs
