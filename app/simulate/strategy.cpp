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

BigInteger OutputPerSecond(const GameView& newView) {
    BigInteger total(0);
    for (const GunView& gun : newView.guns) total += ScaleByFloat(gun.power + gun.income, gun.speed);
    return total;
}

namespace {

struct Worth {
    Purchase purchase;
    BigInteger gain;  // GainPerSecond of it
};

// PurchasesOnOffer, each with its gain. A purchase changes one gun, and a gun's upgrades and their gains
// depend on that gun alone: they are kept with the view of the gun they were weighed for, and weighed
// again when it changes (late in a run something is bought at nearly every look). A cache, not state.
std::vector<Worth> WeighedOffer(const GameView& newView) {
    struct Weighed {
        GunView gun;
        std::vector<Worth> upgrades;
    };
    thread_local std::vector<std::optional<Weighed>> known;  // by gun
    const auto& table = Data::GunDatas();
    std::vector<Worth> offer;
    const size_t owned = newView.guns.size();
    if (owned < table.size()) {
        Purchase next{Purchase::Kind::Gun, static_cast<int32_t>(owned), table[owned].price};
        BigInteger gain = GainPerSecond(newView, next);
        offer.push_back({std::move(next), std::move(gain)});
    }
    if (known.size() < owned) known.resize(owned);
    for (size_t i = 0; i < owned && i < table.size(); ++i) {
        std::optional<Weighed>& weighed = known[i];
        if (!weighed || !SameGun(weighed->gun, newView.guns[i])) {
            weighed = Weighed{newView.guns[i], {}};
            for (Purchase& each : UpgradesOf(newView, i)) {
                BigInteger gain = GainPerSecond(newView, each);
                weighed->upgrades.push_back({std::move(each), std::move(gain)});
            }
        }
        offer.insert(offer.end(), weighed->upgrades.begin(), weighed->upgrades.end());
    }
    return offer;
}

// PurchasesWorthATouch with each one's gain, which BestValue weighs again.
std::vector<Worth> WorthATouch(const GameView& newView) {
    std::vector<Worth> offer = WeighedOffer(newView);
    BigInteger largest(0);
    for (const Worth& each : offer) {
        if (largest < each.gain) largest = each.gain;
    }
    // Measured against the output, or against the largest gain when even that adds less than the share.
    BigInteger floor = OutputPerSecond(newView) / BigInteger(kWorthATouch);
    if (largest < floor) floor = largest / BigInteger(kWorthATouch);
    std::erase_if(offer, [&](const Worth& each) { return each.gain < floor; });
    return offer;
}

}  // namespace

std::vector<Purchase> PurchasesWorthATouch(const GameView& newView) {
    std::vector<Purchase> worth;
    for (Worth& each : WorthATouch(newView)) worth.push_back(std::move(each.purchase));
    return worth;
}

std::optional<Purchase> Cheapest(const GameView& newView) {
    std::optional<Purchase> best;
    for (Purchase& each : PurchasesWorthATouch(newView)) {
        if (!best || each.price < best->price) best = std::move(each);
    }
    return best;
}

std::optional<Purchase> BestValue(const GameView& newView) {
    std::optional<Purchase> best;
    BigInteger bestGain;
    for (auto& [each, gain] : WorthATouch(newView)) {
        if (best) {
            // gain / price against bestGain / bestPrice without division: both prices are positive.
            const BigInteger mine = gain * best->price;
            const BigInteger theirs = bestGain * each.price;
            if (mine < theirs || (mine == theirs && !(each.price < best->price))) continue;
        }
        best = std::move(each);
        bestGain = std::move(gain);
    }
    return best;
}

Strategy StrategyByName(std::string_view newName) {
    if (newName == "cheapest") return &Cheapest;
    if (newName == "best-value") return &BestValue;
    return nullptr;
}

std::vector<std::string> StrategyNames() {
    return {"cheapest", "best-value"};
}
