#pragma once
#include "engine/ui/VertexHelper.h"

namespace engine {

// A component that changes its graphic's mesh after the graphic built it, in component order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

}  // namespace engine
