// Monster Beach: sea creatures grown to monster size, and their boss, the Kraken.
#include <cmath>

#include "content/art/monsters/looks.h"
#include "content/art/monsters/parts.h"

using namespace MonsterParts;

namespace {

// Builds sea monsters by adding simple shapes, placed and coloured with literal numbers, to the
// caller's MeshBuilder. Nothing is kept between calls, so a monster is the sum of what its
// function adds. Heights count up from the ground at y 0 and faces look toward +z. The two
// lobsters share one builder and the two sharks another, each steered by two colours and a flag,
// while the squid and the Kraken share Tentacle. Parts are joined merely by overlapping, so moving
// one usually means moving its neighbours too.
constexpr float TwoPi = 6.2831853f;

// Both lobsters come from here. The flag changes no existing part: it adds nine spikes, two on
// each side and five down the back.
void BuildLobster(MeshBuilder& m, glm::vec4 newShell, glm::vec4 newDark, bool newThorns) {
    // Standing upright on its curled tail, claws raised.
    for (int i = 0; i < 4; ++i) {  // tail segments curling forward on the ground
        const float t = static_cast<float>(i);
        // From i = 0 to 3 the segments run from z -0.35 to 0.19 while their width falls from 0.3
        // to 0.18, starting with the dark colour.
        Blob(m, {0, 0.12f + 0.02f * t, -0.35f + 0.18f * t}, {0.3f - 0.04f * t, 0.12f, 0.14f},
             i % 2 ? newShell : newDark);
    }
    Blob(m, {0, 0.8f, -0.05f}, {0.32f, 0.62f, 0.28f}, newShell);
    for (int i = 0; i < 4; ++i) {  // belly plates
        // Declared inside the loop so that each plate gets its own Place, which ends before the
        // next one starts.
        Place p(m, {0, 0.45f + 0.2f * static_cast<float>(i), 0.22f}, {-8, 0, 0});
        m.Box({0.36f, 0.05f, 0.08f}, newDark);
    }
    // Only x and the tilts about z are multiplied by side, which mirrors a part without changing
    // its height or depth.
    for (float side : {-1.0f, 1.0f}) {
        for (int leg = 0; leg < 3; ++leg) {
            const float y = 0.55f + 0.14f * static_cast<float>(leg);
            // The hips climb with y (0.55, 0.69, 0.83), but the three legs of a side share one
            // foot point just above the ground.
            Limb(m, {{0.28f * side, y, 0.0f}, {0.5f * side, y - 0.2f, 0.1f}, {0.55f * side, 0.02f, 0.15f}},
                 0.035f, newDark, 0.8f);
        }
        // Big claws: arm, then a pincer of two halves.
        Limb(m, {{0.3f * side, 1.2f, 0.05f}, {0.55f * side, 1.35f, 0.25f}, {0.6f * side, 1.55f, 0.45f}},
             0.08f, newShell, 0.9f);
        Blob(m, {0.62f * side, 1.72f, 0.5f}, {0.17f, 0.24f, 0.12f}, newShell, {0, 0, -12 * side});
        // The two pincer halves tilt in opposite directions, -25 and 20 times side, so they stay a
        // mirrored pair on both claws.
        Blob(m, {0.7f * side, 1.98f, 0.52f}, {0.07f, 0.16f, 0.07f}, newDark, {0, 0, -25 * side});
        Blob(m, {0.52f * side, 1.96f, 0.52f}, {0.06f, 0.13f, 0.06f}, newShell, {0, 0, 20 * side});
        // Antennae and eye stalks.
        Limb(m, {{0.08f * side, 1.45f, 0.18f}, {0.3f * side, 1.9f, 0.3f}, {0.55f * side, 2.15f, 0.1f}},
             0.015f, newDark, 0.8f);
        m.Tube({0.1f * side, 1.38f, 0.15f}, {0.13f * side, 1.52f, 0.22f}, 0.03f, 0.03f, 5, newShell);
        // Sits 0.03 above the end of its stalk, so the ball covers the tube's tip. Move both
        // together.
        GlowEye(m, {0.13f * side, 1.55f, 0.24f}, 0.05f, Rgb(0x111111));
        if (newThorns) {
            Spike(m, {0.62f * side, 1.9f, 0.45f}, {0.72f * side, 2.05f, 0.38f}, 0.04f, Rgb(0xFFF59D));
            Spike(m, {0.3f * side, 1.0f, -0.15f}, {0.45f * side, 1.1f, -0.3f}, 0.05f, Rgb(0xFFF59D));
        }
    }
    Teeth(m, {0, 1.3f, 0.26f}, 0.12f, 3, 0.04f, -1.0f);
    if (newThorns) {
        for (int i = 0; i < 5; ++i) {
            const float y = 0.5f + 0.2f * static_cast<float>(i);
            // Five thorns from y 0.5 to 1.3, each rising 0.08 and reaching 0.22 backward from the
            // shell.
            Spike(m, {0, y, -0.28f}, {0, y + 0.08f, -0.5f}, 0.06f, Rgb(0xFFF59D));
        }
    }
}

// Both sharks come from here. The flag affects the head alone: the hammer brings its own glowing
// eyes in place of the ordinary pair, so a shark never gets both.
void BuildShark(MeshBuilder& m, glm::vec4 newSkin, glm::vec4 newBelly, bool newHammer) {
    // A shark standing on its tail fin, mouth open toward the front.
    {
        // The block ends this Place before the tail lobes and body are added, since those are
        // given in the model's own coordinates.
        Place p(m, {0, 0.0f, 0.0f});
        m.Cylinder(0.22f, 0.16f, 0.3f, 8, newSkin);
    }
    Spike(m, {0, 0.15f, 0.0f}, {0.0f, 0.05f, 0.45f}, 0.1f, newSkin);  // tail lobes on the ground
    Spike(m, {0, 0.15f, 0.0f}, {0.0f, 0.05f, -0.45f}, 0.1f, newSkin);
    Blob(m, {0, 1.05f, 0.0f}, {0.4f, 0.85f, 0.38f}, newSkin);
    // Narrower than the body but set forward, so the pale colour shows at the front alone. Read as
    // half-sizes, 0.18 + 0.24 reaches z 0.42 against the skin's 0.38.
    Blob(m, {0, 1.0f, 0.18f}, {0.3f, 0.7f, 0.24f}, newBelly);
    Spike(m, {0, 1.3f, -0.3f}, {0, 1.55f, -0.75f}, 0.13f, newSkin);  // dorsal fin
    for (float side : {-1.0f, 1.0f}) {
        Spike(m, {0.35f * side, 1.1f, 0.05f}, {0.78f * side, 0.8f, 0.15f}, 0.09f, newSkin);  // pectoral fins
        for (int g = 0; g < 3; ++g) {                                                        // gills
            Place p(m, {0.36f * side, 1.45f - 0.08f * g, 0.08f}, {0, 0, 0});
            m.Box({0.02f, 0.03f, 0.14f}, Tint(newSkin, -0.4f));
        }
    }
    // Open jaw with two rows of teeth.
    Blob(m, {0, 1.5f, 0.3f}, {0.2f, 0.12f, 0.1f}, Rgb(0x8B0000));
    // The last argument is the way the teeth point: -1 for this upper row and 1 for the lower one,
    // so the rows face each other across the mouth.
    Teeth(m, {0, 1.6f, 0.36f}, 0.34f, 6, 0.06f, -1.0f);
    Teeth(m, {0, 1.4f, 0.36f}, 0.3f, 5, 0.05f, 1.0f);
    if (newHammer) {
        // The bar's width of 0.62 and the eye offset of 0.6 belong together: the eyes sit near its
        // ends.
        Blob(m, {0, 1.88f, 0.08f}, {0.62f, 0.12f, 0.2f}, newSkin);
        for (float side : {-1.0f, 1.0f}) GlowEye(m, {0.6f * side, 1.9f, 0.12f}, 0.07f, Rgb(0xFFEB3B));
    } else {
        Eyes(m, {0.2f, 1.72f, 0.28f}, 0.07f, Rgb(0xD50000));
    }
}

// Runs a limb through four points: the root, a drop, a low point near the ground and a raised tip.
// The angle is in radians, with 0 toward +z and a quarter turn toward +x. The heights are worked
// out from newRoot.y, so the ground must be at y 0.
void Tentacle(MeshBuilder& m, glm::vec3 newRoot, float newAngle, float newLength, float newRadius,
              glm::vec4 newColour, float newCurl) {
    // A tentacle leaves the body outward and curls up at its tip.
    const glm::vec3 out{std::sin(newAngle), 0.0f, std::cos(newAngle)};
    const glm::vec3 a = newRoot;
    // Leaves a fifth of the root's height: the Kraken's root at 0.9 comes down to 0.18 here.
    const glm::vec3 b = newRoot + out * (newLength * 0.45f) + glm::vec3(0, -newRoot.y * 0.8f, 0);
    // Cancels the root's height, so this point is at y 0.08 whatever the root.
    const glm::vec3 c = newRoot + out * (newLength * 0.85f) + glm::vec3(0, -newRoot.y + 0.08f, 0);
    // Measured from c, so newCurl is the tip's rise above the low point. The squid's 0.2 ends at y
    // 0.28, and the whole reach is 1.05 times newLength.
    const glm::vec3 d = c + out * (newLength * 0.2f) + glm::vec3(0, newCurl, 0);
    Limb(m, {a, b, c, d}, newRadius, newColour, 0.7f);
}

}  // namespace

