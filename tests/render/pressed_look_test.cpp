// A pressed button sinks in place: it shrinks about its own centre, wherever its pivot lies.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "render/interface_pass.h"

namespace {

// The rect is given relative to the pivot, so the pivot is the origin here. The corner is a point
// to follow through the matrix.
struct PressedCase {
    const char* name;
    Rect rect;  // local, relative to the pivot
    glm::vec2 corner;
    glm::vec2 expected;
};

TEST(PressedLook, ShrinksAboutTheRectCentre) {
    // For the lower left pivot the centre is (100, 50). The corner lies (-100, -50) from it, which
    // 0.9 shrinks to (-90, -45), and so it lands on (10, 5).
    const PressedCase cases[] = {
        {"pivot at the centre", {-100, -50, 200, 100}, {100, 50}, {90, 45}},
        {"pivot at the lower left", {0, 0, 200, 100}, {0, 0}, {10, 5}},
        {"pivot at the upper right", {-200, -100, 200, 100}, {0, 0}, {-10, -5}},
    };
    for (const PressedCase& c : cases) {
        const glm::mat4 matrix = PressedMatrix(c.rect, 0.9f);
        const glm::vec2 centre(c.rect.x + c.rect.width / 2, c.rect.y + c.rect.height / 2);
        // A plain scale about the pivot would pass the first case, but in the second it would move
        // the centre to (90, 45).
        const glm::vec4 movedCentre = matrix * glm::vec4(centre, 0, 1);
        EXPECT_NEAR(movedCentre.x, centre.x, 1e-4f) << c.name;
        EXPECT_NEAR(movedCentre.y, centre.y, 1e-4f) << c.name;
        const glm::vec4 moved = matrix * glm::vec4(c.corner, 0, 1);
        EXPECT_NEAR(moved.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(moved.y, c.expected.y, 1e-4f) << c.name;
    }
}

}  // namespace
