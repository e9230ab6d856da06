/*
 * Slides an item toward a target height frame by frame; RunTween sets the target, Update steps
 * toward it, and PlaceAt asks the list for the matching x.
 */
#include "ui/list/ArcScrollItem.h"

#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Time.h"
#include "ui/list/ArcScrollListView.h"

namespace Qolibs {

void ArcScrollItem::RunTween(float offset, float speed) {
    tweenSpeed = std::abs(speed);
    tween_PosY = transform().localPosition().y + offset;
    playTween = true;
}

void ArcScrollItem::PlaceAt(float y) {
    const float x = listView ? listView->GetPos_X(y) : 0.0f;
    transform().SetLocalPosition({x, y, 0});
}

void ArcScrollItem::Update() {
    if (!playTween) return;
    const float y = transform().localPosition().y;
    const float step = engine::Time::deltaTime() * tweenSpeed;
    float next = y < tween_PosY ? y + step : y - step;
    // A step that reaches or passes the target lands exactly on it: from 0 toward 10 with a step
    // of 12, next becomes 10 and the tween ends.
    if ((y < tween_PosY && next >= tween_PosY) || (y >= tween_PosY && next <= tween_PosY)) {
        next = tween_PosY;
        playTween = false;
    }
    PlaceAt(next);
}

const engine::FieldTable<ArcScrollItem>& ArcScrollItem::Fields() {
    static const auto table = engine::FieldTable<ArcScrollItem>().Value("tweenSpeed", &ArcScrollItem::tweenSpeed);
    return table;
}

}  // namespace Qolibs
