/*
 * Builds the field table on first use, letting a template fill Direction by that name.
 */
#include "render/CharLightController.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

const engine::FieldTable<CharLightController>& CharLightController::Fields() {
    static const auto table =
        engine::FieldTable<CharLightController>().Value("Direction", &CharLightController::Direction);
    return table;
}

}  // namespace Qolibs
