#pragma once
// The player of a custom event: it plays nothing; the scripts read custom events themselves.
#include "story/player/PlayDialogModelEventCtrBase.h"

namespace EStory {

class PlayDialogModelEventCustomEvent final : public PlayDialogModelEventCtrBase {};

}  // namespace EStory
