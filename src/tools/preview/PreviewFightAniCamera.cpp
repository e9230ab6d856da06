/*
 * Builds the table through which templates reach the component's two weak references, once on the
 * first call, and hands out that same table on every later call.
 */
#include "tools/preview/PreviewFightAniCamera.h"

#include "engine/assets/FieldTable.h"

const engine::FieldTable<PreviewFightAniCamera>& PreviewFightAniCamera::Fields() {
    static const engine::FieldTable<PreviewFightAniCamera> table = engine::FieldTable<PreviewFightAniCamera>()
                                                                       .Reference("m_aniCtrl", &PreviewFightAniCamera::m_aniCtrl)
                                                                       .Reference("m_cameraAni", &PreviewFightAniCamera::m_cameraAni);
    return table;
}
