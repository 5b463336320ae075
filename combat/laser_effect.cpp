/*
 * Counts down, then copies a spark from its template, places it near this object and turns it
 * toward the camera.
 */
#include "combat/laser_effect.h"

#include "platform/world.h"

void LaserEffect::Update() {
    currentTime = currentTime - DeltaTime();
    if (currentTime > 0.0f) return;
    currentTime = time;
    World& world = GetWorld();
    GameObject* spark = world.Instantiate("Effects/Laser");
    Random& random = world.GetRandom();
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    const float z = random.Range(0.0f, 1.0f);
    if (spark == nullptr) return;
    // Keeping the world placement keeps the spark's template size whatever this object's scale.
    spark->SetParent(&Object(), true);
    // z is not negative, so sparks sit on the local +z half of a sphere of radius 0.3.
    spark->SetLocalPosition(Vec3{x, y, z}.Normalized() * 0.3f);
    if (const Camera* camera = world.MainCamera())
        spark->LookAlong(camera->Object().Position() - spark->Position());
}
