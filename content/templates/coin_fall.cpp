#include "content/templates/coin_fall.h"

#include "platform/game_object.h"

void CoinFall::Update() {
    Vec3 position = Object().Position();
    // Nothing lifts a pickup again, so once it lies it needs no more steps.
    if (position.y <= restHeight) {
        enabled = false;
        return;
    }
    const float dt = DeltaTime();
    fallSpeed += gravity * dt;
    position.y -= fallSpeed * dt;
    if (position.y < restHeight) position.y = restHeight;
    Object().SetPosition(position);
}
