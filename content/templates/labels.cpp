// Floating labels over the 3D view: each rises with a LocalMove started by itself and fades out with a
// Fading, which destroys it at the end.
#include <string>

#include "behaviours/fading.h"
#include "behaviours/local_move.h"
#include "content/scene/widgets.h"
#include "content/templates/register.h"
#include "platform/engine.h"

namespace {

struct LabelLook {
    const char* name;
    Vec2 size;
    float fontSize;
    ColorRGBA color;
    float velocity;  // canvas units per second at speed 1 (a gun multiplies it by its speed)
    float fadeTime;  // seconds (a gun sets its own shot period instead)
    const char* text;
};

TemplateFactory LabelTemplate(LabelLook newLook) {
    return [newLook](World& newWorld) -> GameObject& {
        GameObject& root = newWorld.CreateObject(newLook.name);
        root.AddComponent<RectTransform>().size = newLook.size;
        RichText& text = SceneWidgets::AddText(root, newLook.text, newLook.fontSize, newLook.color);
        text.richText = true;
        LocalMove& rise = root.AddComponent<LocalMove>();
        rise.velocity = newLook.velocity;
        rise.autoBegin = true;  // the creator appends the waypoint before the first step
        Fading& fade = root.AddComponent<Fading>();
        fade.baseColor = newLook.color;
        fade.time = newLook.fadeTime;
        return root;
    };
}

}  // namespace

namespace Templates {

void RegisterLabels(World& newWorld) {
    Resources& resources = newWorld.GetResources();
    resources.AddTemplate(
        "UIs/DamageText",
        LabelTemplate({"DamageText", {360.0f, 80.0f}, 54.0f, {1.0f, 0.93f, 0.85f, 1.0f}, 64.0f, 1.0f, ""}));
    resources.AddTemplate(
        "UIs/MoneyText",
        LabelTemplate({"MoneyText", {360.0f, 80.0f}, 50.0f, {1.0f, 0.84f, 0.25f, 1.0f}, 64.0f, 1.0f, ""}));
    // Shown at the centre when a boss was not killed in time: it rises a little, fades and is gone.
    resources.AddTemplate("UIs/FailText", [](World& newWorld) -> GameObject& {
        GameObject& root = LabelTemplate({"FailText",
                                          {1000.0f, 160.0f},
                                          110.0f,
                                          {1.0f, 0.3f, 0.3f, 1.0f},
                                          50.0f,
                                          2.5f,
                                          "<b>TIME'S UP!</b>"})(newWorld);
        root.GetComponent<LocalMove>()->targets.push_back({0.0f, 120.0f, 0.0f});
        // Under the headline, where the player now is; the game writes it ("Back to level 9").
        GameObject& detail = newWorld.CreateObject("Detail", &root);
        detail.SetLocalPosition({0.0f, -100.0f, 0.0f});
        detail.AddComponent<RectTransform>().size = {1000.0f, 80.0f};
        const ColorRGBA white = {1.0f, 0.95f, 0.9f, 1.0f};
        SceneWidgets::AddText(detail, "", 64.0f, white).richText = true;
        Fading& fade = detail.AddComponent<Fading>();
        fade.baseColor = white;
        fade.time = 2.5f;
        return root;
    });
}

}  // namespace Templates
