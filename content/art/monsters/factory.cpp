// Radioactive Factory: slimes and giant insects, and the Radioactive Slime that rules them.
#include <cmath>

#include "content/art/monsters/looks.h"
#include "content/art/monsters/parts.h"

using namespace MonsterParts;

namespace {

// Builds the factory monsters, slimes and oversized insects, as coloured parts added to the
// caller's mesh builder. The slimes share one builder and differ in colour, bubble count and junk,
// and the boss adds a crown, ring and emblem on top of it. Each insect fixes a thorax or body
// point, derives most other parts from it, and passes it to shared helpers for legs, feelers and
// jaws. Angles for sin and cos are in radians, while the rotations given to a Place are in
// degrees.
constexpr float TwoPi = 6.2831853f;

// The dome's size fixes the numbers that follow: the eyes, mouth and drips are placed by hand to
// meet its surface, so reshaping the dome means moving them too. A bubble count of 0 is fine,
// because the loop that divides by it then never runs.
void BuildSlime(MeshBuilder& m, glm::vec4 newGoo, glm::vec4 newEyes, bool newJunk, int newBubbles) {
    // A wobbly dome of goo with a wide grin and drips running down.
    {
        // The unit dome becomes 0.85 wide and 0.8 deep from its centre and 1.25 high. The block
        // ends the Place so that this uneven scale does not distort the parts after it.
        Place body(m, {0, 0.0f, 0}, {0, 0, 0}, {0.85f, 1.25f, 0.8f});
        m.Dome(1.0f, 6, 14, newGoo);
    }
    {
        // A ball of radius 0.35 centred on the dome's peak, reaching up to y 1.6, which gives the
        // slime its raised tip.
        Place top(m, {0, 1.25f, 0}, {0, 0, 0}, {0.35f, 0.35f, 0.35f});
        m.Sphere(1.0f, 6, 10, newGoo);
    }
    {
        // Lifted by 0.01 so the disc does not lie in the same plane as the dome's flat base. Its
        // radius of 1 is larger than the dome's 0.85 by 0.8 footprint, so a darker rim shows all
        // round.
        Place puddle(m, {0, 0.01f, 0});
        m.Disc(1.0f, 16, Tint(newGoo, -0.2f));
    }
    Eyes(m, {0.26f, 1.05f, 0.58f}, 0.14f, newEyes);
    Blob(m, {0, 0.72f, 0.74f}, {0.28f, 0.1f, 0.06f}, Tint(newGoo, -0.6f));
    for (int i = 0; i < 7; ++i) {
        // Sine goes to x and cosine to z, so angle 0 points to the front. The 0.3 turns the ring
        // so that no drip sits dead centre. The radii 0.76 and 0.72 match the dome at the middle
        // drip height: at y 0.57 its surface is about 0.756 out in x and 0.712 in z.
        const float angle = TwoPi * static_cast<float>(i) / 7.0f + 0.3f;
        const glm::vec3 at{std::sin(angle) * 0.76f, 0.45f + 0.12f * (i % 3), std::cos(angle) * 0.72f};
        Blob(m, at, {0.08f, 0.16f, 0.08f}, Tint(newGoo, 0.15f), glm::vec3(0.0f), 5);
    }
    for (int i = 0; i < newBubbles; ++i) {
        // Spreads the bubbles evenly around a ring of radius 0.4 whose centre is moved 0.3
        // forward, so the first one lies at z 0.7, close to the front surface. Heights cycle
        // through 0.5, 0.75 and 1.0, and sizes alternate between 0.06 and 0.08.
        const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(newBubbles);
        Blob(
            m,
            {std::sin(angle) * 0.4f, 0.5f + 0.25f * static_cast<float>(i % 3), std::cos(angle) * 0.4f + 0.3f},
            glm::vec3(0.06f + 0.02f * (i % 2)), Tint(newGoo, 0.5f), glm::vec3(0.0f), 4);
    }
    if (newJunk) {
        {
            // A cylinder stands on its origin, so this point is the can's base and not its middle,
            // and the can tilts about that end.
            Place can(m, {0.5f, 0.9f, 0.4f}, {30, 0, 60});
            m.Cylinder(0.09f, 0.09f, 0.25f, 8, Rgb(0xB0BEC5));
        }
        {
            // A torus lies flat around the y axis, so the 70 degrees about x tip the tyre up
            // almost on edge.
            Place tyre(m, {-0.55f, 0.55f, 0.35f}, {70, 20, 0});
            m.Torus(0.18f, 0.07f, 10, 5, Rgb(0x212121));
        }
        // Needs no block of its own because it is the last piece of junk: the Place ends with the
        // if.
        Place board(m, {0.1f, 1.4f, -0.1f}, {0, 30, 25});
        m.Box({0.5f, 0.06f, 0.1f}, Rgb(0x8D6E63));
    }
}

// Six jointed legs from the thorax to the ground.
void InsectLegs(MeshBuilder& m, glm::vec3 newThorax, float newSpan, float newRadius, glm::vec4 newColour,
                int newPairs = 3) {
    for (int pair = 0; pair < newPairs; ++pair) {
        // Spaces the pairs from 0.22 in front of the thorax towards the back. With three pairs the
        // step is 0.22, giving offsets of 0.22, 0 and -0.22; more pairs make the step smaller.
        const float z = newThorax.z + 0.22f - 0.22f * static_cast<float>(pair) * (3.0f / newPairs);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 root{newThorax.x + 0.12f * side, newThorax.y, z};
            // The factor 1 - pair is 1, 0 and -1 for three pairs, so the front legs reach forward,
            // the middle ones go straight out and the back ones trail. Knee and foot take their x
            // from the span alone, not from the thorax, so the legs are even only for a body
            // centred on x 0.
            const glm::vec3 knee{newSpan * 0.65f * side, newThorax.y + 0.25f, z + 0.15f * (1 - pair)};
            // The foot's height is fixed near the ground instead of following the thorax, so
            // raising a body stretches its legs. A span of 0.7 puts the feet 0.945 out to each
            // side.
            const glm::vec3 foot{newSpan * 1.35f * side, 0.02f, z + 0.35f * (1 - pair)};
            Limb(m, {root, knee, foot}, newRadius, newColour, 0.7f);
        }
    }
}

