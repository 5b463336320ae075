#include "content/templates/coin_fall.h"

#include "platform/game_object.h"

void CoinFall::Update() {
    Vec3 position = Object().Position();
    if (position.y <= restHeight) return;
    const float dt = DeltaTime();
    fallSpeed += gravity * dt;
    position.y -= fallSpeed * dt;
    if (position.y < restHeight) position.y = restHeight;
    Object().SetPosition(position);
}