namespace MonstersSea {

void MonsterStarfish(MeshBuilder& m) {
    // A five-armed star standing on two arms, face on the front.
    const glm::vec4 skin = Rgb(0xFF7043), dots = Rgb(0xFFCC80);
    // Arms and dots follow this point, but the eyes and mouth below use fixed heights and must be
    // moved by hand.
    const glm::vec3 centre{0, 1.1f, 0};
    Blob(m, centre, {0.38f, 0.38f, 0.2f}, skin);
    for (int i = 0; i < 5; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / 5.0f;
        // Sine drives x and cosine y, so arm 0 points straight up and the arms at 144 and 216
        // degrees become the legs.
        const glm::vec3 tip = centre + glm::vec3(std::sin(angle) * 0.95f, std::cos(angle) * 0.95f, 0.0f);
        m.Tube(centre, tip, 0.28f, 0.06f, 8, skin);
        for (float t : {0.35f, 0.6f, 0.8f}) {
            // The forward offset shrinks with the arm's taper to keep the dots on its surface. At
            // t = 0.35 it is 0.199 where the arm is 0.203 thick, and at t = 0.8 it is 0.082
            // against 0.104.
            const glm::vec3 at = centre + (tip - centre) * t + glm::vec3(0, 0, 0.26f * (1.0f - t) + 0.03f);
            Blob(m, at, glm::vec3(0.04f), dots, glm::vec3(0.0f), 4);
        }
    }
    Eyes(m, {0.13f, 1.2f, 0.16f}, 0.09f, Rgb(0x1565C0));
    Blob(m, {0, 0.98f, 0.18f}, {0.12f, 0.06f, 0.04f}, Rgb(0x6A1B1B));
    Teeth(m, {0, 1.02f, 0.21f}, 0.16f, 4, 0.04f, -1.0f);
}

void GiantHermitCrab(MeshBuilder& m) {
    const glm::vec4 shell = Rgb(0xF5DEB3), stripe = Rgb(0xCD853F), body = Rgb(0xE53935);
    // Spiral shell: stacked rings shrinking upward.
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i);
        Place p(m, {0.05f * t, 0.75f + 0.22f * t, -0.25f - 0.02f * t}, {10, 0, -8});
        // The ring radius falls from 0.55 to 0.15 over six rings. At t = 7 it would turn negative,
        // so a longer shell needs a smaller step.
        m.Torus(0.55f - 0.08f * t, 0.16f - 0.015f * t, 12, 6, i % 2 ? stripe : shell);
    }
    // The base has the x and z that the ring formula gives for t = 6, so the point carries on the
    // shell's slant.
    Spike(m, {0.3f, 2.0f, -0.37f}, {0.35f, 2.25f, -0.4f}, 0.08f, stripe);
    Blob(m, {0, 0.55f, 0.1f}, {0.42f, 0.3f, 0.35f}, body);
    for (float side : {-1.0f, 1.0f}) {
        for (int leg = 0; leg < 3; ++leg) {
            // Here the legs are spread along z (0.2, 0.02, -0.16), each with a foot of its own.
            const float z = 0.2f - 0.18f * static_cast<float>(leg);
            Limb(m,
                 {{0.35f * side, 0.55f, z}, {0.7f * side, 0.6f, z + 0.05f}, {0.82f * side, 0.02f, z + 0.1f}},
                 0.05f, body, 0.75f);
        }
        m.Tube({0.1f * side, 0.75f, 0.3f}, {0.16f * side, 1.05f, 0.38f}, 0.03f, 0.03f, 5, body);
        Eye(m, {0.16f * side, 1.1f, 0.38f}, 0.07f, Rgb(0x212121));
    }
    // One big claw and one small one.
    Limb(m, {{0.3f, 0.6f, 0.3f}, {0.5f, 0.8f, 0.5f}}, 0.09f, body, 0.9f);
    // The claws differ in size, so they are placed one by one outside the mirrored loop: the big
    // one at +x, the small one at -x.
    Blob(m, {0.52f, 0.95f, 0.62f}, {0.2f, 0.26f, 0.16f}, body, {0, 0, -15});
    Blob(m, {0.62f, 1.2f, 0.64f}, {0.07f, 0.14f, 0.07f}, Tint(body, -0.3f), {0, 0, -25});
    Limb(m, {{-0.3f, 0.6f, 0.3f}, {-0.42f, 0.7f, 0.5f}}, 0.06f, body, 0.9f);
    Blob(m, {-0.44f, 0.8f, 0.58f}, {0.1f, 0.13f, 0.09f}, body);
}

