#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"

class Image;
class Text;

/// A moment on screen: the object pops from `startScale` to `endScale` over `popTime` seconds (overshooting a
/// little), stays `holdTime`, then every image and text beneath it fades out over `fadeTime` and the object
/// is destroyed.
class Banner : public Behaviour {
public:
    float startScale = 1.6f;
    float endScale = 1.0f;
    float popTime = 0.25f;
    float holdTime = 1.0f;
    float fadeTime = 0.4f;

    void Start() override;
    void Update() override;
    /// Seconds since the banner appeared.
    float Elapsed() const { return elapsed; }

private:
    struct Tinted {
        Handle<Image> image;
        Handle<Text> text;
        ColorRGBA color;
    };
    void Apply();
    std::vector<Tinted> parts;
    float elapsed = 0.0f;
};
