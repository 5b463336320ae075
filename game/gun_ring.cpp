// The gun ring: placing the owned guns on one or two rings, and the power and income rank orders.

#include <algorithm>
#include <utility>

#include "combat/gun.h"
#include "game/gameplay_manager.h"
#include "platform/world.h"

namespace {

constexpr int kLowerRingSize = 5;
constexpr float kUpperRingOffset = 36.0f;
constexpr Vec3 kLowerPlace = {0.0f, 1.5f, 1.25f};
constexpr Vec3 kLowerAim = {0.0f, 1.0f, 0.0f};
constexpr Vec3 kUpperPlace = {0.0f, 2.5f, 1.0f};
constexpr Vec3 kUpperAim = {0.0f, 1.5f, 0.0f};

// Moves order[position] up past every neighbour with a smaller stat, or an equal stat and a smaller index.
template <class Stat>
void MoveUp(std::vector<int32_t>& newOrder, int32_t newPosition, size_t newOwned, Stat&& newStat) {
    const size_t count = std::min(newOrder.size(), newOwned);
    if (newPosition < 0) return;
    for (auto a = static_cast<size_t>(newPosition); a + 1 < count; ++a) {
        const BigInteger p = newStat(newOrder[a]);
        const BigInteger q = newStat(newOrder[a + 1]);
        if (p < q) return;
        if (p == q && newOrder[a] < newOrder[a + 1]) return;
        std::swap(newOrder[a], newOrder[a + 1]);
    }
}

void Place(GameObject& newGun, const Vec3& newPlace, const Vec3& newAim) {
    newGun.SetPosition(newPlace);
    newGun.LookAlong(newAim - newGun.Position());
}

}  // namespace

void GameplayManager::InsertRanks(int32_t newIndex) {
    powerIds.insert(powerIds.begin(), newIndex);
    ArrangePower(0);
    incomeIds.insert(incomeIds.begin(), newIndex);
    ArrangeIncome(0);
}

void GameplayManager::ArrangePower(int32_t newId) {
    MoveUp(powerIds, newId, guns.size(), [this](int32_t gun) {
        const Gun* found = guns[static_cast<size_t>(gun)].Get();
        return found ? found->power : BigInteger(0);
    });
}

void GameplayManager::ArrangeIncome(int32_t newId) {
    MoveUp(incomeIds, newId, guns.size(), [this](int32_t gun) {
        const Gun* found = guns[static_cast<size_t>(gun)].Get();
        return found ? found->income : BigInteger(0);
    });
}

void GameplayManager::ArrangeGun() {
    if (!axis) return;
    GameObject& ring = *axis;
    const int n = static_cast<int>(guns.size());
    const int m = std::min(n, kLowerRingSize);
    // Each loop turns the ring a full circle and the two offsets cancel, so the ring ends as it began.
    for (int i = 0; i < m; ++i) {
        if (Gun* gun = guns[static_cast<size_t>(i)].Get()) Place(gun->Object(), kLowerPlace, kLowerAim);
        ring.Rotate(Vec3{0.0f, static_cast<float>(360 / m), 0.0f});
    }
    if (n <= kLowerRingSize) return;
    ring.Rotate(Vec3{0.0f, kUpperRingOffset, 0.0f});
    for (int i = kLowerRingSize; i < n; ++i) {
        if (Gun* gun = guns[static_cast<size_t>(i)].Get()) Place(gun->Object(), kUpperPlace, kUpperAim);
        ring.Rotate(Vec3{0.0f, static_cast<float>(360 / (n - kLowerRingSize)), 0.0f});
    }
    ring.Rotate(Vec3{0.0f, -kUpperRingOffset, 0.0f});
}
