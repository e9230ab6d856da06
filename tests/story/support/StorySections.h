#pragma once
// Section files for the story tests, served through the shared resource cache by a fake loader:
// a fixture file from tests/fixtures/story_sections, or a text given in the test, stored at a
// section's path. The cache is emptied before and after.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/TextAsset.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "story/data/StorySectionReader.h"

namespace qotest {

class StorySections {
public:
    StorySections() : loader(std::make_shared<FakeLoader>()) {
        Qolibs::ResMgr::Ins()->Clear(false, false);
        Qolibs::ResMgr::Ins()->SetLoader(loader);
    }
    ~StorySections() {
        Qolibs::ResMgr::Ins()->Clear(false, false);
        Qolibs::ResMgr::Ins()->SetLoader(nullptr);
    }
    StorySections(const StorySections&) = delete;
    StorySections& operator=(const StorySections&) = delete;

    static std::string Fixture(const std::string& name) {
        std::ifstream file(std::string(QO_STORY_SECTIONS) + "/" + name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Text(int seqID, const std::string& json) {
        const std::string path = EStory::StorySectionReader::PathOf(seqID);
        loader->assets[path] = std::make_shared<engine::TextAsset>(path, json);
    }
    void File(int seqID, const std::string& name) { Text(seqID, Fixture(name)); }

    std::shared_ptr<FakeLoader> loader;
};

}  // namespace qotest
