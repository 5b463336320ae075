#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

/// A ray: origin and unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Vec3 GetPoint(float newDistance) const { return origin + direction * newDistance; }
};

/// A perspective camera looking along its object's forward (+z) axis. The World's main camera is the first
/// enabled Camera (in creation order) whose object is active. Aspect comes from the World's screen size.
///
/// Screen points are in pixels, origin bottom left, y up; z is the depth in world units along the forward
/// axis.
class Camera : public Component {
public:
    bool enabled = true;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// Colour the screen is cleared to where no sky is set.
    ColorRGBA backgroundColor = {0.2f, 0.3f, 0.45f, 1.0f};

    /// Width ÷ height of the World's screen.
    float Aspect() const;
    /// Screen point (pixels, origin bottom left; z = depth along forward) of a world point.
    Vec3 WorldToScreenPoint(const Vec3& newWorld) const;
    /// The ray from the camera through a screen point (its z is ignored; the ray starts at the camera).
    Ray ScreenPointToRay(const Vec3& newScreen) const;
    Ray ScreenPointToRay(const Vec2& newScreen) const {
        return ScreenPointToRay(Vec3{newScreen.x, newScreen.y, 0});
    }
    /// Camera space to clip space (OpenGL convention, right-handed after the z flip in ViewMatrix),
    /// column-major.
    void ProjectionMatrix(float newOut[16]) const;
    /// World to camera space: +z forward becomes -z (OpenGL view convention), column-major.
    void ViewMatrix(float newOut[16]) const;
};
