// Death Hospital: the lab's experiments (Projects A, B, C and X), its zombies and its walking organs.
#include <cmath>

#include "content/art/monsters/looks.h"
#include "content/art/monsters/parts.h"

using namespace MonsterParts;

namespace {

// One full turn in radians, divided by a count to space parts evenly around the y axis.
constexpr float TwoPi = 6.2831853f;

// Filled like the zombie looks: three colours by position, then flags by name. The flags are
// independent and can be combined, as ProjectX does.
struct ProjectLook {
    glm::vec4 skin;
    glm::vec4 suit;
    // One colour for eyes and chest implant, and through Tint also for the brain cap and the
    // tanks.
    glm::vec4 glow;
    // Affects only the upper arm on the +x side, even when there are four arms.
    bool bigArm = false;  // one swollen arm
    bool twoHeads = false;
    bool fourArms = false;
    bool tanks = false;  // chemical tanks on the back
};

// Builds the shared body and lets the flags change only arms, heads and tanks. Callers may add
// their own parts afterwards in the same coordinates, so shifting the chest or head here also
// calls for a look at ProjectX, whose extra parts use literal positions.
void BuildProject(MeshBuilder& m, const ProjectLook& p) {
    // A hulking experiment in a torn lab suit, stitched and wired.
    for (float x : {-0.22f, 0.22f}) {
        Limb(m, {{x, 0.85f, 0.0f}, {x * 1.15f, 0.45f, 0.05f}, {x * 1.2f, 0.1f, 0.0f}}, 0.15f, p.suit, 0.85f);
        Blob(m, {x * 1.2f, 0.07f, 0.06f}, {0.13f, 0.08f, 0.18f}, Rgb(0x37474F));
    }
    Blob(m, {0, 1.25f, 0.0f}, {0.46f, 0.5f, 0.34f}, p.skin);
    {
        Place belt(m, {0, 0.88f, 0.0f});
        m.Cylinder(0.4f, 0.44f, 0.16f, 10, p.suit);
    }
    for (int i = 0; i < 4; ++i) {  // stitches across the chest
        Place s(m, {-0.15f + 0.1f * static_cast<float>(i), 1.35f, 0.33f}, {0, 0, 90});
        m.Box({0.02f, 0.1f, 0.02f}, Rgb(0x212121));
    }
    {
        Place s(m, {0, 1.35f, 0.33f});
        m.Box({0.4f, 0.02f, 0.02f}, Rgb(0x212121));
    }
    GlowEye(m, {0.18f, 1.1f, 0.3f}, 0.07f, p.glow);  // implant
    // Shoulder heights of the upper and lower pair; the second entry is read only with fourArms.
    const float armY[2] = {1.5f, 1.15f};
    for (int pair = 0; pair < (p.fourArms ? 2 : 1); ++pair) {
        for (float side : {-1.0f, 1.0f}) {
            // With bigArm and fourArms both set, one arm gets radius 0.17 and a 0.2 fist, while
            // the other three keep 0.1 and 0.11.
            const bool big = p.bigArm && side > 0.0f && pair == 0;
            const float r = big ? 0.17f : 0.1f;
            const float x = 0.48f * side;
            const float y = armY[pair];
            // Elbow and wrist are measured down from the shoulder height, so both pairs share one
            // pose. The upper wrists end at y 0.9, the lower ones at 0.55.
            Limb(m, {{x, y, 0.0f}, {x * 1.25f, y - 0.35f, 0.1f}, {x * 1.2f, y - 0.6f, 0.25f}}, r, p.skin,
                 0.9f);
            Blob(m, {x * 1.2f, y - 0.66f, 0.28f}, glm::vec3(big ? 0.2f : 0.11f), p.skin);
        }
    }
    const int heads = p.twoHeads ? 2 : 1;
    for (int h = 0; h < heads; ++h) {
        // A single head is centred. Two heads stand at -0.2 and 0.22, and since each is 0.22 wide
        // to either side they overlap by 0.02 and look fused; the uneven numbers avoid an exact
        // mirror image.
        const float x = heads == 1 ? 0.0f : (h == 0 ? -0.2f : 0.22f);
        const float tilt = heads == 1 ? 0.0f : (h == 0 ? 12.0f : -10.0f);
        const glm::vec3 head{x, 1.9f, 0.05f};
        Blob(m, head, {0.22f, 0.24f, 0.22f}, p.skin, {0, 0, tilt});
        {
            // Takes the head's tilt so that the cap stays on the crown. Its top is 0.1 + 0.16 =
            // 0.26 above the head centre against 0.24 for the skull. The block ends the squashed
            // frame before the eyes are added.
            Place dome(m, head + glm::vec3(0, 0.1f, 0), {0, 0, tilt}, {0.2f, 0.16f, 0.2f});
            m.Sphere(1.0f, 6, 10, Tint(p.glow, 0.5f));  // exposed glass brain cap
        }
        GlowEye(m, head + glm::vec3(0.08f, 0.0f, 0.19f), 0.05f, p.glow);
        GlowEye(m, head + glm::vec3(-0.08f, 0.0f, 0.19f), 0.05f, p.glow);
        Blob(m, head + glm::vec3(0, -0.12f, 0.18f), {0.09f, 0.03f, 0.03f}, Rgb(0x212121));
    }
    // Wires from the neck into the back.
    for (float side : {-1.0f, 1.0f})
        Limb(m, {{0.12f * side, 1.72f, -0.15f}, {0.3f * side, 1.6f, -0.35f}, {0.25f * side, 1.2f, -0.32f}},
             0.025f, Rgb(0xFFB300), 1.0f);
    if (p.tanks) {
        for (float side : {-1.0f, 1.0f}) {
            Place t(m, {0.2f * side, 1.05f, -0.42f});
            m.Cylinder(0.13f, 0.13f, 0.55f, 10, Tint(p.glow, 0.2f));
            // Nested in the tank's frame, so 0.55 is the tank's own height and the cap lands at y
            // 1.05 + 0.55 = 1.6. Change both numbers together.
            Place cap(m, {0, 0.55f, 0});
            m.Cylinder(0.14f, 0.08f, 0.08f, 10, Rgb(0x90A4AE));
        }
    }
}

// Draws short tubes around a roughly round body, each running from a high inner point to a lower
// outer one. All offsets scale with newRadius, so the pattern fits any size; a count of 0 draws
// nothing.
void Veins(MeshBuilder& m, glm::vec3 newCentre, float newRadius, glm::vec4 newColour, int newCount) {
    for (int i = 0; i < newCount; ++i) {
        // The 0.3 offset turns the whole ring, keeping the first vein from starting dead ahead on
        // +z.
        const float angle = TwoPi * static_cast<float>(i) / static_cast<float>(newCount) + 0.3f;
        const glm::vec3 a = newCentre + glm::vec3(std::sin(angle) * newRadius * 0.7f, 0.4f * newRadius,
                                                  std::cos(angle) * newRadius * 0.7f);
        // The end point is 0.4 radians further round than the start, which slants the vein. It
        // lies just over one radius from the centre, the start about 0.81, so on a sphere the tube
        // comes out through the surface toward its lower end.
        const glm::vec3 b = newCentre + glm::vec3(std::sin(angle + 0.4f) * newRadius, -0.1f * newRadius,
                                                  std::cos(angle + 0.4f) * newRadius);
        m.Tube(a, b, 0.022f, 0.012f, 4, newColour);
    }
}

// The knee is at half of newHip while the feet stay at fixed heights, so a taller hip stretches
// the legs without lifting them off the ground.
void StubbyLegs(MeshBuilder& m, glm::vec4 newColour, float newHip) {
    for (float x : {-0.2f, 0.2f}) {
        Limb(m, {{x, newHip, 0.0f}, {x * 1.3f, newHip * 0.5f, 0.08f}, {x * 1.4f, 0.08f, 0.02f}}, 0.08f,
             newColour, 0.9f);
        Blob(m, {x * 1.4f, 0.06f, 0.08f}, {0.1f, 0.06f, 0.14f}, newColour);
    }
}

}  // namespace

