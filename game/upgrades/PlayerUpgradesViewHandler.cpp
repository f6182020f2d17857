/*
 * Shows one look per upgrade kind by hiding the candidates and then activating the one
 * ChooseLevelData picks for the current level, or the default when the index is negative. The
 * constructor runs the three update methods with false to dress the diver without animation; a
 * purchase runs one with true, which adds a scale animation to a level look. Flipper and tank
 * scales are captured on the first pass, before an animation can change them.
 */
#include "game/upgrades/PlayerUpgradesViewHandler.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/AssetsManager.h"
#include "game/core/GeneralSettings.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Game {

namespace {

void SetActive(const sq::Ref<sq::GameObject>& ref, bool active) {
    sq::GameObject* go = ref.Get();
    // Skips the engine call when the state already matches; an empty ref is ignored.
    if (go && go->activeSelf() != active) go->SetActive(active);
}

sq::Vector3 Captured(std::optional<sq::Vector3>& slot, const sq::Ref<sq::GameObject>& ref) {
    // Only the first call reads the scale; later calls return the stored value even if a tween is
    // halfway. An empty ref stores (1, 1, 1).
    if (!slot) slot = ref ? ref->transform().localScale() : sq::Vector3::one();
    return *slot;
}

}  // namespace

PlayerUpgradesViewHandler::PlayerUpgradesViewHandler(PlayerUpgradesViewHandlerData data)
    : _data(std::move(data)) {
    OnSwimSpeedUpdated(false);
    OnAirCapacityUpdated(false);
    OnMiningDamageUpdated(false);
}

void PlayerUpgradesViewHandler::OnSwimSpeedUpdated(bool wasBuy) {
    PlayerSwimSpeedUpgradeViewData& views = _data.ViewDatas.SwimSpeedUpgradeViewData;
    // Everything is hidden before one look is shown, so an object listed under several levels
    // still ends up visible.
    SetActive(views.LeftFlipperView, false);
    SetActive(views.RightFlipperView, false);
    for (auto& level : views.LevelDatas) {
        // Before the first hide, so a later pop returns to the authored size.
        Captured(level.LeftDefaultScale, level.LeftFlipperView);
        Captured(level.RightDefaultScale, level.RightFlipperView);
        SetActive(level.LeftFlipperView, false);
        SetActive(level.RightFlipperView, false);
    }
    const int chosen =
        ChooseLevelData(views.LevelDatas, UpgradeInfoExtensions::TryGetLevel(_data.Infos.SwimSpeed));
    if (chosen < 0) {
        SetActive(views.LeftFlipperView, true);
        SetActive(views.RightFlipperView, true);
        return;
    }
    auto& level = views.LevelDatas[static_cast<size_t>(chosen)];
    SetActive(level.LeftFlipperView, true);
    SetActive(level.RightFlipperView, true);
    if (!wasBuy) return;
    // Both optionals hold a value here, because the loop above captured every level.
    ScaleAndHide(level.LeftFlipperView.Get(), *level.LeftDefaultScale, nullptr);
    ScaleAndHide(level.RightFlipperView.Get(), *level.RightDefaultScale, nullptr);
}

void PlayerUpgradesViewHandler::OnAirCapacityUpdated(bool wasBuy) {
    PlayerAirCapacityUpgradeViewData& views = _data.ViewDatas.AirCapacityUpgradeViewData;
    SetActive(views.DefaultView, false);
    // The view is stored as a component, so this gives its object, or an empty ref, which
    // SetActive and Captured both accept.
    auto viewObject = [](const PlayerAirCapacityUpgradeLevelViewData& level) {
        return level.View ? sq::Ref<sq::GameObject>(&level.View->gameObject()) : sq::Ref<sq::GameObject>();
    };
    for (auto& level : views.LevelDatas) {
        Captured(level.DefaultScale, viewObject(level));
        SetActive(viewObject(level), false);
    }
    const int chosen =
        ChooseLevelData(views.LevelDatas, UpgradeInfoExtensions::TryGetLevel(_data.Infos.AirCapacity));
    if (chosen < 0) return SetActive(views.DefaultView, true);
    auto& level = views.LevelDatas[static_cast<size_t>(chosen)];
    SetActive(viewObject(level), true);
    if (wasBuy) ScaleAndHide(viewObject(level).Get(), *level.DefaultScale, nullptr);
}

void PlayerUpgradesViewHandler::OnMiningDamageUpdated(bool wasBuy) {
    PlayerMiningDamageUpgradeViewData& views = _data.ViewDatas.MiningDamageUpgradeViewData;
    SetActive(views.DefaultData.View, false);
    for (const auto& level : views.LevelDatas)
        SetActive(level.View, false);
    const int chosen =
        ChooseLevelData(views.LevelDatas, UpgradeInfoExtensions::TryGetLevel(_data.Infos.MiningDamage));
    const PlayerMiningDamageUpgradeLevelViewData& look =
        chosen < 0 ? views.DefaultData : views.LevelDatas[static_cast<size_t>(chosen)];
    SetActive(look.View, true);
    if (!wasBuy || chosen < 0) return;
    // The instrument shows in hand only while mining: shown for the pop, hidden after.
    const ToolHandler instrument = look.InstrumentToolHandler;
    instrument.Show();
    // The callback holds its own copy of the handler, so it does not depend on the entry in
    // LevelDatas staying in place.
    ScaleAndHide(instrument.View(), instrument.GetDefaultScale(), [instrument] { instrument.Hide(); });
}

// Returns a reference into _data, so it is valid only while this object lives and LevelDatas is
// not resized.
const ToolHandler& PlayerUpgradesViewHandler::GetCurrentToolHandler() const {
    const PlayerMiningDamageUpgradeViewData& views = _data.ViewDatas.MiningDamageUpgradeViewData;
    const int chosen =
        ChooseLevelData(views.LevelDatas, UpgradeInfoExtensions::TryGetLevel(_data.Infos.MiningDamage));
    return chosen < 0 ? views.DefaultData.InstrumentToolHandler
                      : views.LevelDatas[static_cast<size_t>(chosen)].InstrumentToolHandler;
}

// Hides nothing itself; that is left to onComplete, which the mining look passes and the others
// leave null.
void PlayerUpgradesViewHandler::ScaleAndHide(sq::GameObject* scaleGO, sq::Vector3 defaultScale,
                                             std::function<void()> onComplete) {
    if (!scaleGO) return;
    scaleGO->SetActive(true);
    sq::Transform* t = &scaleGO->transform();
    // Stops a pop still running and restores the default size first, so a quick second purchase
    // neither competes with the old tween nor starts from a half-grown scale.
    sq::Tween::Kill(t);
    t->SetLocalScale(defaultScale);
    const GeneralSettings* settings = AssetsManager::GeneralSettings();
    // MaxBuyScale is an absolute size, not a factor: with a default of 2 and a MaxBuyScale of 1.5
    // on each axis the target is 1.5, not 3. Without settings the target is the default over zero
    // time, so the size does not change.
    const sq::Vector3 target = settings ? settings->MaxBuyScale : defaultScale;
    const float time = settings ? settings->BuyScaleTime : 0.0f;
    sq::Tween tween = sq::Tween::Scale(t, target, time);
    if (settings && settings->BuyScaleCurve.length() > 0) tween.SetEase(settings->BuyScaleCurve);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

}  // namespace Game
