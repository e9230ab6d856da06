/*
 * Copies the component's lens fields into its helper and starts it. Lens values reach the helper
 * only through OnValidate, so a field changed later has no effect until that runs again, whereas
 * the focus target is handed over anew at every pre-render.
 */
#include "render/BokehDepthOfField.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void BokehDepthOfField::OnValidate() {
    mHelper._focusDistance = focusDistance;
    mHelper._fNumber = fNumber;
    mHelper._useCameraFov = useCameraFov;
    mHelper._focalLength = focalLength;
    mHelper._kernelSize = kernelSize;
    mHelper.SetTargetCamera(gameObject()->GetComponent<engine::Camera>());
    mHelper.Init();
    mHelper.Enable(true);
    // An unset focus point is passed on as it stands; focusDistance has already been copied above.
    mHelper.SetTarget(pointOfFocus.get());
}

void BokehDepthOfField::OnPreRender() {
    mHelper.OnPreRender();
    mHelper.SetTarget(pointOfFocus.get());
}

const engine::FieldTable<BokehDepthOfField>& BokehDepthOfField::Fields() {
    using B = BokehDepthOfField;
    // Loaded runs OnValidate after a template's values are in, so the helper does not start on the
    // defaults.
    static const auto table = engine::FieldTable<B>()
                                  .Reference("pointOfFocus", &B::pointOfFocus)
                                  .Value("focusDistance", &B::focusDistance)
                                  .Value("fNumber", &B::fNumber)
                                  .Value("useCameraFov", &B::useCameraFov)
                                  .Value("focalLength", &B::focalLength)
                                  .Value("kernelSize", &B::kernelSize)
                                  .Loaded(&B::OnValidate);
    return table;
}

}  // namespace Qolibs