void Antennae(MeshBuilder& m, glm::vec3 newHead, float newLength, glm::vec4 newColour) {
    for (float side : {-1.0f, 1.0f}) {
        // Only the rise and the forward reach grow with the length; the sideways spread is fixed.
        // A length of 0.55 puts the tips 0.44 above the head point and 0.385 in front of it.
        Limb(m,
             {newHead + glm::vec3(0.06f * side, 0.1f, 0.1f),
              newHead + glm::vec3(0.2f * side, newLength * 0.6f, newLength * 0.3f),
              newHead + glm::vec3(0.35f * side, newLength * 0.8f, newLength * 0.7f)},
             0.02f, newColour, 0.8f);
    }
}

void Mandibles(MeshBuilder& m, glm::vec3 newMouth, float newSize, glm::vec4 newColour) {
    // Each jaw bows out to 0.1 from the middle and then back to 0.02, so the tips almost meet,
    // 0.04 apart, at one and a half times the given size in front of the mouth.
    for (float side : {-1.0f, 1.0f})
        Limb(m,
             {newMouth + glm::vec3(0.06f * side, 0, 0), newMouth + glm::vec3(0.1f * side, -0.02f, newSize),
              newMouth + glm::vec3(0.02f * side, -0.04f, newSize * 1.5f)},
             0.03f, newColour, 0.6f);
}

}  // namespace

