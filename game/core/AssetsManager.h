#pragma once
// The game's authored databases, each loaded by its fixed resource name on first read and
// kept for the run. A load that finds nothing is tried again at the next read.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace Game {

class ItemAsset;
class GeneralSettings;
class UpgradeAssetDB;
class LevelDB;

class AssetsManager {
public:
    static const std::vector<ItemAsset*>& ItemAssets();
    static ::Game::GeneralSettings* GeneralSettings();
    static ::Game::UpgradeAssetDB* UpgradeAssetDB();
    static ::Game::LevelDB* LevelDB();

    // The first item kind with this id; false (and an error line) when none has it.
    static bool TryGetItemAsset(const std::string& id, ItemAsset*& asset);

    template <class T>
    static T* Load(const std::string& path) {
        return sq::Resources::Load<T>(path);
    }
    template <class T>
    static std::vector<T*> LoadAll(const std::string& path) {
        return sq::Resources::LoadAll<T>(path);
    }
};

}  // namespace Game
