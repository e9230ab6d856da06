#pragma once
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

// Carries the window class and caption a desktop single-instance check would look for; it checks
// nothing itself.
class PreventMultipleExecution : public engine::MonoBehaviour {
public:
    std::string mWindowClass = "qoclient";
    std::string mWindowCaption = "Brisel";
};

}  // namespace Qolibs
