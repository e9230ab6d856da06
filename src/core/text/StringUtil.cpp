#include "core/text/StringUtil.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "core/crypto/Base64.h"
#include "core/text/Hex.h"
#include "core/text/Utf8.h"

namespace Qolibs {
namespace {

constexpr int kBlockSize100k = 5;
// bzip2 can expand a few bytes into gigabytes; a compressed text larger than this is refused.
constexpr std::size_t kMaxDecompressedText = std::size_t{64} << 20;
constexpr std::size_t kOutputStep = std::size_t{64} << 10;
// bz_stream counts its input in unsigned int.
constexpr std::size_t kInputChunk = std::size_t{1} << 30;

class Bzip2Input {
public:
    explicit Bzip2Input(std::string_view bytes) : mBytes(bytes) {}
    // Hands the stream its next piece of input once it has taken the last one.
    void Feed(bz_stream& stream) {
        if (stream.avail_in != 0 || mAt == mBytes.size()) return;
        const std::size_t count = std::min(mBytes.size() - mAt, kInputChunk);
        stream.next_in = const_cast<char*>(mBytes.data() + mAt);
        stream.avail_in = static_cast<unsigned int>(count);
        mAt += count;
    }
    bool AllFed() const { return mAt == mBytes.size(); }

private:
    std::string_view mBytes;
    std::size_t mAt = 0;
};

// Grows `out` by one step and points the stream's output at the new room.
void MakeRoom(bz_stream& stream, std::string& out, std::size_t& used) {
    out.resize(used + kOutputStep);
    stream.next_out = out.data() + used;
    stream.avail_out = static_cast<unsigned int>(kOutputStep);
}

// Ends a bzip2 stream however its function is left.
template <int (*End)(bz_stream*)>
struct Bzip2Session {
    explicit Bzip2Session(bz_stream& s) : stream(s) {}
    ~Bzip2Session() { End(&stream); }
    Bzip2Session(const Bzip2Session&) = delete;
    Bzip2Session& operator=(const Bzip2Session&) = delete;
    bz_stream& stream;
};

std::string Bzip2Compress(std::string_view bytes) {
    bz_stream stream{};
    if (BZ2_bzCompressInit(&stream, kBlockSize100k, 0, 0) != BZ_OK) {
        throw std::runtime_error("bzip2: cannot start compression");
    }
    const Bzip2Session<BZ2_bzCompressEnd> session(stream);
    Bzip2Input input(bytes);
    std::string out;
    std::size_t used = 0;
    for (int result = BZ_RUN_OK; result != BZ_STREAM_END;) {
        input.Feed(stream);
        MakeRoom(stream, out, used);
        result = BZ2_bzCompress(&stream, input.AllFed() ? BZ_FINISH : BZ_RUN);
        used = out.size() - stream.avail_out;
        if (result != BZ_RUN_OK && result != BZ_FINISH_OK && result != BZ_STREAM_END) {
            throw std::runtime_error("bzip2: compression failed (" + std::to_string(result) + ")");
        }
    }
    out.resize(used);
    return out;
}

// One bzip2 stream; what follows its end is ignored.
std::string Bzip2Decompress(std::string_view bytes) {
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) throw std::runtime_error("bzip2: cannot start decompression");
    const Bzip2Session<BZ2_bzDecompressEnd> session(stream);
    Bzip2Input input(bytes);
    std::string out;
    std::size_t used = 0;
    for (;;) {
        input.Feed(stream);
        MakeRoom(stream, out, used);
        const int result = BZ2_bzDecompress(&stream);
        used = out.size() - stream.avail_out;
        if (result == BZ_STREAM_END) break;
        if (result == BZ_DATA_ERROR_MAGIC) throw std::runtime_error("bzip2: not a bzip2 stream");
        if (result != BZ_OK) throw std::runtime_error("bzip2: damaged data");
        if (stream.avail_out != 0 && stream.avail_in == 0 && input.AllFed()) {
            throw std::runtime_error("bzip2: unexpected end of data");
        }
        if (used > kMaxDecompressedText) throw std::length_error("bzip2: decompressed text larger than 64 MiB");
    }
    out.resize(used);
    return out;
}

// The named character references of HTML 4, plus "apos".
const std::unordered_map<std::string_view, char32_t>& NamedReferences() {
    static const std::unordered_map<std::string_view, char32_t> names = {
        {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62}, {"nbsp", 160}, {"iexcl", 161}, {"cent", 162},
        {"pound", 163}, {"curren", 164}, {"yen", 165}, {"brvbar", 166}, {"sect", 167}, {"uml", 168}, {"copy", 169},
        {"ordf", 170}, {"laquo", 171}, {"not", 172}, {"shy", 173}, {"reg", 174}, {"macr", 175}, {"deg", 176},
        {"plusmn", 177}, {"sup2", 178}, {"sup3", 179}, {"acute", 180}, {"micro", 181}, {"para", 182}, {"middot", 183},
        {"cedil", 184}, {"sup1", 185}, {"ordm", 186}, {"raquo", 187}, {"frac14", 188}, {"frac12", 189}, {"frac34", 190},
        {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193}, {"Acirc", 194}, {"Atilde", 195}, {"Auml", 196},
        {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199}, {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202},
        {"Euml", 203}, {"Igrave", 204}, {"Iacute", 205}, {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209},
        {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212}, {"Otilde", 213}, {"Ouml", 214}, {"times", 215},
        {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218}, {"Ucirc", 219}, {"Uuml", 220}, {"Yacute", 221},
        {"THORN", 222}, {"szlig", 223}, {"agrave", 224}, {"aacute", 225}, {"acirc", 226}, {"atilde", 227},
        {"auml", 228}, {"aring", 229}, {"aelig", 230}, {"ccedil", 231}, {"egrave", 232}, {"eacute", 233},
        {"ecirc", 234}, {"euml", 235}, {"igrave", 236}, {"iacute", 237}, {"icirc", 238}, {"iuml", 239}, {"eth", 240},
        {"ntilde", 241}, {"ograve", 242}, {"oacute", 243}, {"ocirc", 244}, {"otilde", 245}, {"ouml", 246},
        {"divide", 247}, {"oslash", 248}, {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251}, {"uuml", 252},
        {"yacute", 253}, {"thorn", 254}, {"yuml", 255}, {"OElig", 338}, {"oelig", 339}, {"Scaron", 352},
        {"scaron", 353}, {"Yuml", 376}, {"fnof", 402}, {"circ", 710}, {"tilde", 732}, {"Alpha", 913}, {"Beta", 914},
        {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917}, {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921},
        {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924}, {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928},
        {"Rho", 929}, {"Sigma", 931}, {"Tau", 932}, {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936},
        {"Omega", 937}, {"alpha", 945}, {"beta", 946}, {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950},
        {"eta", 951}, {"theta", 952}, {"iota", 953}, {"kappa", 954}, {"lambda", 955}, {"mu", 956}, {"nu", 957},
        {"xi", 958}, {"omicron", 959}, {"pi", 960}, {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964},
        {"upsilon", 965}, {"phi", 966}, {"chi", 967}, {"psi", 968}, {"omega", 969}, {"thetasym", 977}, {"upsih", 978},
        {"piv", 982}, {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206},
        {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218},
        {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226},
        {"hellip", 8230}, {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249}, {"rsaquo", 8250},
        {"oline", 8254}, {"frasl", 8260}, {"euro", 8364}, {"image", 8465}, {"weierp", 8472}, {"real", 8476},
        {"trade", 8482}, {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595},
        {"harr", 8596}, {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657}, {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660},
        {"forall", 8704}, {"part", 8706}, {"exist", 8707}, {"empty", 8709}, {"nabla", 8711}, {"isin", 8712},
        {"notin", 8713}, {"ni", 8715}, {"prod", 8719}, {"sum", 8721}, {"minus", 8722}, {"lowast", 8727},
        {"radic", 8730}, {"prop", 8733}, {"infin", 8734}, {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745},
        {"cup", 8746}, {"int", 8747}, {"there4", 8756}, {"sim", 8764}, {"cong", 8773}, {"asymp", 8776}, {"ne", 8800},
        {"equiv", 8801}, {"le", 8804}, {"ge", 8805}, {"sub", 8834}, {"sup", 8835}, {"nsub", 8836}, {"sube", 8838},
        {"supe", 8839}, {"oplus", 8853}, {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968},
        {"rceil", 8969}, {"lfloor", 8970}, {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002}, {"loz", 9674},
        {"spades", 9824}, {"clubs", 9827}, {"hearts", 9829}, {"diams", 9830}
    };
    return names;
}

bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Hexadecimal digits only, no blanks or sign.
std::optional<std::int64_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return value;
}