namespace MonstersFactory {

void Slime(MeshBuilder& m) {
    BuildSlime(m, Rgb(0x66BB6A), Rgb(0x1B5E20), false, 3);
}

void GiantFly(MeshBuilder& m) {
    // Hovering with a blur of wings, huge red compound eyes.
    const glm::vec4 body = Rgb(0x37474F), metallic = Rgb(0x2E7D32);
    // Body, head and wings are all offsets from this point, so moving it carries them along. The
    // feet still stay near the ground.
    const glm::vec3 thorax{0, 1.15f, 0};
    Blob(m, thorax, {0.32f, 0.3f, 0.34f}, metallic);
    Blob(m, thorax + glm::vec3(0, -0.1f, -0.45f), {0.3f, 0.28f, 0.4f}, body, {-20, 0, 0});
    const glm::vec3 head = thorax + glm::vec3(0, 0.12f, 0.38f);
    Blob(m, head, glm::vec3(0.2f), body);
    for (float side : {-1.0f, 1.0f}) {
        Blob(m, head + glm::vec3(0.15f * side, 0.06f, 0.06f), {0.14f, 0.17f, 0.14f}, Rgb(0xD50000),
             glm::vec3(0.0f), 6);
        Wing(m, thorax + glm::vec3(0.15f * side, 0.25f, -0.05f),
             thorax + glm::vec3(0.85f * side, 0.65f, -0.35f), 0.22f, glm::vec4(0.85f, 0.92f, 1.0f, 1.0f));
    }
    // Starts on the lower front of the head and widens from 0.04 to 0.06 towards the free end.
    m.Tube(head + glm::vec3(0, -0.12f, 0.12f), head + glm::vec3(0, -0.3f, 0.2f), 0.04f, 0.06f, 6,
           body);  // proboscis
    InsectLegs(m, thorax + glm::vec3(0, -0.15f, 0), 0.55f, 0.035f, body);
}

void GiantAnt(MeshBuilder& m) {
    const glm::vec4 shell = Rgb(0xBF360C);
    const glm::vec3 thorax{0, 0.75f, 0.05f};
    Blob(m, thorax + glm::vec3(0, 0.1f, -0.55f), {0.4f, 0.36f, 0.48f}, shell, {-25, 0, 0});  // abdomen
    Blob(m, thorax, {0.2f, 0.2f, 0.3f}, shell);
    const glm::vec3 head = thorax + glm::vec3(0, 0.45f, 0.35f);
    // The neck ends at the centre of the head, so its end is hidden inside the head shape.
    m.Tube(thorax + glm::vec3(0, 0.1f, 0.2f), head, 0.1f, 0.08f, 6, shell);
    Blob(m, head, {0.28f, 0.25f, 0.25f}, shell);
    // Only y and z come from the head; x is a plain distance from the middle, which works because
    // the head is at x 0.
    Eyes(m, {0.18f, head.y + 0.08f, head.z + 0.12f}, 0.08f, Rgb(0x212121));
    Antennae(m, head, 0.55f, Tint(shell, -0.4f));
    Mandibles(m, head + glm::vec3(0, -0.12f, 0.2f), 0.15f, Rgb(0x3E2723));
    InsectLegs(m, thorax, 0.7f, 0.05f, Tint(shell, -0.3f));
}

void WasteSlime(MeshBuilder& m) {
    BuildSlime(m, Rgb(0x8D8A5B), Rgb(0x3E2723), true, 4);
}

void GiantCockroach(MeshBuilder& m) {
    // Reared up on its back legs, shiny brown wing cases, long waving feelers.
    const glm::vec4 shell = Rgb(0x6D3B1E), dark = Rgb(0x3E2110);
    const glm::vec3 body{0, 0.95f, -0.1f};
    Blob(m, body, {0.42f, 0.65f, 0.24f}, shell, {-25, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        // The wing cases lean by the same -25 degrees as the body and lie 0.12 behind its centre,
        // so they follow its back. The sign turns each by 6 degrees the opposite way. The sphere
        // has radius 1, so the scale gives the half-sizes directly.
        Place wing(m, body + glm::vec3(0.17f * side, 0.0f, -0.12f), {-25, 0, 6 * side},
                   {0.24f, 0.62f, 0.08f});
        m.Sphere(1.0f, 6, 10, Tint(shell, 0.15f));
    }
    const glm::vec3 head = body + glm::vec3(0, 0.58f, 0.28f);
    Blob(m, head + glm::vec3(0, -0.05f, -0.05f), {0.3f, 0.12f, 0.2f}, Rgb(0xA1887F));  // pronotum shield
    Blob(m, head, {0.17f, 0.14f, 0.14f}, dark);
    Eyes(m, {0.1f, head.y + 0.04f, head.z + 0.1f}, 0.05f, Rgb(0x212121));
    Antennae(m, head, 0.7f, dark);
    InsectLegs(m, body + glm::vec3(0, -0.2f, 0.1f), 0.7f, 0.04f, dark);
    // Four small spines, two on each side, with roots at y 0.28 and 0.46. They are set in model
    // space and do not follow the body if it is moved.
    for (float side : {-1.0f, 1.0f})
        for (float t : {0.3f, 0.6f})
            Spike(m, {0.6f * side, 0.6f * t + 0.1f, 0.1f}, {0.7f * side, 0.65f * t + 0.1f, 0.15f}, 0.015f,
                  dark);
}

void GiantTermite(MeshBuilder& m) {
    // Pale soft body, a big orange armoured head with long pincers.
    const glm::vec4 body = Rgb(0xFFF3E0), head = Rgb(0xEF6C00);
    const glm::vec3 thorax{0, 0.8f, 0.05f};
    Blob(m, thorax + glm::vec3(0, 0.0f, -0.55f), {0.36f, 0.3f, 0.5f}, body);
    for (int i = 0; i < 4; ++i) {
        // Turning the torus by 90 degrees about x points its axis along z, so each ring wraps
        // around the length of the abdomen.
        Place band(m, thorax + glm::vec3(0, 0.0f, -0.8f + 0.15f * static_cast<float>(i)), {90, 0, 0});
        // The distance from 1.5, the middle of the indices 0 to 3, makes the outer rings smaller:
        // the radii are 0.27, 0.29, 0.29 and 0.27, following the abdomen's taper.
        m.Torus(0.3f - 0.02f * std::fabs(1.5f - i), 0.03f, 12, 4, Rgb(0xFFE0B2));
    }
    Blob(m, thorax, {0.22f, 0.2f, 0.25f}, body);
    const glm::vec3 h = thorax + glm::vec3(0, 0.4f, 0.4f);
    m.Tube(thorax + glm::vec3(0, 0.1f, 0.2f), h, 0.1f, 0.1f, 6, body);
    Blob(m, h, {0.3f, 0.26f, 0.32f}, head);
    Mandibles(m, h + glm::vec3(0, -0.08f, 0.25f), 0.3f, Rgb(0x4E342E));
    Antennae(m, h, 0.4f, head);
    for (float side : {-1.0f, 1.0f})
        GlowEye(m, h + glm::vec3(0.16f * side, 0.1f, 0.22f), 0.04f, Rgb(0x212121));
    InsectLegs(m, thorax, 0.65f, 0.045f, Rgb(0xFFCC80));
}

void NoxiousSlime(MeshBuilder& m) {
    BuildSlime(m, Rgb(0x9C27B0), Rgb(0xFFEB3B), false, 8);
}

void GiantWasp(MeshBuilder& m) {
    // Yellow and black bands, a hanging stinger, glassy wings.
    const glm::vec4 yellow = Rgb(0xFFD600), black = Rgb(0x212121);
    const glm::vec3 thorax{0, 1.35f, 0.05f};
    Blob(m, thorax, {0.26f, 0.26f, 0.3f}, black);
    for (int i = 0; i < 4; ++i) {  // abdomen hanging down in bands
        const float t = static_cast<float>(i);
        // Each band hangs 0.2 lower than the last, is 0.04 narrower and comes 0.04 forward, so the
        // abdomen tapers from 0.3 to 0.18. Even bands are yellow and odd ones black.
        Blob(m, thorax + glm::vec3(0, -0.3f - 0.2f * t, -0.25f + 0.04f * t),
             glm::vec3(0.3f - 0.04f * t, 0.14f, 0.3f - 0.04f * t), i % 2 ? black : yellow);
    }
    // Starts 0.1 below the centre of the last band and carries on its forward curve. The tip is at
    // y 0.1, just clear of the ground.
    Spike(m, thorax + glm::vec3(0, -1.0f, -0.1f), thorax + glm::vec3(0, -1.25f, 0.0f), 0.06f, black);
    const glm::vec3 head = thorax + glm::vec3(0, 0.15f, 0.34f);
    Blob(m, head, glm::vec3(0.2f), yellow);
    for (float side : {-1.0f, 1.0f}) {
        Blob(m, head + glm::vec3(0.13f * side, 0.05f, 0.07f), {0.1f, 0.15f, 0.1f}, black, glm::vec3(0.0f), 6);
        Wing(m, thorax + glm::vec3(0.12f * side, 0.2f, -0.05f), thorax + glm::vec3(0.9f * side, 0.75f, -0.2f),
             0.2f, glm::vec4(0.8f, 0.9f, 1.0f, 1.0f));
        Wing(m, thorax + glm::vec3(0.12f * side, 0.12f, -0.1f), thorax + glm::vec3(0.65f * side, 0.3f, -0.3f),
             0.14f, glm::vec4(0.75f, 0.85f, 1.0f, 1.0f));
    }
    Antennae(m, head, 0.45f, black);
    Mandibles(m, head + glm::vec3(0, -0.12f, 0.14f), 0.1f, black);
    InsectLegs(m, thorax + glm::vec3(0, -0.1f, 0), 0.5f, 0.03f, black);
}

void GiantSpider(MeshBuilder& m) {
    // Eight bent legs, a round abdomen with a red hourglass, a cluster of eyes.
    const glm::vec4 body = Rgb(0x263238), mark = Rgb(0xE53935);
    const glm::vec3 cephalo{0, 0.8f, 0.2f};
    Blob(m, cephalo + glm::vec3(0, 0.3f, -0.55f), {0.5f, 0.45f, 0.5f}, body);
    // This spike and the next start 0.15 above and below the same tip, so the two marks meet in
    // one point. Move both tips together.
    Spike(m, cephalo + glm::vec3(0, 0.7f, -0.62f), cephalo + glm::vec3(0, 0.55f, -0.3f), 0.1f, mark);
    Spike(m, cephalo + glm::vec3(0, 0.4f, -0.62f), cephalo + glm::vec3(0, 0.55f, -0.3f), 0.1f, mark);
    Blob(m, cephalo, {0.3f, 0.25f, 0.32f}, body);
    for (int i = 0; i < 4; ++i) {
        const float z = cephalo.z + 0.2f - 0.15f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 root{0.2f * side, cephalo.y, z};
            // Falls from 0.35 for the front pair through 0.15 and -0.05 to -0.25 for the back
            // pair, fanning the legs out. With the factor 1.6 the front feet land at z 0.96 and
            // the back ones at -0.45.
            const float splay = 0.35f - 0.2f * static_cast<float>(i);
            Limb(m,
                 {root, {0.55f * side, cephalo.y + 0.5f, z + splay}, {0.85f * side, 0.02f, z + splay * 1.6f}},
                 0.045f, body, 0.75f);
        }
    }
    const glm::vec3 eyes = cephalo + glm::vec3(0, 0.1f, 0.28f);
    GlowEye(m, eyes + glm::vec3(0.07f, 0.02f, 0), 0.06f, mark);
    GlowEye(m, eyes + glm::vec3(-0.07f, 0.02f, 0), 0.06f, mark);
    // Four small eyes in a row, 0.09 above the two large ones and slightly behind them.
    for (float x : {-0.16f, -0.05f, 0.05f, 0.16f})
        GlowEye(m, eyes + glm::vec3(x, 0.11f, -0.03f), 0.03f, mark);
    Mandibles(m, cephalo + glm::vec3(0, -0.1f, 0.3f), 0.12f, Rgb(0x000000));
}

void RadioactiveSlime(MeshBuilder& m) {
    // The factory's boss: a glowing lime slime in a crown, ringed by orbiting radioactive droplets.
    BuildSlime(m, Rgb(0xC6FF00), Rgb(0x263238), false, 10);
    // The crown sits 0.1 below the top of the goo's raised tip. The ball there is about 0.245 in
    // radius at this height, close to the 0.25 given here.
    Crown(m, {0, 1.5f, 0}, 0.25f, Rgb(0xFFC107));
    {
        Place ring(m, {0, 0.9f, 0}, {12, 0, 0});
        m.Torus(0.8f, 0.035f, 24, 4, Rgb(0x76FF03));
    }
    for (int i = 0; i < 3; ++i) {  // radiation trefoil on the front
        // Angle 0 is the top blade, and the others follow clockwise seen from the front. The
        // second one, at 120 degrees, sits at about x 0.104, y 0.36.
        const float angle = TwoPi * static_cast<float>(i) / 3.0f;
        // The factor 57.3 turns radians into the degrees a Place expects. The minus sign is needed
        // because a positive turn about z runs counter-clockwise while the blades go clockwise;
        // without it the two lower blades would not point away from the centre.
        Place blade(m, {std::sin(angle) * 0.12f, 0.42f + std::cos(angle) * 0.12f, 0.78f},
                    {0, 0, -angle * 57.3f});
        m.Box({0.12f, 0.14f, 0.03f}, Rgb(0x212121));
    }
    Blob(m, {0, 0.42f, 0.79f}, {0.04f, 0.04f, 0.02f}, Rgb(0x212121), glm::vec3(0.0f), 4);
}

}  // namespace MonstersFactory
