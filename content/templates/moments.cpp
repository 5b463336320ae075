// The interface's big moments and small rewards: the boss banner, the flourishes around the level button,
// and the coin that flies to the money counter. Each one removes itself when it is done.
#include <cmath>
#include <string>

#include "behaviours/banner.h"
#include "behaviours/fly_to.h"
#include "behaviours/forever_rotate.h"
#include "content/art/paths.h"
#include "content/scene/widgets.h"
#include "content/templates/register.h"
#include "platform/engine.h"

using namespace SceneWidgets;

namespace {

// Both flourishes fill this by position, so the field order is part of the contract: swapping the
// two Vec2 fields or the two colours would still compile.
struct FlourishLook {
    const char* name;
    Vec2 glowSize;  // the ring of light, stretched around the button
    // Zero is harmless: the loop that divides by it then never runs. An even count keeps large and
    // small twinkles alternating all the way round; an odd one would put two large ones side by
    // side where the ring closes.
    int sparkles;   // twinkles on an ellipse around it
    Vec2 radius;    // of that ellipse
    float sparkleSize;
    ColorRGBA glow;
    ColorRGBA sparkle;
    float holdTime;
    // Must not be null, since its first character is read to tell whether there is a title.
    const char* title;  // a line under the button, or empty
};

// Builds the ring, the twinkles and the optional title as children of one root, whose Banner
// carries the timing for the whole group.
GameObject& Flourish(World& newWorld, const FlourishLook& newLook) {
    GameObject& root = newWorld.CreateObject(newLook.name);
    root.AddComponent<RectTransform>().size = newLook.glowSize;
    AddImage(Widget(newWorld, root, "Glow", {0.0f, 0.0f}, newLook.glowSize),
             LoadSprite(newWorld, ArtPaths::SpriteGlowRing), newLook.glow, false);
    // Looked up once per flourish and shared by its twinkles.
    auto sparkle = LoadSprite(newWorld, ArtPaths::SpriteSparkle);
    for (int i = 0; i < newLook.sparkles; ++i) {
        // Equal steps of a full turn: with 8 twinkles and radius {330, 105}, number 0 sits at
        // (330, 0) and number 2, a quarter turn on, at (0, 105).
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(newLook.sparkles);
        // Odd twinkles are smaller: a size of 54 gives 54 and 35.1 in turn.
        const float size = newLook.sparkleSize * (i % 2 == 0 ? 1.0f : 0.65f);
        GameObject& star =
            Widget(newWorld, root, "Sparkle" + std::to_string(i),
                   {std::cos(angle) * newLook.radius.x, std::sin(angle) * newLook.radius.y}, {size, size});
        AddImage(star, sparkle, newLook.sparkle, false);
        // Neighbours turn in opposite directions and at different rates, so the ring does not
        // appear to spin as one piece.
        star.AddComponent<ForeverRotate>().angularVelocity = {0.0f, 0.0f, i % 2 == 0 ? 120.0f : -160.0f};
    }
    if (newLook.title[0] != '\0') {
        // Under the button: above it lie the money bar and the sound button.
        AddText(Widget(newWorld, root, "Title", {0.0f, -newLook.radius.y - 60.0f}, {1000.0f, 110.0f}),
                newLook.title, 92.0f, Palette::Gold);
    }
    // Only the hold differs between flourishes; pop, hold and fade add up to 1.95 for the level
    // and 2.85 for the boss.
    Banner& banner = root.AddComponent<Banner>();
    banner.startScale = 0.55f;
    banner.popTime = 0.45f;
    banner.holdTime = newLook.holdTime;
    banner.fadeTime = 0.6f;
    return root;
}

GameObject& BossBanner(World& newWorld) {
    GameObject& root = newWorld.CreateObject("BossBanner");
    root.AddComponent<RectTransform>().size = {900.0f, 260.0f};
    AddImage(Widget(newWorld, root, "Ribbon", {0.0f, 0.0f}, {900.0f, 230.0f}),
             LoadSprite(newWorld, ArtPaths::SpritePanel), {0.55f, 0.06f, 0.08f, 0.92f}, false);
    // With offsets taken as centres, the two lines span -102 to 102 together, inside the ribbon's
    // 115 either way. Larger text boxes or offsets need a taller ribbon.
    AddText(Widget(newWorld, root, "Text", {0.0f, 22.0f}, {860.0f, 160.0f}), "BOSS", 150.0f, Palette::White);
    AddText(Widget(newWorld, root, "Hint", {0.0f, -74.0f}, {860.0f, 56.0f}),
            "Beat it before the time runs out!", 40.0f, Palette::Gold);
    Banner& banner = root.AddComponent<Banner>();
    // Above 1, where the flourishes start below it: the banner comes in oversized and shrinks into
    // place.
    banner.startScale = 1.8f;
    banner.popTime = 0.3f;
    banner.holdTime = 1.2f;
    banner.fadeTime = 0.4f;
    return root;
}

GameObject& FlyingCoin(World& newWorld) {
    GameObject& root = newWorld.CreateObject("FlyingCoin");
    root.AddComponent<RectTransform>().size = {76.0f, 76.0f};
    AddImage(root, LoadSprite(newWorld, ArtPaths::SpriteCoinIcon), Palette::Gold, false);
    // Only the duration and final scale are set here; the template gives the flight no
    // destination.
    FlyTo& flight = root.AddComponent<FlyTo>();
    flight.time = 0.55f;
    flight.endScale = 0.8f;
    return root;
}

}  // namespace

namespace Templates {

void RegisterMoments(World& newWorld) {
    Resources& resources = newWorld.GetResources();
    // These two builders already have the factory's signature and are passed directly; Flourish
    // also needs a look, hence the lambdas below.
    resources.AddTemplate("UIs/BossBanner", BossBanner);
    resources.AddTemplate("UIs/FlyingCoin", FlyingCoin);
    resources.AddTemplate("UIs/LevelFlourish", [](World& newWorld) -> GameObject& {
        return Flourish(newWorld, {"LevelFlourish",
                                   {760.0f, 300.0f},
                                   8,
                                   {330.0f, 105.0f},
                                   54.0f,
                                   {0.55f, 1.0f, 0.6f, 0.9f},
                                   {1.0f, 0.95f, 0.6f, 1.0f},
                                   0.9f,
                                   ""});
    });
    // The title's centre lands at y = -150 - 60 = -210, level with the lower edge of the 420-high
    // glow.
    resources.AddTemplate("UIs/BossFlourish", [](World& newWorld) -> GameObject& {
        return Flourish(newWorld, {"BossFlourish",
                                   {980.0f, 420.0f},
                                   14,
                                   {430.0f, 150.0f},
                                   72.0f,
                                   {1.0f, 0.8f, 0.25f, 1.0f},
                                   {1.0f, 0.9f, 0.4f, 1.0f},
                                   1.8f,
                                   "BOSS DEFEATED!"});
    });
}

}  // namespace Templates