// A 32-bit integer as the platform's integer reading takes it: blanks around it and a sign are
// allowed, so "&# 65;" and "&#+65;" are references too.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsNumberBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::size_t first = at;
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (at == first) return std::nullopt;
    while (at < text.size() && IsNumberBlank(text[at])) ++at;
    if (at != text.size()) return std::nullopt;
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return value;
}

// The character a reference body (between "&" and ";") stands for.
std::optional<char32_t> ResolveReference(std::string_view body) {
    if (body.size() > 1 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::optional<std::int64_t> value = hex ? ParseHex(body.substr(2)) : ParseDecimal(body.substr(1));
        if (!value || *value < 0 || *value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) return std::nullopt;
        return static_cast<char32_t>(*value);
    }
    const auto& names = NamedReferences();
    const auto found = names.find(body);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::vector<std::string> StringUtil::SplitWithString(std::string_view sourceString, std::string_view splitString) {
    if (splitString.empty()) throw std::invalid_argument("SplitWithString needs a non-empty separator");
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = sourceString.find(splitString); at != std::string_view::npos;
         at = sourceString.find(splitString, start)) {
        parts.emplace_back(sourceString.substr(start, at - start));
        start = at + splitString.size();
    }
    parts.emplace_back(sourceString.substr(start));
    return parts;
}

