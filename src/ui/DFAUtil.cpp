/*
 * Gathers listed words from story texts into one shared findings list and turns that list into a
 * report. InitDFA comes first: it empties the findings and builds the trie from the word file.
 * DebugBuilerString then scans one text per call and CreateLogs writes out what has gathered.
 * Before InitDFA the trie is null, so a search returns 0 and no text yields a finding.
 */
#include "ui/DFAUtil.h"

#include <ctime>
#include <stdexcept>

#include "core/log/Debuger.h"
#include "core/text/Utf8.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/ReplaceFile.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "resources/cache/ResMgr.h"
#include "ui/WordFile.h"

namespace Qolibs {
namespace {

const std::string kRule(70, '=');

// The local time in the invariant culture's general form, "12/29/2024 07:05:03".
std::string LocalNow() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace

std::vector<DFAUtil::Data> DFAUtil::datas;
std::optional<std::set<std::string>> DFAUtil::words;
std::unique_ptr<DFAUtil::Node> DFAUtil::lib;

void DFAUtil::InitDFA() {
    datas.clear();
    std::shared_ptr<engine::TextAsset> file;
    // The local is captured by reference and tested right after the call, so this relies on
    // PreLoad running the callback before it returns.
    ResMgr::Ins()->PreLoad(kFilterWordPath, [&file](const LoadArg&) {
        file = ResMgr::Ins()->Load<engine::TextAsset>(kFilterWordPath);
    }, LoadArg());
    if (!file) throw std::runtime_error("DFA屏蔽词库配置读取出错");
    Build(file->text());
}

void DFAUtil::Build(const std::string& text) {
    // The set doubles as the built marker: once it exists, a later text changes neither the words
    // nor the trie.
    if (words) return;
    words.emplace();
    for (const std::u16string& word : SplitWordFile(ToUtf16(text))) words->insert(FromUtf16(word));
    if (lib) return;
    lib = std::make_unique<Node>();
    for (const std::string& word : *words) {
        Node* node = lib.get();
        for (char16_t unit : ToUtf16(word)) {
            std::unique_ptr<Node>& child = node->children[unit];
            if (!child) child = std::make_unique<Node>();
            node = child.get();
        }
        // An empty word leaves the walk at the root, which stays unmarked, so an end mark stands
        // for at least one unit.
        if (node != lib.get()) node->IsEnd = 1;
    }
}

std::size_t DFAUtil::Search(const std::u16string& text, std::size_t at) {
    std::size_t longest = 0;
    const Node* node = lib.get();
    for (std::size_t i = at; node != nullptr && i < text.size(); ++i) {
        const auto child = node->children.find(text[i]);
        if (child == node->children.end()) break;
        node = child->second.get();
        // The walk goes on past a match to look for a longer one. With "ab" and "abcd" listed,
        // "abcx" sets 2 at "b", passes "c" unmarked, stops at "x" and returns 2.
        if (node->IsEnd == 1) longest = i - at + 1;
    }
    return longest;
}

std::vector<std::string> DFAUtil::GetAllForbiddenWords(const std::string& text) {
    std::vector<std::string> found;
    const std::u16string units = ToUtf16(text);
    for (std::size_t at = 0; at < units.size();) {
        const std::size_t length = Search(units, at);
        if (length == 0) {
            ++at;
            continue;
        }
        found.push_back(FromUtf16(units.substr(at, length)));
        // Matches never overlap, as the scan resumes behind the word. With "ab" and "bc" listed,
        // "abc" gives only "ab". A word that occurs twice in the text is listed twice.
        at += length;
    }
    return found;
}

void DFAUtil::DebugBuilerString(const std::string& text, int storyId, int id) {
    std::vector<std::string> found = GetAllForbiddenWords(text);
    if (!found.empty()) datas.push_back({text, storyId, id, std::move(found)});
}

void DFAUtil::CreateLogs() {
    std::string log = "===>> 剧情检查工具 by :" + LocalNow() + "\n" + kRule + "\n";
    // The findings are read but not cleared, so a second call without InitDFA reports them again
    // along with newer ones.
    for (const Data& data : datas) {
        log += "剧情ID:" + std::to_string(data.storyId) + " 段落Id:" + std::to_string(data.id) + " ===>> " + data.s + " <<===\n";
        log += "屏蔽词 ===>> ";
        for (const std::string& word : data.filters) log += "[" + word + "]";
        log += " <<===\n" + kRule + "\n";
    }
    const std::string path = engine::Application::dataPath() + "/" + LogFileName;
    try {
        engine::ReplaceFile file(path);
        file.Write(log.data(), log.size());
        file.Commit();
    } catch (const std::exception& e) {
        Debuger::Error("输出剧情检查失败: " + path + " " + e.what());
        return;
    }
    Debuger::Log("输出剧情检查完成" + path);
}

}  // namespace Qolibs
