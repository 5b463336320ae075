// Infected City: zombies, mutant rats and lizardmen, and their boss, the Destroyer.
#include "content/art/monsters/looks.h"

#include "content/art/monsters/parts.h"

using namespace MonsterParts;

// Builds the city monsters out of simple shapes in code, adding coloured parts to the mesh builder
// the caller passes in. The functions in MonstersCity hold just a palette and a few switches; the
// shared builders for zombies, rats, lizardmen and the boss hold the geometry. Parts are set in
// model space with y up, the ground at y 0 and the face towards +z, and left and right come from
// loops over a sign or a signed x. A Place shifts whatever is added while it is in scope, so its
// braces decide which parts move with it.
void BuildZombie(MeshBuilder& m, const ZombieLook& z) {
    // Legs, a little apart and bent, shoes at the ends.
    for (float x : {-0.17f, 0.17f}) {
        // Hip, knee and ankle are derived from the signed x, so one line serves both legs: for
        // 0.17 they sit at x 0.17, 0.187 and 0.1955, spreading slightly towards the ground. The
        // knee's z of 0.06 makes the bend. A gown leaves the legs bare, so they take the skin
        // colour.
        Limb(m, {{x, 0.9f, 0.0f}, {x * 1.1f, 0.45f, 0.06f}, {x * 1.15f, 0.1f, 0.0f}}, 0.11f,
             z.gown ? z.skin : z.pants, 0.9f);
        Blob(m, {x * 1.15f, 0.07f, 0.07f}, {0.1f, 0.07f, 0.16f}, Rgb(0x3E2723));
    }
    // Torso, slightly hunched forward.
    Blob(m, {0, 1.2f, 0.02f}, {0.34f, 0.4f, 0.24f}, z.shirt, {10, 0, 0});
    if (z.gown) {
        // The skirt stands on this point and spans y 0.78 to 1.18, so the hips at 0.9 start inside
        // it. It has no caps, which leaves it open below around the legs.
        Place p(m, {0, 0.78f, 0.0f});
        m.Cylinder(0.38f, 0.3f, 0.4f, 9, z.shirt, false);  // gown skirt
    }
    if (z.ribs) {
        for (int i = 0; i < 3; ++i) {
            // Each rib gets its own Place, which ends with the iteration, so the offsets do not
            // add up. The ribs sit at y 1.12, 1.22 and 1.32 and narrow from 0.3 to 0.26 to 0.22.
            Place p(m, {0, 1.12f + 0.1f * static_cast<float>(i), 0.22f});
            m.Box({0.3f - 0.04f * static_cast<float>(i), 0.035f, 0.05f}, Rgb(0xF5F5DC));
        }
    }
    // Arms reaching forward, the classic zombie pose.
    for (float side : {-1.0f, 1.0f}) {
        const float x = 0.36f * side;
        // The arm runs forward from z 0.02 to 0.68 at almost constant height, and the 0.9 factor
        // draws the wrist back in to x 0.324. The hand below repeats that factor, so change both
        // together.
        Limb(m, {{x, 1.45f, 0.02f}, {x * 1.05f, 1.35f, 0.35f}, {x * 0.9f, 1.38f, 0.68f}}, 0.09f, z.skin,
             0.85f);
        Blob(m, {x * 0.9f, 1.38f, 0.72f}, {0.07f, 0.06f, 0.08f}, z.skin);              // hand
        Blob(m, {x, 1.48f, 0.0f}, {0.13f, 0.11f, 0.13f}, z.gown ? z.shirt : z.shirt);  // shoulder / sleeve
    }
    if (z.cleaver) {
        Place p(m, {0.33f, 1.52f, 0.74f}, {0, 0, 10});
        m.Box({0.04f, 0.28f, 0.18f}, Rgb(0xBDC3C7));
        // This Place nests in the one above, so the handle follows the blade's 10 degree tilt. The
        // blade ends 0.14 below its centre and the handle starts 0.13 below it, which leaves an
        // overlap of 0.01 and no gap. The handle ends up at about y 1.32, by the hand on the +x
        // side.
        Place q(m, {0, -0.2f, 0});
        m.Box({0.05f, 0.14f, 0.05f}, Rgb(0x5D4037));
    }
    // Head, tilted, with uneven eyes and a gaping mouth.
    Blob(m, {0, 1.78f, 0.08f}, {0.25f, 0.27f, 0.25f}, z.skin, {0, 0, 8});
    Eye(m, {0.1f, 1.83f, 0.27f}, 0.075f, z.eyes);
    // This eye is always a different size from the other one's 0.075: 0.05 when the ribs show,
    // 0.09 otherwise. It also sits 0.02 lower.
    Eye(m, {-0.1f, 1.81f, 0.27f}, z.ribs ? 0.05f : 0.09f, z.eyes);
    Blob(m, {0, 1.66f, 0.27f}, {0.11f, 0.05f, 0.04f}, Rgb(0x4A0E0E));
    Teeth(m, {0, 1.7f, 0.3f}, 0.14f, 4, 0.04f, -1.0f);
    if (z.wildHair) {
        for (int i = 0; i < 7; ++i) {
            // Runs from -0.9 to 0.9 in steps of 0.3, so the middle strand is upright. Roots reach
            // x 0.162 and tips x 0.342 on either side, which fans the hair out, while the odd
            // strands stand 0.04 taller.
            const float a = -0.9f + 0.3f * static_cast<float>(i);
            Spike(m, {a * 0.18f, 1.98f, 0.05f}, {a * 0.38f, 2.2f + 0.04f * static_cast<float>(i % 2), 0.0f},
                  0.06f, Rgb(0xE74C3C));
        }
    }
    if (z.horns) {
        for (float side : {-1.0f, 1.0f})
            Spike(m, {0.14f * side, 1.95f, 0.05f}, {0.3f * side, 2.22f, -0.05f}, 0.06f, Rgb(0x212121));
    }
    if (z.gasCloud) {
        const glm::vec3 bubbles[] = {{0.5f, 1.9f, 0.2f},
                                     {-0.55f, 1.7f, 0.1f},
                                     {0.6f, 1.2f, -0.2f},
                                     {-0.5f, 2.1f, -0.1f},
                                     {0.3f, 2.25f, 0.0f}};
        for (const glm::vec3& at : bubbles) Blob(m, at, glm::vec3(0.09f), Rgb(0x9CCC65), glm::vec3(0.0f), 5);
    }
}

