#pragma once
// The sensitive-word filter: one word list ("arts/config/filterWord.txt", through the resource
// cache) sorted into a sign, a Chinese and an English class; presence checks, the words found,
// a masking filter that also catches words spread out by other characters, and a stricter check
// for names. Until the list has loaded every text counts as illegal. Texts are compared as UTF-16
// code units, exactly (case-sensitive) for presence, lower-cased (ASCII) in the gap passes.
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/WordFile.h"

namespace Qolibs {

class FilterWordMgr {
public:
    static constexpr const char* FilterWordPath = kFilterWordPath;

    static FilterWordMgr* Instance();

    // Loads the list synchronously: the callback runs before Init returns (true when loaded).
    void Init(std::function<void(bool)> callBack);
    bool HasIllegalWord(const std::string& text) const;
    bool HasFilterWord(const std::string& text) const;
    // nullopt for an empty text or when no listed word occurs.
    std::optional<std::vector<std::string>> GetAllSensitiveWords(const std::string& text) const;
    std::string Filter(const std::string& text) const;
    bool HasReNameFilterWord(const std::string& text) const;

    const std::vector<std::string>& FilterWordList() const { return mFilterWordList; }

private:
    enum class WordClass { Sign, China, English };

    void BuildClasses();
    bool AnyWordOccurs(const std::u16string& text) const;
    // One gap pass: masks, character by character, each word of the class that the text holds
    // once the class's separators are stripped.
    std::u16string ClassCheck(std::u16string text, WordClass wordClass) const;

    std::vector<std::string> mFilterWordList;
    std::vector<std::u16string> mWords;
    bool mLoaded = false;
    std::vector<std::u16string> mSignChecks;
    std::vector<std::u16string> mChinaChecks;
    std::vector<std::u16string> mEnglishChecks;
};

}  // namespace Qolibs
