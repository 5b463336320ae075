#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/math.h"

class Camera;

/// The camera as the renderer uses it for one frame: matrices for the screen size and the camera's world axes
/// (billboards face the camera along them).
struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
    float width = 1, height = 1;  // screen pixels
    glm::vec4 planes[6];          // the view volume's sides, inside where dot(plane, (p, 1)) >= 0

    /// False when a sphere lies wholly outside the view volume.
    bool SeesSphere(const glm::vec3& newCentre, float newRadius) const;
};

/// Builds the view from the engine camera's own matrices, so what is drawn lines up with what the camera's
/// WorldToScreenPoint and ScreenPointToRay compute.
View MakeView(const Camera& newCamera, float newScreenWidth, float newScreenHeight);

/// Where the renderer puts a world point on the screen: pixels, origin bottom left, z = depth along forward.
Vec3 ProjectToScreen(const View& newView, const Vec3& newWorld);

/// Local-to-world matrix of an object's transform (translation, rotation, scale).
glm::mat4 LocalMatrix(const Vec3& newPosition, const Quat& newRotation, const Vec3& newScale);
