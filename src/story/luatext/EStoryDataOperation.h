#pragma once
// The entry points of the Lua configuration export of story sections. Writing the
// configuration itself is not this library's yet: the entry points accept their input and
// produce nothing, so the tools that call them run. Stateless.
#include <memory>
#include <string>
#include <vector>

#include "story/data/EStoryDialogPageDataSO.h"

namespace EStory {

class EStoryDataOperation {
public:
    using Root = std::shared_ptr<EStoryDialogPageDataSO>;

    static void ExportLua(const std::vector<Root>&) {}
    static void ExportLua(const Root&) {}
    static std::string DialogModelToStr(const EStoryDialogModel&, int /*index*/, const DialogPage&, int /*goto_id*/) { return {}; }
};

}  // namespace EStory
