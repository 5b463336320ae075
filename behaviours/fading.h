#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/text.h"

/// Fades the object's rich-text label out over `time` seconds (alpha = time left ÷ time, not clamped), then
/// destroys the object. Only baseColor's red, green and blue are used. `time` is read at first activation, so
/// a creator may set it right after creating the object.
class Fading : public Behaviour {
public:
    ColorRGBA baseColor = ColorRGBA::White();
    float time = 0.0f;

    void Start() override;
    void Update() override;

    float CurrentTime() const { return currentTime; }

private:
    RichText* text = nullptr;
    float currentTime = 0.0f;
};
