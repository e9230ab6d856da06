#pragma once
// The root of a section file: the section itself, none when the file says null. Main thread only.
#include <memory>

#include "story/data/DialogPage.h"

class EStoryDialogPageDataSO {
public:
    EStory::DialogPagePtr CDialogPage = std::make_shared<EStory::DialogPage>();
};
