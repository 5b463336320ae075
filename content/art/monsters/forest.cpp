// Dark Forest: werewolves, parasitized beasts and wendigos, led by the Alpha Werewolf.
#include <cmath>

#include "content/art/monsters/looks.h"
#include "content/art/monsters/parts.h"

using namespace MonsterParts;

namespace {

// Filled by position at the call sites: the four colours come first, in this order, and the flags
// keep their false defaults unless set by name afterwards. Reordering the colour fields would
// silently recolour the werewolves, since all four have the same type.
struct WolfLook {
    glm::vec4 fur;
    glm::vec4 belly;
    glm::vec4 eyes;
    // Used for the mane spikes and the arm stripes alone; the collar keeps its own fixed greys.
    glm::vec4 accent;
    bool mane = false;
    bool collar = false;
    bool glowStripes = false;
};

// Adds the body from the feet up in one fixed pose, with every position a literal in model units.
// The parts are separate overlapping shapes, so moving one joint means moving whatever is attached
// to it by matching numbers, such as claws to wrists.
void BuildWerewolf(MeshBuilder& m, const WolfLook& w) {
    // Bent hind legs, a broad chest, long clawed arms and a wolf's head with pointed ears.
    for (float x : {-0.2f, 0.2f}) {
        // The knee goes forward to z 0.18 and the next joint back to -0.12, which gives the bent
        // hind leg. The taper thins the leg at each joint: 0.14, 0.112, 0.09, then about 0.07 at
        // the foot.
        Limb(
            m,
            {{x, 0.95f, -0.05f}, {x * 1.2f, 0.6f, 0.18f}, {x * 1.2f, 0.3f, -0.12f}, {x * 1.2f, 0.06f, 0.02f}},
            0.14f, w.fur, 0.8f);
        // Both claws start from x * 1.2, the same factor as the last leg joint, so they stay on
        // the foot if the stance changes.
        for (float toe : {-0.05f, 0.05f})
            Spike(m, {x * 1.2f + toe, 0.05f, 0.08f}, {x * 1.2f + toe, 0.02f, 0.2f}, 0.025f, Rgb(0xEEEEEE));
    }
    Blob(m, {0, 1.3f, 0.0f}, {0.42f, 0.45f, 0.32f}, w.fur, {12, 0, 0});
    // Shares the 12 degree tilt of the chest. Before tilting, its front reaches z 0.17 + 0.17 =
    // 0.34 against 0.32 for the chest, so the pale belly shows through the fur instead of being
    // hidden inside.
    Blob(m, {0, 1.25f, 0.17f}, {0.28f, 0.34f, 0.17f}, w.belly, {12, 0, 0});
    Limb(m, {{0, 0.95f, -0.28f}, {0.1f, 0.7f, -0.6f}, {0.25f, 0.55f, -0.75f}}, 0.12f, w.fur, 0.6f);  // tail
    for (float side : {-1.0f, 1.0f}) {
        // The sign of side is carried by x, so scaling x moves elbow and wrist outward on both
        // arms alike.
        const float x = 0.42f * side;
        Limb(m, {{x, 1.58f, 0.05f}, {x * 1.25f, 1.2f, 0.2f}, {x * 1.15f, 0.88f, 0.35f}}, 0.11f, w.fur, 0.85f);
        // Tips spread wider than roots: an outer claw starts 0.05 from the wrist centre and ends
        // 0.07 from it.
        for (float claw : {-0.05f, 0.0f, 0.05f})
            Spike(m, {x * 1.15f + claw, 0.86f, 0.38f}, {x * 1.15f + claw * 1.4f, 0.72f, 0.5f}, 0.025f,
                  Rgb(0xFAFAFA));
        if (w.glowStripes) {
            // The placement holds until the end of this block, so only the stripe is turned.
            // Multiplying the angle by side mirrors the slant.
            Place s(m, {x * 1.2f, 1.2f, 0.25f}, {0, 0, 20 * side});
            m.Box({0.2f, 0.04f, 0.04f}, w.accent);
        }
    }
    // Head: skull, long snout, nose, ears, teeth.
    const glm::vec3 head{0, 1.9f, 0.15f};
    Blob(m, head, {0.24f, 0.23f, 0.24f}, w.fur);
    m.Tube(head + glm::vec3(0, -0.05f, 0.12f), head + glm::vec3(0, -0.1f, 0.42f), 0.14f, 0.08f, 8, w.belly);
    // The zero rotation is spelled out only to reach the detail argument behind it.
    Blob(m, head + glm::vec3(0, -0.08f, 0.44f), glm::vec3(0.055f), Rgb(0x212121), glm::vec3(0.0f), 5);
    Teeth(m, head + glm::vec3(0, -0.17f, 0.33f), 0.12f, 4, 0.05f, -1.0f);
    for (float side : {-1.0f, 1.0f}) {
        Spike(m, head + glm::vec3(0.13f * side, 0.15f, -0.02f), head + glm::vec3(0.2f * side, 0.4f, -0.06f),
              0.08f, w.fur);
        GlowEye(m, head + glm::vec3(0.1f * side, 0.06f, 0.2f), 0.045f, w.eyes);
    }
    if (w.mane) {
        for (int i = 0; i < 9; ++i) {
            // Nine spikes fan from -1.2 to 1.2 radians. The middle one (a = 0) rises from y 1.72
            // to 1.9, the outermost only to about 1.8, and all tips share z -0.25 so that the mane
            // sweeps backward.
            const float a = -1.2f + 0.3f * static_cast<float>(i);
            Spike(m, {std::sin(a) * 0.28f, 1.72f, std::cos(a) * 0.1f - 0.1f},
                  {std::sin(a) * 0.5f, 1.75f + 0.15f * std::cos(a), -0.25f}, 0.09f, w.accent);
        }
    }
    if (w.collar) {
        // Ring and spikes are both given in this tilted frame, which is why the spikes have y 0.
        // They must stay inside this block to follow the tilt.
        Place c(m, {0, 1.68f, 0.05f}, {12, 0, 0});
        m.Torus(0.24f, 0.05f, 12, 5, Rgb(0x424242));
        for (int i = 0; i < 6; ++i) {
            // Six steps of 0.48 cover -1.2 to 1.2 radians, where the cosine stays positive, so the
            // spikes sit on the front half of the collar.
            const float a = -1.2f + 0.48f * static_cast<float>(i);
            Spike(m, {std::sin(a) * 0.27f, 0.0f, std::cos(a) * 0.27f},
                  {std::sin(a) * 0.4f, 0.0f, std::cos(a) * 0.4f}, 0.04f, Rgb(0xE0E0E0));
        }
    }
}

// newHide colours the body and, through Tint, the paws and muzzle; newGrowth colours both the eyes
// and the pods. A newGrowths of 0 gives a beast without pods, as the loop holding the division by
// it never runs.
void BuildBeast(MeshBuilder& m, glm::vec4 newHide, glm::vec4 newGrowth, int newGrowths, bool newSpikes) {
    // A hunched bear-like beast on four legs, its back sprouting glowing parasite pods.
    for (float x : {-0.32f, 0.32f}) {
        for (float z : {-0.35f, 0.3f}) {
            Limb(m, {{x, 0.8f, z}, {x * 1.1f, 0.4f, z + 0.05f}, {x * 1.1f, 0.08f, z + 0.05f}}, 0.13f, newHide,
                 0.85f);
            Blob(m, {x * 1.1f, 0.06f, z + 0.1f}, {0.12f, 0.06f, 0.14f}, Tint(newHide, -0.3f));
        }
    }
    Blob(m, {0, 0.95f, -0.05f}, {0.52f, 0.45f, 0.62f}, newHide);
    Blob(m, {0, 1.15f, 0.25f}, {0.45f, 0.42f, 0.35f}, newHide);  // shoulder hump
    const glm::vec3 head{0, 1.0f, 0.62f};
    Blob(m, head, {0.26f, 0.24f, 0.26f}, newHide);
    Blob(m, head + glm::vec3(0, -0.06f, 0.2f), {0.16f, 0.12f, 0.14f}, Tint(newHide, 0.25f));
    Blob(m, head + glm::vec3(0, -0.02f, 0.33f), glm::vec3(0.05f), Rgb(0x212121), glm::vec3(0.0f), 5);
    // The positive last argument points these teeth up, from y 0.86 to 0.93, unlike the
    // werewolf's, which hang down.
    Teeth(m, head + glm::vec3(0, -0.14f, 0.3f), 0.16f, 4, 0.07f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        GlowEye(m, head + glm::vec3(0.12f * side, 0.08f, 0.2f), 0.045f, newGrowth);
        Blob(m, head + glm::vec3(0.18f * side, 0.2f, -0.02f), glm::vec3(0.07f), newHide, glm::vec3(0.0f), 5);
    }
    // Parasite pods over the back, each with a bright tip.
    for (int i = 0; i < newGrowths; ++i) {
        // Stays below 1: with 5 pods it takes 0, 0.2, 0.4, 0.6 and 0.8. It drives both the angle
        // and the z position, so more pods pack closer over the same back.
        const float t = static_cast<float>(i) / static_cast<float>(newGrowths);
        // Spreads 1.6 turns over the full range, so pods swing from side to side while advancing
        // toward the head. With 5 pods each step is about 115 degrees.
        const float angle = t * 6.2831853f * 1.6f;
        const glm::vec3 base{std::sin(angle) * 0.3f, 1.3f + 0.12f * std::cos(angle * 1.3f),
                             -0.35f + 0.7f * t};
        // The stalk starts 0.15 below its base point to root it in the body. For the first pod the
        // base is at y 1.42, above the back's surface at about 1.34, while the root at 1.27 is
        // inside.
        m.Tube(base - glm::vec3(0, 0.15f, 0), base + glm::vec3(0, 0.12f, 0), 0.06f, 0.04f, 5,
               Tint(newGrowth, -0.4f));
        // Pod radii cycle through 0.10, 0.13 and 0.16.
        Blob(m, base + glm::vec3(0, 0.18f, 0), glm::vec3(0.1f + 0.03f * (i % 3)), newGrowth, glm::vec3(0.0f),
             5);
    }
    if (newSpikes) {
        for (int i = 0; i < 5; ++i) {
            const float z = -0.5f + 0.22f * static_cast<float>(i);
            for (float side : {-1.0f, 1.0f})
                Spike(m, {0.38f * side, 1.05f, z}, {0.62f * side, 1.2f, z - 0.05f}, 0.05f, Rgb(0xFFF3E0));
        }
    }
}

// newBone colours skull, ribs, claws and antlers together. newTines is the count per antler, and 0
// leaves bare beams.
void BuildWendigo(MeshBuilder& m, glm::vec4 newFur, glm::vec4 newBone, glm::vec4 newEyes, int newTines,
                  bool newMoss) {
    // Tall and starved: thin limbs, a deer skull for a head and a crown of antlers.
    for (float x : {-0.14f, 0.14f}) {
        Limb(m, {{x, 1.05f, 0.0f}, {x * 1.3f, 0.55f, 0.14f}, {x * 1.3f, 0.1f, -0.02f}}, 0.07f, newFur, 0.8f);
        Spike(m, {x * 1.3f, 0.08f, 0.0f}, {x * 1.3f, 0.0f, 0.2f}, 0.05f, Rgb(0x212121));  // hooves
    }
    Blob(m, {0, 1.4f, 0.0f}, {0.26f, 0.42f, 0.2f}, newFur);
    for (int i = 0; i < 4; ++i) {  // ribs showing through
        Place r(m, {0, 1.28f + 0.09f * static_cast<float>(i), 0.17f}, {-8, 0, 0});
        // Ribs get shorter as they climb, with x sizes 0.3, 0.27, 0.24 and 0.21, following the
        // narrowing chest.
        m.Box({0.3f - 0.03f * static_cast<float>(i), 0.025f, 0.05f}, newBone);
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = 0.26f * side;
        Limb(m, {{x, 1.72f, 0.0f}, {x * 1.5f, 1.3f, 0.15f}, {x * 1.6f, 0.9f, 0.3f}}, 0.05f, newFur, 0.9f);
        for (float claw : {-0.04f, 0.0f, 0.04f})
            Spike(m, {x * 1.6f + claw, 0.88f, 0.3f}, {x * 1.6f + claw * 1.8f, 0.65f, 0.38f}, 0.018f, newBone);
    }
    const glm::vec3 head{0, 2.0f, 0.1f};
    Blob(m, head, {0.16f, 0.15f, 0.18f}, newBone);
    m.Tube(head + glm::vec3(0, -0.03f, 0.1f), head + glm::vec3(0, -0.1f, 0.34f), 0.1f, 0.05f, 7, newBone);
    for (float side : {-1.0f, 1.0f}) {
        Blob(m, head + glm::vec3(0.07f * side, 0.03f, 0.13f), {0.05f, 0.05f, 0.03f}, Rgb(0x111111),
             glm::vec3(0.0f), 4);
        // Sits just ahead of the dark socket: its front reaches 0.17 from the head centre, the
        // socket's 0.16. A smaller offset would bury the glow.
        GlowEye(m, head + glm::vec3(0.07f * side, 0.03f, 0.15f), 0.02f, newEyes);
        // Antlers: a main beam with tines.
        const glm::vec3 root = head + glm::vec3(0.1f * side, 0.1f, -0.02f);
        // Root, mid and tip are chained offsets, so moving the root carries the whole antler. On
        // the +x side they are (0.1, 2.1, 0.08), (0.28, 2.32, 0.04) and (0.4, 2.58, 0.06).
        const glm::vec3 mid = root + glm::vec3(0.18f * side, 0.22f, -0.04f);
        const glm::vec3 tip = mid + glm::vec3(0.12f * side, 0.26f, 0.02f);
        Limb(m, {root, mid, tip}, 0.03f, newBone, 0.8f);
        for (int t = 0; t < newTines; ++t) {
            // Two tines sit at 0.3 and 0.6 of the way, four at 0.3, 0.45, 0.6 and 0.75; the value
            // stays under 0.9, leaving the tip free.
            const float along = 0.3f + 0.6f * static_cast<float>(t) / static_cast<float>(newTines);
            const glm::vec3 at = glm::mix(root, tip, along);
            Spike(m, at, at + glm::vec3(0.06f * side, 0.14f, 0.05f), 0.015f, newBone);
        }
    }
    if (newMoss) {
        for (const glm::vec3& at : {glm::vec3(0.15f, 1.7f, 0.1f), glm::vec3(-0.18f, 1.55f, 0.05f),
                                    glm::vec3(0.05f, 1.2f, 0.16f), glm::vec3(-0.1f, 1.85f, -0.05f)})
            Blob(m, at, glm::vec3(0.08f), Rgb(0x558B2F), glm::vec3(0.0f), 4);
    }
}

}  // namespace

