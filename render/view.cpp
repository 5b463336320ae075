/*
 * Turns the engine camera into the renderer's View for a frame and does the sums that rest on it.
 * MakeView copies the camera's matrices and axes and derives six planes from them, which
 * SeesSphere tests against. ProjectToScreen reads the combined matrix, position and screen size of
 * the same View, while LocalMatrix stands apart and needs no camera.
 */
#include "render/view.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera.h"
#include "platform/game_object.h"

View MakeView(const Camera& newCamera, float newScreenWidth, float newScreenHeight) {
    View result;
    newCamera.ViewMatrix(glm::value_ptr(result.view));
    newCamera.ProjectionMatrix(glm::value_ptr(result.projection));
    result.viewProjection = result.projection * result.view;
    const GameObject& object = newCamera.Object();
    const Vec3 position = object.Position();
    const Vec3 right = object.Right(), up = object.Up(), forward = object.Forward();
    result.position = {position.x, position.y, position.z};
    result.right = {right.x, right.y, right.z};
    result.up = {up.x, up.y, up.z};
    result.forward = {forward.x, forward.y, forward.z};
    result.width = newScreenWidth;
    result.height = newScreenHeight;
    // The sides of the view volume straight from the matrix's rows (left, right, bottom, top, near, far).
    const glm::mat4 m = glm::transpose(result.viewProjection);
    // Inside means -w <= x <= w in clip space, and x + w >= 0 is dot(row 3 + row 0, point). The
    // transpose makes m[i] a row.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With unit normals the plane test gives a world distance, which SeesSphere can compare with a
    // radius.
    for (int i = 0; i < 6; ++i) result.planes[i] = planes[i] / glm::length(glm::vec3(planes[i]));
    return result;
}

bool View::SeesSphere(const glm::vec3& newCentre, float newRadius) const {
    // A sphere near a corner of the volume can pass although it is outside, so true means "may be
    // visible".
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), newCentre) + plane.w < -newRadius) return false;
    return true;
}

Vec3 ProjectToScreen(const View& newView, const Vec3& newWorld) {
    const glm::vec4 clip = newView.viewProjection * glm::vec4(newWorld.x, newWorld.y, newWorld.z, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const float depth =
        glm::dot(glm::vec3(newWorld.x, newWorld.y, newWorld.z) - newView.position, newView.forward);
    // Clip x / w of 0 on a screen 800 wide gives pixel 400.
    return {(clip.x / w * 0.5f + 0.5f) * newView.width, (clip.y / w * 0.5f + 0.5f) * newView.height, depth};
}

glm::mat4 LocalMatrix(const Vec3& newPosition, const Quat& newRotation, const Vec3& newScale) {
    glm::mat4 matrix = glm::mat4_cast(glm::quat(newRotation.w, newRotation.x, newRotation.y, newRotation.z));
    // Scaling the columns applies the scale before the rotation.
    matrix[0] *= newScale.x;
    matrix[1] *= newScale.y;
    matrix[2] *= newScale.z;
    matrix[3] = glm::vec4(newPosition.x, newPosition.y, newPosition.z, 1.0f);
    return matrix;
}