void MutantAnglerfish(MeshBuilder& m) {
    const glm::vec4 skin = Rgb(0x37474F), belly = Rgb(0x607D8B), glow = Rgb(0xFFF176);
    // A round fish hovering on its tail, a huge grin and a glowing lure over it.
    Spike(m, {0, 0.7f, -0.3f}, {0, 0.0f, -0.4f}, 0.2f, skin);
    Blob(m, {0, 1.1f, 0.0f}, {0.62f, 0.58f, 0.55f}, skin);
    Blob(m, {0, 0.95f, 0.15f}, {0.5f, 0.4f, 0.42f}, belly);
    // Skin, belly and mouth each reach slightly further forward than the one before, z 0.55, 0.57
    // and 0.58 as half-sizes, which keeps the later colours visible.
    Blob(m, {0, 1.0f, 0.48f}, {0.42f, 0.16f, 0.1f}, Rgb(0x4A0E0E));
    // Both rows are 0.14 from the mouth's centre at y 1.0, this one above and the next below.
    Teeth(m, {0, 1.14f, 0.55f}, 0.7f, 9, 0.1f, -1.0f);
    Teeth(m, {0, 0.86f, 0.55f}, 0.6f, 7, 0.08f, 1.0f);
    Eyes(m, {0.32f, 1.42f, 0.38f}, 0.1f, Rgb(0xFFEB3B));
    Limb(m, {{0, 1.62f, 0.15f}, {0.05f, 2.0f, 0.25f}, {0.02f, 2.05f, 0.6f}}, 0.03f, skin, 0.9f);
    // Centred 0.1 under the stalk's last point, and 0.1 in size, so the lure hangs from the tip.
    Blob(m, {0.02f, 1.95f, 0.66f}, glm::vec3(0.1f), glow);
    for (float side : {-1.0f, 1.0f}) {
        Spike(m, {0.55f * side, 1.0f, 0.0f}, {0.85f * side, 0.8f, -0.1f}, 0.14f, belly);
        Spike(m, {0.1f * side, 1.6f, -0.3f}, {0.2f * side, 1.85f, -0.55f}, 0.05f, skin);
    }
}

