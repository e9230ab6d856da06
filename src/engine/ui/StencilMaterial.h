#pragma once
// Shared stencil variants of materials, for masks and the graphics inside them. Asking twice for
// the same base and stencil state gives the same variant; each Add counts, each Remove releases
// one, and the variant goes when its count reaches zero. The variant records the state in the
// properties "_Stencil", "_StencilOp", "_StencilComp", "_StencilReadMask", "_StencilWriteMask"
// and "_ColorMask". Main thread only.
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5 };
enum class CompareFunction {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8
};
enum ColorWriteMask : int {
    ColorWriteNone = 0,
    ColorWriteAlpha = 1,
    ColorWriteBlue = 2,
    ColorWriteGreen = 4,
    ColorWriteRed = 8,
    ColorWriteAll = 15
};

class StencilMaterial {
public:
    // The base itself when there is nothing to do (no stencil and every colour written) or the
    // base has no stencil properties (logged).
    static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& baseMaterial, int stencilId, StencilOp op,
                                         CompareFunction compare, int colorWriteMask, int readMask = 255,
                                         int writeMask = 255);
    // Releases one count of a variant; a material that is no variant is ignored.
    static void Remove(const std::shared_ptr<Material>& variant);
    static void ClearAll();
    // The live variants, for tests and diagnostics.
    static int variantCount();
    static int useCount(const std::shared_ptr<Material>& variant);
};

}  // namespace engine
