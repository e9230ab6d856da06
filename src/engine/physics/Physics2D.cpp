/*
 * Passes the layer pair settings on to Physics2DWorld, which holds the ignore masks and checks the
 * layer range.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Physics2DWorld.h"

namespace engine {

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2DWorld::Instance().SetIgnored(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Physics2DWorld::Instance().ignored(layer1, layer2);
}

}  // namespace engine