void MonsterJellyfish(MeshBuilder& m) {
    const glm::vec4 bell = Rgb(0xCE93D8), inner = Rgb(0xF48FB1), tentacle = Rgb(0xBA68C8);
    {
        // Squashes a unit sphere to 0.7 by 0.5 by 0.7. The block ends the scaled Place before the
        // next shapes, whose sizes are unscaled.
        Place p(m, {0, 1.4f, 0}, {0, 0, 0}, {0.7f, 0.5f, 0.7f});
        m.Sphere(1.0f, 8, 14, bell);
    }
    Blob(m, {0, 1.4f, 0}, {0.45f, 0.32f, 0.45f}, inner);
    {
        Place p(m, {0, 1.05f, 0});
        m.Torus(0.62f, 0.09f, 14, 5, Tint(bell, -0.15f));  // frilly rim
    }
    Eyes(m, {0.2f, 1.5f, 0.6f}, 0.1f, Rgb(0x4A148C));
    Blob(m, {0, 1.3f, 0.66f}, {0.1f, 0.05f, 0.04f}, Rgb(0x4A148C));
    for (int i = 0; i < 8; ++i) {
        // The 0.2 turns the ring so that no tentacle hangs exactly in line with the face.
        const float angle = TwoPi * static_cast<float>(i) / 8.0f + 0.2f;
        const glm::vec3 root{std::sin(angle) * 0.45f, 1.0f, std::cos(angle) * 0.45f};
        const glm::vec3 out{std::sin(angle), 0.0f, std::cos(angle)};
        // Neighbours bend opposite ways. The count of eight is even, so the pattern also
        // alternates where the ring closes.
        const float sway = (i % 2 ? 0.12f : -0.12f);
        // Drops of 0.35, 0.7 and 0.98 from a root at y 1.0 end at 0.02, just clear of the ground.
        Limb(m,
             {root, root + glm::vec3(0, -0.35f, 0) + out * sway, root + glm::vec3(0, -0.7f, 0) - out * sway,
              root + glm::vec3(0, -0.98f, 0) + out * 0.1f},
             0.06f, tentacle, 0.8f);
    }
}

