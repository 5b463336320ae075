#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

class SpriteRenderer;

/// Fades the object's sprite out over `time` seconds (alpha = time left ÷ time, not clamped), then destroys
/// the object. Only baseColor's red, green and blue are used.
class Disappear : public Behaviour {
public:
    ColorRGBA baseColor = ColorRGBA::White();
    float time = 0.0f;

    void Start() override;
    void Update() override;

    float CurrentTime() const { return currentTime; }

private:
    SpriteRenderer* spriteRenderer = nullptr;
    float currentTime = 0.0f;
};
