#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include "engine/assets/FieldTable.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    mSize = size;
    ShapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(const Vector2& centre, float angle, const Vector2& scale) const {
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(std::fabs(mSize.x * scale.x) / 2, std::fabs(mSize.y * scale.y) / 2, b2Vec2(centre.x, centre.y),
                  angle);
    return box;
}

const FieldTable<BoxCollider2D>& BoxCollider2D::Fields() {
    static const auto table = FieldTable<BoxCollider2D>()
            .Include(Collider2D::Fields())
            .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
    return table;
}

}  // namespace engine