namespace {

// Shared by the three rats. The spikes and the scar are independent switches that only add parts,
// so the base body is the same for each rat.
void BuildRat(MeshBuilder& m, glm::vec4 newFur, glm::vec4 newBelly, glm::vec4 newEyes, bool newSpikes,
              bool newScar) {
    // A hunched rat standing on its hind legs.
    Blob(m, {0, 0.85f, -0.05f}, {0.42f, 0.55f, 0.4f}, newFur, {-15, 0, 0});
    // The belly uses the same -15 degree tilt as the body, so the patch keeps lying along its
    // front. Change the two angles together.
    Blob(m, {0, 0.8f, 0.22f}, {0.28f, 0.38f, 0.16f}, newBelly, {-15, 0, 0});
    for (float x : {-0.22f, 0.22f}) {
        Blob(m, {x, 0.28f, 0.0f}, {0.16f, 0.22f, 0.2f}, newFur);                  // haunches
        Blob(m, {x * 1.1f, 0.05f, 0.14f}, {0.09f, 0.05f, 0.16f}, Rgb(0xF8BBD0));  // feet
        // The arms start wide at x 0.286 and close to 0.22 in front of the chest, where the paw on
        // the next line continues them at z 0.58.
        Limb(m, {{x * 1.3f, 1.05f, 0.2f}, {x * 1.2f, 0.85f, 0.42f}, {x, 0.9f, 0.55f}}, 0.06f, newFur, 0.85f);
        Blob(m, {x, 0.9f, 0.58f}, {0.05f, 0.04f, 0.05f}, Rgb(0xF8BBD0));
    }
    // Head with a long snout, big round ears and buck teeth.
    Blob(m, {0, 1.45f, 0.12f}, {0.28f, 0.26f, 0.28f}, newFur);
    // The snout narrows to a radius of 0.05 at z 0.62, and the nose is centred just beyond, at
    // 0.64, to cover its end.
    m.Tube({0, 1.42f, 0.3f}, {0, 1.38f, 0.62f}, 0.17f, 0.05f, 8, newFur);
    Blob(m, {0, 1.38f, 0.64f}, glm::vec3(0.05f), Rgb(0xEC407A), glm::vec3(0.0f), 5);
    for (float side : {-1.0f, 1.0f}) {
        Blob(m, {0.24f * side, 1.72f, 0.02f}, {0.16f, 0.16f, 0.04f}, newFur, {0, 20 * side, 0});
        // The inner ear repeats the outer ear's turn, is smaller and sits 0.03 further forward, so
        // it shows as a lining with a rim of fur around it.
        Blob(m, {0.24f * side, 1.72f, 0.05f}, {0.1f, 0.1f, 0.02f}, Rgb(0xF48FB1), {0, 20 * side, 0});
        for (int w = 0; w < 2; ++w)  // whiskers
            m.Tube({0.08f * side, 1.4f, 0.52f}, {0.32f * side, 1.44f - 0.06f * w, 0.5f}, 0.006f, 0.004f, 3,
                   Rgb(0xEEEEEE));
    }
    Eyes(m, {0.12f, 1.53f, 0.33f}, 0.065f, newEyes);
    {
        // The braces end this Place before the tail is added. Without them the tail, spikes and
        // scar would also be shifted by 1.28 up and 0.54 forward.
        Place p(m, {0, 1.28f, 0.54f});
        m.Box({0.08f, 0.08f, 0.02f}, Rgb(0xFFF8E1));
    }
    // Tail curling behind.
    Limb(m, {{0, 0.35f, -0.38f}, {0.1f, 0.15f, -0.7f}, {0.35f, 0.1f, -0.85f}, {0.55f, 0.3f, -0.8f}}, 0.06f,
         Rgb(0xF48FB1), 0.75f);
    if (newSpikes) {
        for (int i = 0; i < 5; ++i) {
            // Roots climb the back from y 0.6 to 1.4 while moving forward from z -0.38 to -0.30.
            // The tips all stay at z -0.62, so the upper spikes are longer.
            const float y = 0.6f + 0.2f * static_cast<float>(i);
            Spike(m, {0, y, -0.38f + 0.02f * i}, {0, y + 0.08f, -0.62f}, 0.06f, Rgb(0xECEFF1));
        }
    }
    if (newScar) {
        // The slash is centred just above the eye at x 0.12. Turned by 35 degrees, its 0.2 length
        // covers roughly y 1.52 to 1.68, so its lower end reaches the eye.
        Place p(m, {0.12f, 1.6f, 0.3f}, {0, 0, 35});
        m.Box({0.03f, 0.2f, 0.03f}, Rgb(0xB71C1C));
    }
}

void BuildLizardman(MeshBuilder& m, glm::vec4 newScales, glm::vec4 newBelly, glm::vec4 newCrest,
                    glm::vec4 newEyes, bool newThorns, bool newFangs) {
    for (float x : {-0.18f, 0.18f}) {
        Limb(m, {{x, 0.85f, -0.05f}, {x * 1.2f, 0.5f, 0.12f}, {x * 1.2f, 0.1f, -0.02f}}, 0.12f, newScales,
             0.8f);
        // Toes start 0.05 apart, and the factor 1.6 spreads their tips to 0.08 apart.
        for (float toe : {-0.05f, 0.0f, 0.05f})
            Spike(m, {x * 1.2f + toe, 0.05f, 0.05f}, {x * 1.2f + toe * 1.6f, 0.02f, 0.2f}, 0.03f, newBelly);
    }
    Blob(m, {0, 1.2f, 0.0f}, {0.32f, 0.42f, 0.25f}, newScales, {8, 0, 0});
    Blob(m, {0, 1.15f, 0.14f}, {0.22f, 0.32f, 0.13f}, newBelly, {8, 0, 0});
    // Tail sweeping down behind to the ground.
    Limb(m, {{0, 0.85f, -0.2f}, {0.05f, 0.45f, -0.55f}, {0.2f, 0.12f, -0.85f}}, 0.15f, newScales, 0.55f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = 0.34f * side;
        Limb(m, {{x, 1.45f, 0.0f}, {x * 1.3f, 1.15f, 0.2f}, {x * 1.2f, 1.0f, 0.42f}}, 0.08f, newScales,
             0.85f);
        for (float claw : {-0.04f, 0.04f})
            Spike(m, {x * 1.2f + claw, 1.0f, 0.45f}, {x * 1.2f + claw, 0.93f, 0.56f}, 0.02f, Rgb(0xFAFAFA));
    }
    // Reptile head: wide and flat with a long snout.
    Blob(m, {0, 1.72f, 0.1f}, {0.22f, 0.2f, 0.26f}, newScales);
    Blob(m, {0, 1.66f, 0.36f}, {0.16f, 0.1f, 0.2f}, newScales);
    Blob(m, {0, 1.6f, 0.36f}, {0.14f, 0.04f, 0.17f}, Rgb(0xC62828));
    Eyes(m, {0.13f, 1.82f, 0.22f}, 0.06f, newEyes);
    if (newFangs) {
        for (float side : {-1.0f, 1.0f})
            Spike(m, {0.08f * side, 1.62f, 0.48f}, {0.08f * side, 1.5f, 0.5f}, 0.02f, Rgb(0xB2FF59));
    }
    // Crest along the head and spine.
    for (int i = 0; i < 6; ++i) {
        // Dividing by 5 for six spikes makes t run from exactly 0 to 1, so the row goes from y 1.9
        // on the head to y 1.2 on the back. If the number of spikes changes, the divisor must stay
        // one less.
        const float t = static_cast<float>(i) / 5.0f;
        const glm::vec3 base{0, 1.9f - t * 0.7f, 0.08f - t * 0.32f};
        Spike(m, base, base + glm::vec3(0, 0.12f, -0.12f), newThorns ? 0.07f : 0.05f, newCrest);
    }
    if (newThorns) {
        for (float side : {-1.0f, 1.0f}) {
            Spike(m, {0.33f * side, 1.5f, -0.05f}, {0.52f * side, 1.62f, -0.1f}, 0.06f, newCrest);
            Spike(m, {0.22f * side, 0.7f, 0.05f}, {0.35f * side, 0.68f, 0.15f}, 0.05f, newCrest);
        }
    }
}

void BuildDestroyer(MeshBuilder& m) {
    // The boss of the city: an armoured brute, broad and horned, with a glowing core.
    const glm::vec4 armour = Rgb(0x8E1B1B), plate = Rgb(0x263238), gold = Rgb(0xFFC107), glow = Rgb(0xFF5722);
    // Stays in scope until the function returns, so every part below is scaled by 0.8 and the
    // numbers are sizes before scaling: the horn tips at 2.78 end up at about 2.22. Scaling about
    // the origin keeps the soles on the ground.
    Place size(m, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.8f));
    for (float x : {-0.3f, 0.3f}) {
        Limb(m, {{x, 1.0f, 0.0f}, {x * 1.1f, 0.5f, 0.08f}, {x * 1.1f, 0.15f, 0.0f}}, 0.2f, plate, 0.85f);
        // A boot 0.2 high centred at y 0.1 has its sole exactly at y 0.
        Place p(m, {x * 1.1f, 0.1f, 0.06f});
        m.Box({0.3f, 0.2f, 0.4f}, armour);
    }
    Blob(m, {0, 1.45f, 0.0f}, {0.55f, 0.6f, 0.4f}, armour);
    {
        // The plate's front face lies at z 0.4, and the core is centred at 0.42 so that it stands
        // out from it. The block ends first because the core's position is not relative to the
        // plate.
        Place p(m, {0, 1.5f, 0.3f});
        m.Box({0.55f, 0.5f, 0.2f}, plate);  // chest plate
    }
    GlowEye(m, {0, 1.52f, 0.42f}, 0.12f, glow);  // the core
    for (float side : {-1.0f, 1.0f}) {
        Blob(m, {0.55f * side, 1.9f, 0.0f}, {0.26f, 0.22f, 0.26f}, plate);
        // i - 1 gives -1, 0 and 1, so the row is centred on the shoulder and both sides mirror
        // each other. On the +x side the roots are at 0.45, 0.55 and 0.65 and the tips at 0.48,
        // 0.60 and 0.72.
        for (int i = 0; i < 3; ++i)
            Spike(m, {0.55f * side + 0.1f * (i - 1), 2.05f, 0.0f},
                  {0.6f * side + 0.12f * (i - 1), 2.3f, -0.05f}, 0.06f, gold);
        Limb(m, {{0.6f * side, 1.75f, 0.0f}, {0.72f * side, 1.25f, 0.2f}, {0.66f * side, 0.9f, 0.35f}}, 0.15f,
             armour, 0.9f);
        Blob(m, {0.66f * side, 0.85f, 0.38f}, glm::vec3(0.2f), plate);  // fists
    }
    Blob(m, {0, 2.15f, 0.1f}, {0.26f, 0.24f, 0.26f}, plate);
    for (float side : {-1.0f, 1.0f}) {
        GlowEye(m, {0.1f * side, 2.2f, 0.32f}, 0.05f, glow);
        Limb(m, {{0.18f * side, 2.3f, 0.05f}, {0.38f * side, 2.5f, 0.0f}, {0.42f * side, 2.78f, 0.08f}},
             0.08f, gold, 0.6f);
    }
    Teeth(m, {0, 2.05f, 0.33f}, 0.18f, 5, 0.05f, 1.0f);
}

}  // namespace

