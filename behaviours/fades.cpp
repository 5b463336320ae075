/*
 * Fades a sprite or a label frame by frame and destroys its object at the end. Start finds the
 * component and loads the countdown, so it has to run before Update; both behaviours then share
 * one step.
 */
#include "behaviours/disappear.h"
#include "behaviours/fading.h"
#include "platform/game_object.h"
#include "platform/sprite_renderer.h"

namespace {

// One fade step, shared by the sprite and the label: subtract, colour, then test.
template <class Target>
void FadeStep(GameObject& object, Target* target, const ColorRGBA& baseColor, float time, float& currentTime,
              float frameTime) {
    currentTime = currentTime - frameTime;
    // With time 2 and 0.5 left, alpha is 0.25. An object without the component skips the colour
    // but still expires.
    if (target != nullptr) target->color = {baseColor.r, baseColor.g, baseColor.b, currentTime / time};
    if (currentTime <= 0.0f) object.Destroy();
}

}  // namespace

void Disappear::Start() {
    spriteRenderer = Object().GetComponent<SpriteRenderer>();
    currentTime = time;
}

void Disappear::Update() {
    FadeStep(Object(), spriteRenderer, baseColor, time, currentTime, DeltaTime());
}

void Fading::Start() {
    text = Object().GetComponent<RichText>();
    currentTime = time;
}

void Fading::Update() {
    FadeStep(Object(), text, baseColor, time, currentTime, DeltaTime());
}
