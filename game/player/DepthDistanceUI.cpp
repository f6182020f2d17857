/*
 * Writes the diver's depth to a text on each Update once a diver is known. Without an Init call,
 * Update asks DiveLookup every frame until a player exists, then calls Init itself.
 */
#include "game/player/DepthDistanceUI.h"

#include "framework/localization/LocalizationManager.h"

#include <cmath>
#include <string>

#include "game/player/DiveLookup.h"
#include "game/player/Player.h"

namespace Game {

// Both heights lose their sign first: a `startY` of 100 and a `diverY` of 87.4 give 12.6, shown as
// 12.
std::string DepthDistanceUI::FormatDistance(float startY, float diverY, const std::string& postfix) {
    // The int conversion truncates toward zero, as the display wants.
    int distance = static_cast<int>(std::fabs(startY) - std::fabs(diverY));
    return std::to_string(distance) + postfix;
}

void DepthDistanceUI::VisitFields(sq::FieldVisitor& v) {
    v("_startY", _startY);
    v("_text", _text);
    v("_postfix", _postfix);
}

void DepthDistanceUI::Init(sq::Transform* diver) {
    _diver = diver;
    _initialized = true;
}

void DepthDistanceUI::Update() {
    if (!_initialized) {
        Player* player = DiveLookup::GetPlayer();
        if (!player) return;
        Init(&player->transform());
    }
    sq::Transform* diver = _diver.Get();
    sq::Text* text = _text.Get();
    // The postfix is looked up again each frame, with `_postfix` as the fallback.
    if (diver && text)
        text->SetText(
            FormatDistance(_startY, diver->position().y,
                           ZUV::LocalizationManager::GetStringOrDefault("hud_depth_postfix", _postfix)));
}

}  // namespace Game
