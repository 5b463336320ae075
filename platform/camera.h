#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

/// A ray: origin and unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();

    Vec3 GetPoint(float newDistance) const { return origin + direction * newDistance; }
};

/// A ball of the scene that the camera keeps in view.
struct FitSphere {
    Vec3 centre;
    float radius = 0.0f;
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

    /// What the camera keeps in view on every screen shape (none: it stays where the scene put it). Its
    /// direction stays as set; FitView moves it along and across that direction.
    std::vector<FitSphere> fitSpheres;
    /// Space kept free between the fitted spheres and each side of the rect, as a share of its smaller side.
    float fitMargin = 0.0f;

    /// Moves the camera (keeping its rotation and field of view) to the nearest place from which every fit
    /// sphere lies inside newRect (screen pixels, origin bottom left), centred in it. Called by the World
    /// whenever it lays out the screen; cheap when nothing changed.
    void FitView(const Rect& newRect);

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

private:
    // What the last fit was for, so an unchanged screen costs nothing.
    Rect fittedRect{-1.0f, -1.0f, -1.0f, -1.0f};
    float fittedAspect = 0.0f;
    size_t fittedCount = 0;
};
