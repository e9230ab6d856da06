/*
 * Supplies rich-text labels with matchers for their markup and with the emoji sprite table,
 * through one lazily created instance. Each of the two patterns starts as a built-in default that
 * a hand-written reader handles; a different pattern goes through ICU, compiled at its first
 * match. The sprite table is likewise parsed from a text asset when first asked for, and its rows
 * stay available even if a later row is bad.
 */
#include "ui/richtext/RichTextManager.h"

#include <charconv>
#include <string_view>

#include "core/log/Debuger.h"
#include "engine/assets/TextAsset.h"
#include "resources/cache/ResMgr.h"
#include "ui/richtext/DefaultPatterns.h"

namespace Qolibs {
namespace {

std::unique_ptr<RichTextManager>& Slot() {
    static std::unique_ptr<RichTextManager> instance;
    return instance;
}

// A decimal 32-bit integer; a trailing "\r" (a table saved with CR LF line ends) is tolerated.
bool ParseInt(std::string_view field, int& value) {
    // For example, "12\r" yields 12, while "12a", an empty field or a number too big for int
    // yields false.
    if (field.ends_with('\r')) field.remove_suffix(1);
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end && !field.empty();
}

}  // namespace

RichTextManager* RichTextManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RichTextManager>();
    return slot.get();
}

// Destroys the instance, so pointers from earlier Instance() calls dangle; the next call builds a
// fresh one.
void RichTextManager::ResetInstance() { Slot().reset(); }

std::string RichTextManager::DefaultTag() const {
    // Capture order matters to whoever reads the groups: 1 is the name, 2 the run of up to two
    // numbers, 3 the last of those, 4 the colour with its split sign, 5 the free text, 6 the part
    // from "=". The colour takes lower-case hex digits.
    return StartSign + "([0-9A-Za-z]+)((" + SplitSign + "[0-9]+){0,2})(" + SplitSign + "#[0-9a-f]{6})?(" + SplitSign +
           "[^=" + EndSign + "]+)?(=[^" + EndSign + "]+)?" + EndSign;
}

std::string RichTextManager::DefaultEffect() const {
    // The split sign is required even without a colour. The lookahead ends the body, group 3, at
    // the first closing tag.
    return "<material=([0-9A-Za-z]+)" + SplitSign + "(#[0-9a-f]{6})?>(((?!</material>).)*)</material>";
}

const std::string& RichTextManager::RegexTag() {
    if (mRegexTag.text.empty()) mRegexTag = {DefaultTag(), nullptr, false, true};
    return mRegexTag.text;
}

void RichTextManager::SetRegexTag(std::string pattern) {
    // Compared before the move below empties the argument. Replacing the whole record also drops
    // the old compiled pattern and its tried flag.
    const bool byHand = pattern == DefaultTag();
    mRegexTag = {std::move(pattern), nullptr, false, byHand};
}

const std::string& RichTextManager::RegexEffect() {
    if (mRegexEffect.text.empty()) mRegexEffect = {DefaultEffect(), nullptr, false, true};
    return mRegexEffect.text;
}

void RichTextManager::SetRegexEffect(std::string pattern) {
    const bool byHand = pattern == DefaultEffect();
    mRegexEffect = {std::move(pattern), nullptr, false, byHand};
}

MarkupMatcher RichTextManager::MatchTags(std::u16string_view text) {
    // Called for its side effect: it fills in the default if no pattern is set, which also settles
    // byHand before Match reads it.
    RegexTag();
    return Match(text, mRegexTag, FindDefaultTag);
}

MarkupMatcher RichTextManager::MatchEffects(std::u16string_view text) {
    RegexEffect();
    return Match(text, mRegexEffect, FindDefaultEffect);
}

MarkupMatcher RichTextManager::Match(std::u16string_view text, Pattern& pattern, MarkupMatcher::Reader reader) {
    if (pattern.byHand) return MarkupMatcher(text, reader);
    return MarkupMatcher(text, Compiled(pattern));
}

const icu::RegexPattern* RichTextManager::Compiled(Pattern& pattern) {
    if (!pattern.tried) {
        // Set before compiling, so a broken pattern is logged once and later calls return null
        // without another attempt.
        pattern.tried = true;
        UErrorCode status = U_ZERO_ERROR;
        UParseError where;
        pattern.compiled.reset(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern.text), 0, where, status));
        if (U_FAILURE(status)) {
            pattern.compiled.reset();
            Debuger::Error("RichText pattern does not compile: " + pattern.text + " (" + u_errorName(status) + ")");
        }
    }
    return pattern.compiled.get();
}

const std::map<std::string, RichTextManager::SpriteInfo>& RichTextManager::GetConfigData() {
    if (!mConfigLoaded) {
        // Marked even if loading fails, so a missing or malformed asset is not loaded again on
        // each call.
        mConfigLoaded = true;
        LoadConfig();
    }
    return gEmojiData;
}

void RichTextManager::LoadConfig() {
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(ResMgr::Ins()->Load(ConfigName));
    ResMgr::Ins()->UnLoad(ConfigName);
    if (!engine::IsAlive(asset)) {
        Debuger::Error("表情配置加载不到：" + ConfigName);
        return;
    }
    const std::string& all = asset->text();
    std::size_t lineNo = 0;
    // The bound includes size() so that a text ending in a newline yields one last empty line,
    // which is skipped; a final line without a newline is still read.
    for (std::size_t at = 0; at <= all.size(); ++lineNo) {
        std::size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        const std::string_view line(all.data() + at, end - at);
        at = end + 1;
        if (lineNo == 0 || line.empty()) continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        SpriteInfo row;
        // Columns are name, frame, index; further ones are ignored. Without a third tab the length
        // comes out huge and substr clamps it to the line's end.
        const bool parsed = tab2 != std::string_view::npos &&
                            ParseInt(line.substr(tab1 + 1, tab2 - tab1 - 1), row.frame) &&
                            ParseInt(line.substr(tab2 + 1, line.find('\t', tab2 + 1) - tab2 - 1), row.index);
        const std::string name(line.substr(0, tab1));
        if (!parsed || gEmojiData.contains(name)) {
            // The rows before it stay: one bad line should not blank every emoji.
            Debuger::Error("表情配置格式错误，第" + std::to_string(lineNo + 1) + "行：" + std::string(line));
            return;
        }
        gEmojiData[name] = row;
    }
}

}  // namespace Qolibs
