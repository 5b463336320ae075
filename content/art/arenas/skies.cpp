/*
 * Builds one sky material for each row of a constant table of looks. Packed colours are split into
 * float channels and the sun's direction is scaled to unit length; the two main colours go into
 * the material's own colour fields and the rest into named float properties. Those names are the
 * contract with whatever reads the material, so a renamed key must change on both sides.
 */
#include "content/art/arenas/skies.h"

#include <cmath>

namespace {

ColorRGBA Rgb(unsigned newRgb) {
    return {static_cast<float>((newRgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((newRgb >> 8) & 0xFF) / 255.0f, static_cast<float>(newRgb & 0xFF) / 255.0f,
            1.0f};
}

// The table fills these fields by position, so a new or moved field means changing every row. The
// colours are packed as 0xRRGGBB.
struct SkyLook {
    const char* name;
    unsigned top, horizon, bottom, sun, clouds;
    float sunX, sunY, sunZ, sunSize, cover, stars;
};

// The sun sits behind the arena (negative z, the camera looks that way) so each sky shows its light.
constexpr SkyLook Looks[] = {
    {"Daybreak", 0x6A8CD8, 0xFFB38A, 0x5B4A6B, 0xFFD2A0, 0xFFD6C9, 0.35f, 0.12f, -1.0f, 0.0015f, 0.45f,
     0.05f},
    {"Midday", 0x2E86DE, 0xBDE8FF, 0x7FA7C7, 0xFFFBE6, 0xFFFFFF, 0.25f, 0.85f, -0.6f, 0.0012f, 0.5f, 0.0f},
    {"Midnight", 0x0B1026, 0x2B4375, 0x0A0F1F, 0xDDE6FF, 0x33466E, -0.45f, 0.45f, -1.0f, 0.0008f, 0.2f, 1.0f},
    {"Evening", 0x3B2B6B, 0xFF7E5F, 0x3A2440, 0xFF9E6B, 0xC56C86, -0.3f, 0.18f, -1.0f, 0.0012f, 0.4f, 0.3f},
    {"Sunset", 0x1E3C72, 0xFF9A3C, 0x4A2C2A, 0xFF7A1A, 0xFF6F61, 0.25f, 0.06f, -1.0f, 0.0018f, 0.55f, 0.0f},
};

}  // namespace

std::vector<std::pair<std::string, std::shared_ptr<Material>>> MakeSkies() {
    std::vector<std::pair<std::string, std::shared_ptr<Material>>> skies;
    for (const SkyLook& look : Looks) {
        auto sky = std::make_shared<Material>();
        sky->name = std::string("Skyboxes/") + look.name;
        sky->shader = ShaderKind::Sky;
        sky->color = Rgb(look.top);
        sky->emissionColor = Rgb(look.horizon);
        const ColorRGBA bottom = Rgb(look.bottom), sun = Rgb(look.sun), clouds = Rgb(look.clouds);
        // The table gives only a rough direction: Midday's (0.25, 0.85, -0.6) has length 1.07 and
        // becomes (0.23, 0.79, -0.56). A row must not have all three at 0.
        const float length = std::sqrt(look.sunX * look.sunX + look.sunY * look.sunY + look.sunZ * look.sunZ);
        const std::pair<const char*, float> floats[] = {
            {"_Rotation", 0.0f},
            {"_BottomR", bottom.r},
            {"_BottomG", bottom.g},
            {"_BottomB", bottom.b},
            {"_SunR", sun.r},
            {"_SunG", sun.g},
            {"_SunB", sun.b},
            {"_SunX", look.sunX / length},
            {"_SunY", look.sunY / length},
            {"_SunZ", look.sunZ / length},
            {"_SunSize", look.sunSize},
            {"_Clouds", look.cover},
            {"_CloudR", clouds.r},
            {"_CloudG", clouds.g},
            {"_CloudB", clouds.b},
            {"_Stars", look.stars},
        };
        for (const auto& [key, value] : floats) sky->SetFloat(key, value);
        // The name is copied into the pair's first member before the pointer is moved into the
        // second.
        skies.emplace_back(sky->name, std::move(sky));
    }
    return skies;
}
