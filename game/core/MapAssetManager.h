#pragma once
// The map database, loaded by resource name on first read; an unloaded one is read again.
#include <string>

#include "engine/core/Ref.h"

namespace MapManagerPackage {
class MapAssetDB;
}

namespace Game {

class MapAssetManager {
public:
    static MapManagerPackage::MapAssetDB* MapAssetDB();
    // One asset by path; nullptr and an error line when there is none.
    static MapManagerPackage::MapAssetDB* LoadResource(const std::string& path);
};

}  // namespace Game
