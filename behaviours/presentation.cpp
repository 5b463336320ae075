// Short presentation effects: flashes, bumps, flights and banners. They change only how things look.
#include <algorithm>
#include <cmath>

#include "behaviours/banner.h"
#include "behaviours/bump.h"
#include "behaviours/flash.h"
#include "behaviours/fly_to.h"
#include "platform/game_object.h"
#include "platform/widgets.h"

namespace {

constexpr float kPi = 3.14159265f;

// Ease-out with a small overshoot past the end, settling on it.
float EaseOutBack(float newT) {
    constexpr float c = 1.7f;
    const float u = newT - 1.0f;
    // At 0 this is 1 - 2.7 + 1.7 = 0 and at 1 it is 1; at 0.5 it is 1 - 0.3375 + 0.425 = 1.0875,
    // already past the end.
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

void Flash::Start() {
    // A Play made before Start has time left, and its colour must not be cleared.
    if (left <= 0.0f && image) image->color = {color.r, color.g, color.b, 0.0f};
}

void Flash::Play() {
    left = time;
    Show();
}

void Flash::Update() {
    if (left <= 0.0f) return;
    left = std::max(left - DeltaTime(), 0.0f);
    Show();
}

void Flash::Show() {
    if (!image) return;
    const float fraction = time > 0.0f ? left / time : 0.0f;
    // Squaring drops the light quickly at first: at half the time, an alpha of 0.6 is down to
    // 0.15.
    image->color = {color.r, color.g, color.b, color.a * fraction * fraction};
}

void Bump::Play() {
    elapsed = 0.0f;
    playing = true;
}

void Bump::Update() {
    if (!playing) return;
    elapsed += DeltaTime();
    const float fraction = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
    // The sine peaks midway, so an amount of 0.18 reaches scale 1.18. At fraction 1 it is back to
    // about 0, so the last write restores the scale before playing ends.
    const float scale = 1.0f + amount * std::sin(kPi * fraction);
    Object().SetLocalScale({scale, scale, 1.0f});
    if (fraction >= 1.0f) playing = false;
}

void FlyTo::Start() {
    Place(0.0f);
}

void FlyTo::Update() {
    elapsed += DeltaTime();
    const float fraction = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
    Place(fraction);
    if (fraction < 1.0f) return;
    // Runs while the object still exists, already placed at the end point.
    if (onArrive) onArrive();
    Object().Destroy();
}

void FlyTo::Place(float newFraction) {
    // Slow at first, quick at the end, as if pulled in.
    const float u = newFraction * newFraction;
    // Control point of a quadratic curve. At u = 0.5 the weights are 0.25, 0.5 and 0.25, so half
    // of the control point's lift reaches the path.
    const Vec3 control = (from + to) * 0.5f + Vec3::Up() * arc;
    const float a = (1.0f - u) * (1.0f - u), b = 2.0f * u * (1.0f - u), c = u * u;
    Object().SetPosition(from * a + control * b + to * c);
    const float scale = 1.0f + (endScale - 1.0f) * newFraction;
    Object().SetLocalScale({scale, scale, 1.0f});
}

void Banner::Start() {
    parts.clear();
    for (Image* image : Object().GetComponentsInChildren<Image>(true))
        parts.push_back({image, nullptr, image->color});
    for (Text* text : Object().GetComponentsInChildren<Text>(true))
        parts.push_back({nullptr, text, text->color});
    // Sets the starting scale and alpha now, before the first Update.
    Apply();
}

void Banner::Update() {
    elapsed += DeltaTime();
    Apply();
    if (elapsed >= popTime + holdTime + fadeTime) Object().Destroy();
}

void Banner::Apply() {
    const float pop = popTime > 0.0f ? std::min(elapsed / popTime, 1.0f) : 1.0f;
    const float scale = startScale + (endScale - startScale) * EaseOutBack(pop);
    Object().SetLocalScale({scale, scale, 1.0f});
    const float fading = elapsed - popTime - holdTime;
    // Alpha begins at 0.35 and is full once pop reaches 0.65. In the fade, 0.1 seconds into a
    // fadeTime of 0.4 gives 0.75.
    const float alpha =
        fading <= 0.0f ? std::min(1.0f, 0.35f + pop) : std::max(0.0f, 1.0f - fading / fadeTime);
    // Starting from the stored colour each time keeps the fade from compounding and preserves
    // parts that were translucent to begin with.
    for (const Tinted& part : parts) {
        ColorRGBA color = part.color;
        color.a *= alpha;
        if (part.image) part.image->color = color;
        if (part.text) part.text->color = color;
    }
}
