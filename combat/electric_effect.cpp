#include "combat/electric_effect.h"

#include "platform/line_strip.h"
#include "platform/log.h"
#include "platform/world.h"

void ElectricEffect::Start() {
    lineRenderer = Object().GetComponent<LineStrip>();
    if (lineRenderer == nullptr) return;
    // The count is read again before each pass, as the strip is the source of truth.
    for (int i = 1; i <= lineRenderer->PositionCount() - 2; ++i)
        basicPositions.push_back(lineRenderer->GetPosition(i));
}

void ElectricEffect::Update() {
    time = time - DeltaTime();
    if (time > 0.0f) return;
    time = 0.1f;
    if (lineRenderer == nullptr) return;
    Random& random = GetWorld().GetRandom();
    for (int i = 1; i <= lineRenderer->PositionCount() - 2; ++i) {
        // Points added after the first frame have no rest position: they stay where they were put.
        if (static_cast<size_t>(i - 1) >= basicPositions.size()) {
            if (!reportedGrowth)
                Log::Error("ElectricEffect on " + Object().name +
                           ": the strip grew after it started; its new points do not jitter");
            reportedGrowth = true;
            break;
        }
        const Vec3 b = basicPositions[static_cast<size_t>(i - 1)];
        const float x = random.Range(b.x - halfWidth, b.x + halfWidth);
        const float y = random.Range(b.y - halfWidth, b.y + halfWidth);
        lineRenderer->SetPosition(i, {x, y, b.z});
    }
}
