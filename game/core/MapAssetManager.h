#pragma once
// The map database, loaded by resource name on first read; an unloaded one is read again.
// LoadResource serves the map switching's other resources too (the fade's "FadeCanvas").
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace MapManagerPackage {
class MapAssetDB;
}

namespace Game {

class MapAssetManager {
public:
    static MapManagerPackage::MapAssetDB* MapAssetDB();
    // One resource by path; nullptr and an error line when there is none.
    template <class T>
    static T* LoadResource(const std::string& path) {
        T* found = sq::Resources::Exists(path) ? sq::Resources::Load<T>(path) : nullptr;
        if (!found) sq::Debug::LogError("Not found mapAssetDB by path = " + path);
        return found;
    }
};

}  // namespace Game
