#include "core/config/TomlAscii.h"

#include <algorithm>
#include <cstdio>

#include "core/text/Utf8.h"

namespace Qolibs {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Whether a quote at `at` can open a string: at the start of a line (a quoted key) or after
// "=", "[", "{", "," or "." (a value, a table name, an item, a key part). A quote anywhere else
// is an error the parser reports, and what follows it is not text.
bool OpensText(std::string_view text, std::size_t at) {
    if (at == 0) return true;
    const std::size_t before = text.find_last_not_of(" \t", at - 1);
    return before == std::string_view::npos || std::string_view("\n=[{,.").find(text[before]) != std::string_view::npos;
}

class Rewrite {
public:
    explicit Rewrite(std::string_view text) : mText(text) { mOut.reserve(text.size()); }

    // False when a character is refused; it lies at Where().
    bool Run() {
        while (mAt < mText.size()) {
            const char c = mText[mAt];
            if (c == '#') {
                if (!Comment()) return false;
            } else if ((c == '"' || c == '\'') && OpensText(mText, mAt)) {
                if (!String(c)) return false;
            } else if (IsHigh(c)) {
                return false;
            } else {
                mOut += c;
                ++mAt;
            }
        }
        return true;
    }

    std::size_t Where() const { return mAt; }
    std::string Take() { return std::move(mOut); }

private:
    bool Comment() {
        const std::size_t end = std::min(mText.find('\n', mAt), mText.size());
        while (mAt < end) {
            if (!IsHigh(mText[mAt])) {
                mOut += mText[mAt++];
                continue;
            }
            const auto decoded = DecodeUtf8(mText, mAt);
            if (!decoded) return false;
            mOut += '?';
            mAt += decoded->second;
        }
        return true;
    }

    bool String(char quote) {
        const std::string opener(3, quote);
        const bool multiLine = mText.substr(mAt, 3) == opener;
        const bool literal = quote == '\'';
        const std::size_t delimiter = multiLine ? 3 : 1;
        mOut.append(delimiter, '"');
        mAt += delimiter;
        while (mAt < mText.size()) {
            const char c = mText[mAt];
            if (c == quote && (!multiLine || mText.substr(mAt, 3) == opener)) {
                // A multi-line string may end in up to two more quotes, which belong to its text.
                std::size_t run = delimiter;
                while (multiLine && run < 5 && mAt + run < mText.size() && mText[mAt + run] == quote) ++run;
                for (std::size_t extra = delimiter; extra < run; ++extra) AppendPlain(quote, literal);
                mOut.append(delimiter, '"');
                mAt += run;
                return true;
            }
            // An unclosed one-line string ends at its line; the parser reports it.
            if (!multiLine && c == '\n') return true;
            if (c == '\\' && !literal) {
                if (mAt + 1 < mText.size() && IsHigh(mText[mAt + 1])) {
                    ++mAt;
                    return false;
                }
                mOut.append(mText.substr(mAt, 2));
                mAt = std::min(mAt + 2, mText.size());
                continue;
            }
            if (IsHigh(c)) {
                const auto decoded = DecodeUtf8(mText, mAt);
                if (!decoded) return false;
                AppendEscape(decoded->first);
                mAt += decoded->second;
                continue;
            }
            AppendPlain(c, literal);
            ++mAt;
        }
        return true;
    }

    // A literal string's text keeps its meaning inside a basic string once its backslashes and
    // double quotes are escaped.
    void AppendPlain(char c, bool literal) {
        if (literal && (c == '\\' || c == '"')) mOut += '\\';
        mOut += c;
    }

    void AppendEscape(char32_t cp) {
        char escape[12];
        if (cp <= 0xFFFF) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(cp));
        } else {
            std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(cp));
        }
        mOut += escape;
    }

    std::string_view mText;
    std::size_t mAt = 0;
    std::string mOut;
};

}  // namespace

TomlAscii ToTomlAscii(std::string_view file) {
    const std::size_t skipped = file.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    Rewrite rewrite(file.substr(skipped));
    TomlAscii result;
    if (!rewrite.Run()) result.refusedAt = skipped + rewrite.Where();
    result.text = rewrite.Take();
    return result;
}

}  // namespace Qolibs
