#pragma once

#include "core/gun_data.h"

#include <string>
#include <vector>

/// The fixed game content known by value. The five tables are built together on the first read of any of them
/// and never change afterwards; every accessor hands out a read-only view.
class Data {
public:
    /// The ten guns, in buying order; a gun's index is its row here.
    static const std::vector<GunData>& GunDatas();
    /// The 22 magnitude suffixes: entry j belongs to amounts of 3 * (j + 1) + 1 to 3 * (j + 2) digits, the
    /// last one also to every longer amount.
    static const std::vector<std::string>& Abbreviations();
    /// The 50 monster kinds, one per level of the 50-level cycle; resource names, words run together.
    static const std::vector<std::string>& MonsterNames();
    /// The five arena names (display text), one per block of ten levels of the cycle.
    static const std::vector<std::string>& SceneNames();
    /// The five sky names, one per block of ten levels of the cycle.
    static const std::vector<std::string>& SceneSkyboxes();

private:
    struct Tables;
    static const Tables& Get();
};