std::string StringUtil::CompressStr(std::string_view text) {
    if (text.empty()) return {};
    return Base64::Encode(Bzip2Compress(text));
}

std::string StringUtil::DeCompressStr(std::string_view text) {
    if (text.empty()) return {};
    return Bzip2Decompress(Base64::Decode(text));
}

Dictionary<std::string, std::string> StringUtil::PraseJson(std::string_view json) {
    std::string flat(json);
    std::erase_if(flat, [](char c) { return c == '\'' || c == '{' || c == '}'; });
    Dictionary<std::string, std::string> entries;
    for (const std::string& piece : SplitWithString(flat, ",")) {
        const std::vector<std::string> pair = SplitWithString(piece, ":");
        if (pair.size() < 2) throw std::out_of_range("Index was outside the bounds of the array.");
        entries.Add(pair[0], pair[1]);
    }
    return entries;
}

std::string StringUtil::HtmlEncode(std::string_view htmlDecodedString) {
    std::string out;
    out.reserve(htmlDecodedString.size());
    for (std::size_t at = 0; at < htmlDecodedString.size();) {
        const char c = htmlDecodedString[at];
        switch (c) {
            case '&': out += "&amp;"; ++at; continue;
            case '<': out += "&lt;"; ++at; continue;
            case '>': out += "&gt;"; ++at; continue;
            case '"': out += "&quot;"; ++at; continue;
            case '\'': out += "&#39;"; ++at; continue;
            default: break;
        }
        const auto decoded = DecodeUtf8(htmlDecodedString, at);
        if (!decoded) {
            // Not UTF-8: passed on as it is rather than guessed at.
            out += c;
            ++at;
        } else if (decoded->first >= 0xA0) {
            out += "&#" + std::to_string(static_cast<std::uint32_t>(decoded->first)) + ";";
            at += decoded->second;
        } else {
            out.append(htmlDecodedString.substr(at, decoded->second));
            at += decoded->second;
        }
    }
    return out;
}

std::string StringUtil::HtmlDecode(std::string_view htmlEncodedString) {
    std::string out;
    out.reserve(htmlEncodedString.size());
    for (std::size_t at = 0; at < htmlEncodedString.size();) {
        const char c = htmlEncodedString[at];
        if (c == '&') {
            const std::size_t end = htmlEncodedString.find_first_of(";&", at + 1);
            if (end != std::string_view::npos && htmlEncodedString[end] == ';') {
                if (const auto cp = ResolveReference(htmlEncodedString.substr(at + 1, end - at - 1))) {
                    AppendUtf8(out, *cp);
                    at = end + 1;
                    continue;
                }
            }
        }
        out += c;
        ++at;
    }
    return out;
}

}  // namespace Qolibs
