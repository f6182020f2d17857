#pragma once
// Where sprite images live: a sprite named "UI/Button" is the file
// "<sprite root>/UI/Button.png"; a name that is already a path to a .png file is used as is.
#include <string>

namespace sq {

void SetSpriteRoot(std::string folder);
const std::string& SpriteRoot();
std::string SpriteFilePath(const std::string& name);

}  // namespace sq
