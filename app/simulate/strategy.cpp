#include "app/simulate/strategy.h"

#include <array>
#include <optional>

#include "app/simulate/numbers.h"
#include "core/data.h"
#include "game/gun_stats.h"

std::string Purchase::Name() const {
    const auto& table = Data::GunDatas();
    const std::string gunName =
        gun >= 0 && static_cast<size_t>(gun) < table.size() ? table[static_cast<size_t>(gun)].name : "?";
    switch (kind) {
        case Kind::Gun:
            return "buy " + gunName;
        case Kind::Power:
            return gunName + " power";
        case Kind::Speed:
            return gunName + " speed";
        case Kind::Income:
            return gunName + " income";
    }
    return gunName;
}

namespace {

// The three upgrades of owned gun newIndex, in offer order.
std::array<Purchase, 3> UpgradesOf(const GameView& newView, size_t newIndex) {
    const GunData& row = Data::GunDatas()[newIndex];
    const GunView& gun = newView.guns[newIndex];
    const auto index = static_cast<int32_t>(newIndex);
    return {Purchase{Purchase::Kind::Power, index, UpgradePriceAt(row, gun.powerLevel)},
            Purchase{Purchase::Kind::Speed, index, UpgradePriceAt(row, gun.speedLevel)},
            Purchase{Purchase::Kind::Income, index, UpgradePriceAt(row, gun.incomeLevel)}};
}

}  // namespace

std::vector<Purchase> PurchasesOnOffer(const GameView& newView) {
    const auto& table = Data::GunDatas();
    std::vector<Purchase> offer;
    const size_t owned = newView.guns.size();
    if (owned < table.size())
        offer.push_back({Purchase::Kind::Gun, static_cast<int32_t>(owned), table[owned].price});
    for (size_t i = 0; i < owned && i < table.size(); ++i) {
        for (Purchase& each : UpgradesOf(newView, i)) offer.push_back(std::move(each));
    }
    return offer;
}

BigInteger GainPerSecond(const GameView& newView, const Purchase& newPurchase) {
    const auto& table = Data::GunDatas();
    if (newPurchase.gun < 0 || static_cast<size_t>(newPurchase.gun) >= table.size()) return BigInteger(0);
    const GunData& row = table[static_cast<size_t>(newPurchase.gun)];
    if (newPurchase.kind == Purchase::Kind::Gun) {
        return ScaleByFloat(GunPowerAt(row, 1) + GunIncomeAt(row, 1), GunSpeedAt(row, 1));
    }
    if (static_cast<size_t>(newPurchase.gun) >= newView.guns.size()) return BigInteger(0);
    const GunView& gun = newView.guns[static_cast<size_t>(newPurchase.gun)];
    switch (newPurchase.kind) {
        case Purchase::Kind::Power:
            return ScaleByFloat(GunPowerAt(row, NextLevel(gun.powerLevel)) - gun.power, gun.speed);
        case Purchase::Kind::Speed: {
            const BigInteger perShot = gun.power + gun.income;
            return ScaleByFloat(perShot, GunSpeedAt(row, NextLevel(gun.speedLevel))) -
                   ScaleByFloat(perShot, gun.speed);
        }
        case Purchase::Kind::Income:
            return ScaleByFloat(GunIncomeAt(row, NextLevel(gun.incomeLevel)) - gun.income, gun.speed);
        case Purchase::Kind::Gun:
            break;
    }
    return BigInteger(0);
}

namespace {

// One gun's share of OutputPerSecond.
BigInteger OutputOf(const GunView& newGun) {
    return ScaleByFloat(newGun.power + newGun.income, newGun.speed);
}

}  // namespace

BigInteger OutputPerSecond(const GameView& newView) {
    BigInteger total(0);
    for (const GunView& gun : newView.guns) total += OutputOf(gun);
    return total;
}

