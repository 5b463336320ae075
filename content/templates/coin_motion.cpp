#include "content/templates/coin_motion.h"

#include "platform/game_object.h"

void CoinMotion::Update() {
    if (!lying) Fall();
    ForeverRotate::Update();
}

void CoinMotion::Fall() {
    Vec3 position = Object().Position();
    // Nothing lifts a pickup again, so once it lies it falls no more.
    if (position.y <= restHeight) {
        lying = true;
        return;
    }
    const float dt = DeltaTime();
    fallSpeed += gravity * dt;
    position.y -= fallSpeed * dt;
    if (position.y < restHeight) position.y = restHeight;
    Object().SetPosition(position);
}
