#include "combat/grenade.h"

#include <string>

#include "platform/sprite_renderer.h"
#include "platform/world.h"

namespace {

// Direction from a point to the main camera; zero when the scene has no camera (the turn is then skipped).
Vec3 TowardCamera(const World& world, const Vec3& from) {
    const Camera* camera = world.MainCamera();
    return camera != nullptr ? camera->Object().Position() - from : Vec3::Zero();
}

}  // namespace

void Grenade::Start() {
    Object().LookAlong(TowardCamera(GetWorld(), Object().Position()));
}

void Grenade::Update() {
    time = time - DeltaTime();
    if (time > 0.0f) return;
    Burst();
    Object().Destroy();
}

void Grenade::Burst() {
    World& world = GetWorld();
    Random& random = world.GetRandom();
    const Vec3 facing = TowardCamera(world, Object().Position());
    for (int i = 0; i < 3; ++i) {
        const int n = random.Range(1, 4);
        // The three paths as written, not built: a burst is made many times a second.
        static constexpr const char* kExplosions[] = {"Effects/Explosion1", "Effects/Explosion2",
                                                      "Effects/Explosion3"};
        GameObject* explosion = world.Instantiate(kExplosions[n - 1]);
        // The draws happen in this order whatever the template, so the sequence stays the same.
        const float r1 = random.Range(0.0f, 0.5f);
        const float hx = random.Range(-1.0f, 1.0f);
        const float hz = random.Range(-1.0f, 1.0f);
        const float r2 = random.Range(0.0f, 0.5f);
        const Vec3 h = Vec3{hx, 0.0f, hz}.Normalized();
        const float s = random.Range(0.5f, 1.0f);  // placing and turning draw nothing, so s comes next
        if (explosion == nullptr) continue;
        // Absolute world coordinates around the origin, where the monster stands.
        explosion->SetPosition(Vec3::Up() * r1 + h * r2);
        explosion->LookAlong(facing);
        if (auto* sprite = explosion->GetComponent<SpriteRenderer>()) {
            sprite->size.x = sprite->size.x * s;
            sprite->size.y = sprite->size.y * s;
        }
    }
}