namespace {

struct Worth {
    Purchase purchase;
    BigInteger gain;  // GainPerSecond of it
};

// PurchasesOnOffer, each with its gain, and the guns' output. A purchase changes one gun, and a gun's
// upgrades, their gains and its share of the output depend on that gun alone: they are kept with the view of
// the gun they were weighed for, and weighed again when it changes (late in a run something is bought at
// nearly every look). A cache, not state; what it hands out points into it and holds until the next look.
struct Offer {
    std::vector<const Worth*> worths;  // in PurchasesOnOffer's order
    BigInteger output;                 // OutputPerSecond
};

Offer WeighedOffer(const GameView& newView) {
    struct Weighed {
        GunView gun;
        std::array<Worth, 3> upgrades;
        BigInteger output;
    };
    thread_local std::vector<std::optional<Weighed>> known;  // by gun
    thread_local std::optional<Worth> nextGun;
    const auto& table = Data::GunDatas();
    Offer offer;
    offer.output = BigInteger(0);
    const size_t owned = newView.guns.size();
    nextGun.reset();
    if (owned < table.size()) {
        Purchase next{Purchase::Kind::Gun, static_cast<int32_t>(owned), table[owned].price};
        BigInteger gain = GainPerSecond(newView, next);
        nextGun = Worth{std::move(next), std::move(gain)};
        offer.worths.push_back(&*nextGun);
    }
    if (known.size() < owned) known.resize(owned);
    for (size_t i = 0; i < owned && i < table.size(); ++i) {
        std::optional<Weighed>& weighed = known[i];
        const GunView& gun = newView.guns[i];
        if (!weighed || !SameGun(weighed->gun, gun)) {
            std::array<Purchase, 3> upgrades = UpgradesOf(newView, i);
            weighed = Weighed{gun, {}, OutputOf(gun)};
            for (size_t k = 0; k < upgrades.size(); ++k) {
                BigInteger gain = GainPerSecond(newView, upgrades[k]);
                weighed->upgrades[k] = Worth{std::move(upgrades[k]), std::move(gain)};
            }
        }
        for (const Worth& each : weighed->upgrades) offer.worths.push_back(&each);
        offer.output += weighed->output;
    }
    // OutputPerSecond counts every gun the view holds, past the table's too.
    for (size_t i = table.size(); i < owned; ++i) offer.output += OutputOf(newView.guns[i]);
    return offer;
}

// PurchasesWorthATouch with each one's gain, which BestValue weighs again.
std::vector<const Worth*> WorthATouch(const GameView& newView) {
    Offer offer = WeighedOffer(newView);
    BigInteger largest(0);
    for (const Worth* each : offer.worths) {
        if (largest < each->gain) largest = each->gain;
    }
    // Measured against the output, or against the largest gain when even that adds less than the share.
    BigInteger floor = offer.output / BigInteger(kWorthATouch);
    if (largest < floor) floor = largest / BigInteger(kWorthATouch);
    std::erase_if(offer.worths, [&](const Worth* each) { return each->gain < floor; });
    return std::move(offer.worths);
}

}  // namespace

std::vector<Purchase> PurchasesWorthATouch(const GameView& newView) {
    std::vector<Purchase> worth;
    for (const Worth* each : WorthATouch(newView)) worth.push_back(each->purchase);
    return worth;
}

std::optional<Purchase> Cheapest(const GameView& newView) {
    const Worth* best = nullptr;
    for (const Worth* each : WorthATouch(newView)) {
        if (best == nullptr || each->purchase.price < best->purchase.price) best = each;
    }
    return best != nullptr ? std::optional<Purchase>(best->purchase) : std::nullopt;
}

std::optional<Purchase> BestValue(const GameView& newView) {
    const Worth* best = nullptr;
    for (const Worth* each : WorthATouch(newView)) {
        if (best != nullptr) {
            // gain / price against the best's without division: both prices are positive.
            const BigInteger mine = each->gain * best->purchase.price;
            const BigInteger theirs = best->gain * each->purchase.price;
            if (mine < theirs || (mine == theirs && !(each->purchase.price < best->purchase.price))) continue;
        }
        best = each;
    }
    return best != nullptr ? std::optional<Purchase>(best->purchase) : std::nullopt;
}

Strategy StrategyByName(std::string_view newName) {
    if (newName == "cheapest") return &Cheapest;
    if (newName == "best-value") return &BestValue;
    return nullptr;
}

std::vector<std::string> StrategyNames() {
    return {"cheapest", "best-value"};
}
