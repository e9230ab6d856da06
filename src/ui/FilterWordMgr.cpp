/*
 * Loads the word list and answers questions about texts from it. Init keeps each word twice, as
 * UTF-8 for handing out and as UTF-16 for searching, and then splits the UTF-16 words into three
 * classes. The presence checks search the text as it stands. Filter first masks such plain
 * occurrences and then sends the result through one gap pass per class, each working on the output
 * of the pass before.
 */
#include "ui/FilterWordMgr.h"

#include <algorithm>

#include "core/text/Utf8.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/Debug.h"
#include "resources/cache/ResMgr.h"
#include "ui/WordFile.h"

namespace Qolibs {
namespace {

// This set has two uses: HasIllegalWord rejects a text that holds one of these characters, and the
// Sign pass skips them, so changing it alters both.
bool IsSignChar(char16_t c) { return c == u'\\' || c == u'/' || c == u'$' || c == u'@' || c == u'<' || c == u'>' || c == u'.' || c == u'^'; }
// Both ends belong to the range. Chinese punctuation lies outside it and so counts as a separator
// in the China pass and as a forbidden character in names.
bool IsChinese(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Maps one unit to one unit, so the lowered copy keeps its length and an index found in it is
// valid in the original text; ClassCheck depends on this.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
std::u16string Lower(std::u16string text) {
    for (char16_t& c : text) c = Lower(c);
    return text;
}

}  // namespace

FilterWordMgr* FilterWordMgr::Instance() {
    static FilterWordMgr instance;
    return &instance;
}

void FilterWordMgr::Init(std::function<void(bool)> callBack) {
    mFilterWordList.clear();
    mWords.clear();
    // The callback is captured by reference and lives only as long as Init, so the lambda must not
    // be kept for a later run.
    ResMgr::Ins()->PreLoad(FilterWordPath, [this, &callBack](const LoadArg&) {
        const auto text = ResMgr::Ins()->Load<engine::TextAsset>(FilterWordPath);
        if (!text) {
            engine::Debug::LogWarning("屏蔽词配置读取出错");
            if (callBack) callBack(false);
            return;
        }
        for (std::u16string& word : SplitWordFile(ToUtf16(text->text()))) {
            // Empty words must stay out: one would be found in every text, would keep the masking
            // loop in Filter from advancing, and has no first character for ClassCheck to read.
            if (word.empty()) continue;
            // Both lists grow together, so index i names the same word in each;
            // GetAllSensitiveWords relies on that. The conversion has to come before the move
            // empties the word.
            mFilterWordList.push_back(FromUtf16(word));
            mWords.push_back(std::move(word));
        }
        BuildClasses();
        if (callBack) callBack(true);
    }, LoadArg());
}

void FilterWordMgr::BuildClasses() {
    mLoaded = true;
    mSignChecks.clear();
    mChinaChecks.clear();
    mEnglishChecks.clear();
    for (const auto& word : mWords) {
        const bool englishOnly = std::all_of(word.begin(), word.end(), IsAsciiLetter);
        const bool chineseOnly = std::all_of(word.begin(), word.end(), IsChinese);
        if (englishOnly) mEnglishChecks.push_back(word);
        else if (!chineseOnly) mSignChecks.push_back(word);
        else mChinaChecks.push_back(word);
    }
}

bool FilterWordMgr::AnyWordOccurs(const std::u16string& text) const {
    return std::any_of(mWords.begin(), mWords.end(), [&](const std::u16string& word) { return text.find(word) != std::u16string::npos; });
}

bool FilterWordMgr::HasIllegalWord(const std::string& text) const {
    if (!mLoaded) return true;  // the sign pattern is still empty, and an empty pattern matches everything
    const std::u16string units = ToUtf16(text);
    return std::any_of(units.begin(), units.end(), [](char16_t c) { return !IsWhiteSpace(c) && IsSignChar(c); });
}

// A sign character is enough by itself: "a.b" counts as filtered even when no listed word occurs
// in it.
bool FilterWordMgr::HasFilterWord(const std::string& text) const { return HasIllegalWord(text) || AnyWordOccurs(ToUtf16(text)); }

std::optional<std::vector<std::string>> FilterWordMgr::GetAllSensitiveWords(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    const std::u16string units = ToUtf16(text);
    std::vector<std::string> found;
    // The result follows the order of the list, not of the text, and overlaps count. With "ab" and
    // "abc" listed, "abcabc" gives both, each once.
    for (std::size_t i = 0; i < mWords.size(); ++i) {
        if (units.find(mWords[i]) != std::u16string::npos) found.push_back(mFilterWordList[i]);
    }
    if (found.empty()) return std::nullopt;
    return found;
}

bool FilterWordMgr::HasReNameFilterWord(const std::string& text) const {
    const std::u16string units = ToUtf16(text);
    // Names may hold only ASCII letters, digits and Chinese characters, so a space or an
    // underscore is refused. An empty name passes this test.
    const bool outsideName = std::any_of(units.begin(), units.end(), [](char16_t c) { return !IsAsciiLetter(c) && !IsAsciiDigit(c) && !IsChinese(c); });
    return outsideName || AnyWordOccurs(units);
}

std::string FilterWordMgr::Filter(const std::string& text) const {
    std::u16string units = ToUtf16(text);
    std::vector<const std::u16string*> found;
    // Words are picked before any masking, so a listed word made of "*" is not picked because of
    // stars put in for another word. The pointers stay valid because mWords does not change here.
    for (const auto& word : mWords) {
        if (units.find(word) != std::u16string::npos) found.push_back(&word);
    }
    for (const auto* word : found) {
        // The mask is as long as the word, so positions hold, and the search resumes behind it;
        // otherwise a word made of "*" would be found again at the same place.
        for (std::size_t at = units.find(*word); at != std::u16string::npos; at = units.find(*word, at + word->size())) {
            units.replace(at, word->size(), word->size(), u'*');
        }
    }
    units = ClassCheck(std::move(units), WordClass::Sign);
    units = ClassCheck(std::move(units), WordClass::China);
    units = ClassCheck(std::move(units), WordClass::English);
    return FromUtf16(units);
}

std::u16string FilterWordMgr::ClassCheck(std::u16string text, WordClass wordClass) const {
    const auto& words = wordClass == WordClass::Sign ? mSignChecks : wordClass == WordClass::China ? mChinaChecks : mEnglishChecks;
    auto stripped = [wordClass](char16_t c) {
        switch (wordClass) {
            case WordClass::Sign: return IsSignChar(c) || IsWhiteSpace(c);
            case WordClass::China: return !IsChinese(c);
            case WordClass::English: return !IsAsciiLetter(c);
        }
        return false;
    };
    // Each round masks one find and strips the changed text afresh, until no word of the class is
    // left. The first word in list order that occurs is taken, not the leftmost one in the text.
    while (true) {
        std::u16string kept;
        for (const char16_t c : text) {
            if (!stripped(c)) kept += Lower(c);
        }
        const std::u16string* word = nullptr;
        std::size_t a = std::u16string::npos;
        for (const auto& candidate : words) {
            a = kept.find(candidate);
            if (a != std::u16string::npos) {
                word = &candidate;
                break;
            }
        }
        if (!word) return text;
        const char16_t first = (*word)[0];
        // Maps the find back to the unstripped text by counting the word's first character up to
        // the match. For "bad" in "b b-a-d" the English pass keeps "bbad" and finds the word at 1,
        // so k is 2 and the second "b" gives p = 2. Masking then yields "b *-*-*", with the
        // separators left in place.
        const auto k = std::count(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(a) + 1, first);
        const std::u16string lower = Lower(text);
        std::size_t p = std::u16string::npos;
        for (std::ptrdiff_t n = 0, from = 0; n < k; ++n) {
            p = lower.find(first, static_cast<std::size_t>(from));
            if (p == std::u16string::npos) return text;
            from = static_cast<std::ptrdiff_t>(p) + 1;
        }
        const std::u16string before = text;
        for (const char16_t c : *word) {
            const std::size_t q = lower.find(c, p);
            if (q != std::u16string::npos) text[q] = u'*';
        }
        // A word that masking cannot change (one made of "*") would never let the pass end.
        if (text == before) return text;
    }
}

}  // namespace Qolibs
