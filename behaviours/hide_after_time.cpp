#include "behaviours/hide_after_time.h"

#include "platform/game_object.h"

void HideAfterTime::Update() {
    currentTime = currentTime - DeltaTime();
    if (currentTime <= 0.0f) Object().SetActive(false);
}
