#pragma once
// The story word check: a character trie over the sensitive-word file that collects the listed
// words found in story texts and writes them to "StoryFilterLog.txt" in the data folder. The set
// of words and the trie are built once per run, from the first file read; each InitDFA clears
// the findings. A search at a position takes the longest listed word starting there. Texts are
// walked as UTF-16 units. Nothing in the game calls it; the scripts reach it by name. Main
// thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Qolibs {

class DFAUtil {
public:
    struct Data {
        std::string s;
        int storyId = 0;
        int id = 0;
        std::vector<std::string> filters;
    };
    // One trie node: children by UTF-16 unit; IsEnd is 1 where a listed word ends.
    struct Node {
        std::unordered_map<char16_t, std::unique_ptr<Node>> children;
        int IsEnd = 0;
    };

    static constexpr const char* LogFileName = "StoryFilterLog.txt";

    static std::vector<Data> datas;
    static std::optional<std::set<std::string>> words;
    static std::unique_ptr<Node> lib;

    // Raises "DFA屏蔽词库配置读取出错" when the word file cannot be read.
    static void InitDFA();
    static std::vector<std::string> GetAllForbiddenWords(const std::string& text);
    static void DebugBuilerString(const std::string& text, int storyId, int id);
    // Replaces the log file whole; a failed write keeps the old one and is logged.
    static void CreateLogs();

private:
    static void Build(const std::string& text);
    // The length of the longest listed word that starts at `at`; 0 when none does.
    static std::size_t Search(const std::u16string& text, std::size_t at);
};

}  // namespace Qolibs
