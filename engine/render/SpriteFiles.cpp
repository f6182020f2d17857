/*
 * Builds sprite file paths from names and one process-wide root folder; changing the root affects
 * later lookups, not paths already returned.
 */
#include "engine/render/SpriteFiles.h"

namespace sq {

namespace {
std::string& Root() {
    static std::string root = "content/resources";
    return root;
}
}  // namespace

void SetSpriteRoot(std::string folder) {
    Root() = std::move(folder);
}
const std::string& SpriteRoot() {
    return Root();
}

std::string SpriteFilePath(const std::string& name) {
    if (name.ends_with(".png")) return name;
    return Root() + "/" + name + ".png";
}

}  // namespace sq