namespace MonstersCity {

void Zombie(MeshBuilder& m) {
    // The colours are matched by position, so their order has to follow that of ZombieLook.
    BuildZombie(m, {Rgb(0x8BC34A), Rgb(0x1E88E5), Rgb(0x5D4037), Rgb(0xC62828)});
}
void CrazyZombie(MeshBuilder& m) {
    ZombieLook z{Rgb(0xAED581), Rgb(0xE53935), Rgb(0x37474F), Rgb(0xFFEB3B)};
    z.wildHair = true;
    BuildZombie(m, z);
}
void RottenZombie(MeshBuilder& m) {
    ZombieLook z{Rgb(0x827717), Rgb(0x6D4C41), Rgb(0x424242), Rgb(0xFFF176)};
    // Besides adding the rib bars, this flag shrinks one eye.
    z.ribs = true;
    BuildZombie(m, z);
}
void MutantRat(MeshBuilder& m) {
    BuildRat(m, Rgb(0x8D8BA8), Rgb(0xD1C4E9), Rgb(0xE53935), false, false);
}
void BrutalMutantRat(MeshBuilder& m) {
    BuildRat(m, Rgb(0x5D4037), Rgb(0xA1887F), Rgb(0xFF1744), true, true);
}
void GiantMutantRat(MeshBuilder& m) {
    // Scales the finished rat about the origin, so it grows to 1.15 times its size without leaving
    // the ground. The Place has to be made before the parts are added, since it affects only what
    // comes after it.
    Place p(m, {0, 0, 0}, {0, 0, 0}, glm::vec3(1.15f));
    BuildRat(m, Rgb(0x616161), Rgb(0xBDBDBD), Rgb(0x76FF03), true, false);
}
void Lizardman(MeshBuilder& m) {
    BuildLizardman(m, Rgb(0x26A69A), Rgb(0xDCE775), Rgb(0xFF7043), Rgb(0xFFD600), false, false);
}
void VenomousLizardman(MeshBuilder& m) {
    // The last two switches are thorns and then fangs, so this one gets fangs and the thorny one
    // below gets thorns.
    BuildLizardman(m, Rgb(0x7B1FA2), Rgb(0xC5E1A5), Rgb(0x76FF03), Rgb(0x76FF03), false, true);
}
void ThornyLizardman(MeshBuilder& m) {
    BuildLizardman(m, Rgb(0xA1662F), Rgb(0xFFE0B2), Rgb(0xFFF3E0), Rgb(0xF44336), true, false);
}
void Destroyer(MeshBuilder& m) {
    BuildDestroyer(m);
}

}  // namespace MonstersCity
