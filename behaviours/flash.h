#pragma once

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"

class Image;

/// Lights an overlay image up and lets it fade: `Play` sets the image to `color` and its alpha falls to 0
/// over `time` seconds. Between flashes the image is clear.
class Flash : public Behaviour {
public:
    Handle<Image> image;
    ColorRGBA color = {1.0f, 1.0f, 1.0f, 0.6f};
    float time = 0.4f;

    void Start() override;
    void Update() override;
    /// Starts (or restarts) a flash.
    void Play();
    /// Seconds of the running flash left; 0 when clear.
    float TimeLeft() const { return left; }

private:
    void Show();
    float left = 0.0f;
};