void GiantLobster(MeshBuilder& m) {
    BuildLobster(m, Rgb(0xE53935), Rgb(0xB71C1C), false);
}

void MutantShark(MeshBuilder& m) {
    BuildShark(m, Rgb(0x5C7A99), Rgb(0xECEFF1), false);
}

void MonsterSquid(MeshBuilder& m) {
    const glm::vec4 skin = Rgb(0xF06292), spots = Rgb(0xAD1457);
    // Mantle pointing up, big eyes, tentacles spread on the ground.
    Blob(m, {0, 1.3f, 0}, {0.42f, 0.7f, 0.4f}, skin);
    Spike(m, {0, 1.85f, 0}, {0, 2.2f, 0}, 0.3f, skin);
    for (float side : {-1.0f, 1.0f}) Spike(m, {0.3f * side, 1.8f, 0}, {0.55f * side, 2.0f, 0}, 0.12f, skin);
    for (int i = 0; i < 6; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / 6.0f;
        // i % 2 puts the spots at y 1.4 and 1.6 in turn, a zigzag around the mantle.
        Blob(m, {std::sin(angle) * 0.38f, 1.4f + 0.2f * (i % 2), std::cos(angle) * 0.36f}, glm::vec3(0.06f),
             spots, glm::vec3(0.0f), 4);
    }
    Eyes(m, {0.2f, 1.05f, 0.32f}, 0.13f, Rgb(0x1A237E));
    for (int i = 0; i < 8; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / 8.0f;
        // One angle gives both the root's place on the ring and the direction, so tentacles leave
        // the body straight outward.
        Tentacle(m, {std::sin(angle) * 0.25f, 0.75f, std::cos(angle) * 0.25f}, angle, 0.7f, 0.09f, skin,
                 0.2f);
    }
}

void ThornyGiantLobster(MeshBuilder& m) {
    BuildLobster(m, Rgb(0x8E24AA), Rgb(0x4A148C), true);
}

void MutantHammerheadShark(MeshBuilder& m) {
    BuildShark(m, Rgb(0x78909C), Rgb(0xFFF8E1), true);
}

void Kraken(MeshBuilder& m) {
    // The sea boss: a huge octopus head crowned in gold, eight tentacles coiling around it.
    const glm::vec4 skin = Rgb(0x00897B), suckers = Rgb(0xB2DFDB), glow = Rgb(0xFFEA00);
    Blob(m, {0, 1.45f, -0.05f}, {0.62f, 0.75f, 0.6f}, skin);
    Blob(m, {0, 1.95f, -0.15f}, {0.45f, 0.4f, 0.45f}, skin);
    for (float side : {-1.0f, 1.0f}) {
        GlowEye(m, {0.26f * side, 1.5f, 0.5f}, 0.12f, glow);
        Blob(m, {0.26f * side, 1.66f, 0.48f}, {0.16f, 0.05f, 0.06f}, Tint(skin, -0.5f), {0, 0, -15 * side});
    }
    // Shares x and z with the upper head blob, so the two must move together.
    Crown(m, {0, 2.25f, -0.15f}, 0.26f, Rgb(0xFFC107));
    for (int i = 0; i < 8; ++i) {
        // 0.39 is about half the step of 0.785 between tentacles, so the front two straddle the
        // face instead of one covering it.
        const float angle = TwoPi * static_cast<float>(i) / 8.0f + 0.39f;
        Tentacle(m, {std::sin(angle) * 0.4f, 0.9f, std::cos(angle) * 0.4f}, angle, 0.62f, 0.14f, skin, 0.35f);
        const glm::vec3 out{std::sin(angle), 0.0f, std::cos(angle)};
        // The suckers are 0.61 and 0.73 from the axis at a fixed height. They don't follow
        // Tentacle's curve, so a change of its shape or of the values passed above needs new
        // numbers here.
        for (float t : {0.35f, 0.55f})
            Blob(m, out * (0.4f + t * 0.6f) + glm::vec3(0, 0.13f, 0), glm::vec3(0.045f), suckers,
                 glm::vec3(0.0f), 4);
    }
    Blob(m, {0, 1.15f, 0.5f}, {0.14f, 0.1f, 0.08f}, Rgb(0x004D40));
}

}  // namespace MonstersSea