namespace MonstersForest {

void Werewolf(MeshBuilder& m) {
    BuildWerewolf(m, {Rgb(0x795548), Rgb(0xBCAAA4), Rgb(0xFFEB3B), Rgb(0x5D4037)});
}

void ParasitizedBeast(MeshBuilder& m) {
    BuildBeast(m, Rgb(0x6D4C41), Rgb(0xFF9800), 5, false);
}

void Wendigo(MeshBuilder& m) {
    BuildWendigo(m, Rgb(0x4E342E), Rgb(0xF5F5DC), Rgb(0xFF3D00), 2, false);
}

void GammaWerewolf(MeshBuilder& m) {
    WolfLook w{Rgb(0x33691E), Rgb(0xC5E1A5), Rgb(0x76FF03), Rgb(0x76FF03)};
    // Flags must be set before the build call, which reads them once while adding parts.
    w.glowStripes = true;
    BuildWerewolf(m, w);
}

void BrutalParasitizedBeast(MeshBuilder& m) {
    BuildBeast(m, Rgb(0x3E2723), Rgb(0xE91E63), 7, true);
}

void ElderWendigo(MeshBuilder& m) {
    BuildWendigo(m, Rgb(0x37474F), Rgb(0xE0E0E0), Rgb(0x40C4FF), 3, false);
}

void BetaWerewolf(MeshBuilder& m) {
    WolfLook w{Rgb(0x607D8B), Rgb(0xCFD8DC), Rgb(0xFF5252), Rgb(0x90A4AE)};
    w.mane = true;
    BuildWerewolf(m, w);
}

void GiantParasitizedBeast(MeshBuilder& m) {
    // Must come before the build call and stay alive during it, since it scales parts as they are
    // added. Scaling about the origin keeps the feet at ground level.
    Place size(m, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.15f));
    BuildBeast(m, Rgb(0x5D4037), Rgb(0xAEEA00), 10, true);
}

void AncientWendigo(MeshBuilder& m) {
    BuildWendigo(m, Rgb(0x263238), Rgb(0xD7CCC8), Rgb(0x00E5FF), 4, true);
}

void AlphaWerewolf(MeshBuilder& m) {
    // The forest's boss: black fur, a silver mane, a spiked collar and blazing red eyes.
    WolfLook w{Rgb(0x212121), Rgb(0x616161), Rgb(0xFF1744), Rgb(0xE0E0E0)};
    w.mane = true;
    w.collar = true;
    w.glowStripes = true;
    // Multiplies with the 1.3 that MakeMonsterMesh applies to this row, giving 1.235 overall. The
    // ear tips at y 2.3 thus end near 2.84.
    Place size(m, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.95f));
    BuildWerewolf(m, w);
}

}  // namespace MonstersForest