namespace MonstersLab {

void ProjectA(MeshBuilder& m) {
    ProjectLook p{Rgb(0x90CAF9), Rgb(0xECEFF1), Rgb(0x00E5FF)};
    p.bigArm = true;
    BuildProject(m, p);
}

void EvilZombie(MeshBuilder& m) {
    // The positional colours are skin, shirt, pants and eyes, as declared in ZombieLook.
    ZombieLook z{Rgb(0x9E9E9E), Rgb(0x80DEEA), Rgb(0x80DEEA), Rgb(0xFF1744)};
    z.gown = true;
    z.horns = true;
    BuildZombie(m, z);
}

void EyeMonster(MeshBuilder& m) {
    // A giant bloodshot eyeball on tentacle legs.
    const glm::vec3 centre{0, 1.3f, 0};
    // Detail 12 instead of the default 8, because this ball is the whole body and its outline
    // shows.
    Blob(m, centre, glm::vec3(0.62f), Rgb(0xFAFAFA), glm::vec3(0.0f), 12);
    // Iris, pupil and highlight are stacked by depth: their fronts reach z 0.66, 0.67 and 0.69,
    // past the ball's 0.62. Moving one back would hide it behind the layer below.
    Blob(m, centre + glm::vec3(0, 0.05f, 0.5f), {0.34f, 0.34f, 0.16f}, Rgb(0x43A047));
    Blob(m, centre + glm::vec3(0, 0.05f, 0.6f), {0.17f, 0.17f, 0.07f}, Rgb(0x111111));
    Blob(m, centre + glm::vec3(0.08f, 0.14f, 0.64f), glm::vec3(0.05f), Rgb(0xFFFFFF), glm::vec3(0.0f), 4);
    Veins(m, centre, 0.62f, Rgb(0xE53935), 9);
    {
        Place lid(m, centre + glm::vec3(0, 0.38f, 0.12f), {-25, 0, 0}, {0.6f, 0.25f, 0.5f});
        m.Sphere(1.0f, 6, 10, Rgb(0xC2185B));  // heavy upper lid
    }
    for (int i = 0; i < 5; ++i) {
        const float angle = TwoPi * static_cast<float>(i) / 5.0f + 0.6f;
        const glm::vec3 out{std::sin(angle), 0, std::cos(angle)};
        // The root is about 0.58 from the centre, inside the 0.62 ball, so no gap shows. From
        // there the tentacle goes down from y 0.8 to 0.02 and out to 0.85 from the axis, within
        // the 0.9 limit given in parts.h.
        const glm::vec3 root = centre + out * 0.3f + glm::vec3(0, -0.5f, 0);
        Limb(m,
             {root, root + out * 0.3f + glm::vec3(0, -0.4f, 0), root + out * 0.55f + glm::vec3(0, -0.78f, 0)},
             0.09f, Rgb(0xAD1457), 0.7f);
    }
}

void ProjectB(MeshBuilder& m) {
    ProjectLook p{Rgb(0xA5D6A7), Rgb(0x546E7A), Rgb(0x76FF03)};
    p.twoHeads = true;
    BuildProject(m, p);
}

void MurderousZombie(MeshBuilder& m) {
    ZombieLook z{Rgb(0xBCAAA4), Rgb(0xFFFFFF), Rgb(0x607D8B), Rgb(0xFF6D00)};
    z.gown = true;
    z.cleaver = true;
    BuildZombie(m, z);
    // The stains are placed by hand and do not follow the gown if BuildZombie changes its shape.
    for (const glm::vec3& at :
         {glm::vec3(0.1f, 1.25f, 0.24f), glm::vec3(-0.12f, 1.05f, 0.24f), glm::vec3(0.05f, 0.75f, 0.36f)})
        Blob(m, at, {0.08f, 0.06f, 0.03f}, Rgb(0xC62828), glm::vec3(0.0f), 4);  // stains on the gown
}

void HeartMonster(MeshBuilder& m) {
    // A beating heart with arteries, on little legs, angry brows.
    const glm::vec4 red = Rgb(0xD32F2F), dark = Rgb(0x8E0000), artery = Rgb(0x1E88E5);
    // The two lobes overlap by 0.32 across the middle and so read as one mass.
    Blob(m, {0.22f, 1.35f, 0}, {0.38f, 0.38f, 0.34f}, red);
    Blob(m, {-0.22f, 1.35f, 0}, {0.38f, 0.38f, 0.34f}, red);
    {
        // Turned upside down so that the narrow end points at the ground: the cone runs from y 1.4
        // down to 0.65. The z scale of 0.85 flattens it to suit the lobes.
        Place tip(m, {0, 1.4f, 0}, {180, 0, 0}, {1.0f, 1.0f, 0.85f});
        m.Cylinder(0.5f, 0.02f, 0.75f, 12, red);
    }
    m.Tube({0.15f, 1.6f, -0.05f}, {0.25f, 2.05f, -0.05f}, 0.12f, 0.1f, 8, artery);
    m.Tube({-0.12f, 1.6f, -0.1f}, {-0.2f, 1.98f, -0.15f}, 0.1f, 0.09f, 8, dark);
    m.Tube({0.0f, 1.65f, -0.15f}, {-0.02f, 2.1f, -0.3f}, 0.09f, 0.08f, 8, artery);
    Veins(m, {0, 1.2f, 0}, 0.5f, dark, 7);
    Eyes(m, {0.18f, 1.4f, 0.3f}, 0.09f, Rgb(0x212121));
    for (float side : {-1.0f, 1.0f}) {
        Place brow(m, {0.18f * side, 1.53f, 0.36f}, {0, 0, -20 * side});
        m.Box({0.16f, 0.04f, 0.04f}, dark);
    }
    Blob(m, {0, 1.18f, 0.32f}, {0.1f, 0.04f, 0.03f}, Rgb(0x3E0000));
    // The hip at 0.75 lies above the heart's tip at 0.65, so the legs start beside the cone.
    StubbyLegs(m, dark, 0.75f);
    // Two joints give one straight tube, and Limb's ball at the last joint serves as the hand.
    for (float side : {-1.0f, 1.0f})
        Limb(m, {{0.45f * side, 1.3f, 0.0f}, {0.65f * side, 1.05f, 0.15f}}, 0.06f, dark, 0.9f);
}

void ProjectC(MeshBuilder& m) {
    ProjectLook p{Rgb(0xCE93D8), Rgb(0x263238), Rgb(0xFF4081)};
    p.fourArms = true;
    BuildProject(m, p);
}

void NoxiousZombie(MeshBuilder& m) {
    ZombieLook z{Rgb(0x7CB342), Rgb(0xFFF59D), Rgb(0x455A64), Rgb(0xAEEA00)};
    z.gown = true;
    z.gasCloud = true;
    BuildZombie(m, z);
    // A cracked gas mask.
    Blob(m, {0, 1.72f, 0.3f}, {0.12f, 0.1f, 0.06f}, Rgb(0x37474F));
    // Lays the filter's axis along z. This placement lasts until the function returns, so a part
    // added after it would land in the filter's turned frame.
    Place filter(m, {0, 1.66f, 0.34f}, {90, 0, 0});
    m.Cylinder(0.06f, 0.06f, 0.08f, 8, Rgb(0x212121));
}

void BrainMonster(MeshBuilder& m) {
    // A bulging brain of lobes over one big eye, dragging itself on tentacle legs.
    const glm::vec4 pink = Rgb(0xF48FB1), fold = Rgb(0xEC407A);
    const glm::vec3 centre{0, 1.45f, 0};
    Blob(m, centre, {0.6f, 0.45f, 0.55f}, pink);
    for (int i = 0; i < 14; ++i) {
        // Fourteen lobes at seven per turn make two rings: the first seven form the wide lower
        // ring, the rest repeat the turn on the narrower upper one.
        const float angle = TwoPi * static_cast<float>(i) / 7.0f;
        const float y = i < 7 ? 0.18f : 0.34f;
        const float r = i < 7 ? 0.48f : 0.28f;
        // Colours alternate by index. As a ring has seven lobes, the upper one starts on the other
        // colour: lobe 0 is pink, lobe 7 is fold.
        Blob(m, centre + glm::vec3(std::sin(angle + (i < 7 ? 0 : 0.4f)) * r, y, std::cos(angle) * r * 0.9f),
             glm::vec3(0.17f), i % 2 ? fold : pink, glm::vec3(0.0f), 5);
    }
    {
        Place split(m, centre + glm::vec3(0, 0.42f, 0));
        m.Box({0.03f, 0.1f, 1.0f}, Rgb(0xAD1457));
    }
    Eye(m, centre + glm::vec3(0, -0.1f, 0.48f), 0.17f, Rgb(0x7C4DFF));
    Blob(m, {0, 0.95f, 0}, {0.32f, 0.2f, 0.32f}, Rgb(0xE1BEE7));  // brain stem
    for (int i = 0; i < 4; ++i) {
        // The 0.78 offset is about 45 degrees, so the four legs stand on the diagonals and leave
        // the front clear below the eye.
        const float angle = TwoPi * static_cast<float>(i) / 4.0f + 0.78f;
        const glm::vec3 out{std::sin(angle), 0, std::cos(angle)};
        Limb(m,
             {{out.x * 0.2f, 0.95f, out.z * 0.2f},
              out * 0.45f + glm::vec3(0, 0.45f, 0),
              out * 0.6f + glm::vec3(0, 0.06f, 0)},
             0.08f, Rgb(0xCE93D8), 0.75f);
    }
}

void ProjectX(MeshBuilder& m) {
    // The lab's final experiment and the hospital's boss: four arms, chemical tanks and a crown of spikes.
    ProjectLook p{Rgb(0x4DB6AC), Rgb(0x212121), Rgb(0xFFEA00)};
    p.bigArm = true;
    p.fourArms = true;
    p.tanks = true;
    // Covers the body and also the crown, as it lives until the end of the function. Together with
    // the 1.3 from MakeMonsterMesh the overall scale is 1.17.
    Place size(m, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.9f));
    BuildProject(m, p);
    for (int i = 0; i < 5; ++i) {
        // Runs from -0.8 to 0.8. The middle spike reaches y 2.4 and the outer ones 2.32, while all
        // start at 2.05, below the brain cap's top at 2.16, so they grow out of it.
        const float a = -0.8f + 0.4f * static_cast<float>(i);
        Spike(m, {a * 0.2f, 2.05f, -0.02f}, {a * 0.35f, 2.4f - std::fabs(a) * 0.1f, -0.08f}, 0.05f,
              Rgb(0xFFEA00));
    }
    {
        Place core(m, {0, 1.3f, 0.36f});
        m.Torus(0.14f, 0.03f, 12, 4, Rgb(0xFFEA00));
    }
}

}  // namespace MonstersLab
