#pragma once
// One message of the tutorial window: its text, its picture (resource name) and what to call
// when the player closes it.
#include <functional>
#include <string>

namespace Tutorial {

struct ShowUITutorialData {
    std::string Text;
    std::string Sprite;
    std::function<void()> OnClose;
};

}  // namespace Tutorial
