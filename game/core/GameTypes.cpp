/*
 * Makes the framework's and the game's types known in one call. Modules with a Register function
 * are called as a whole, while the remaining classes are touched singly through StaticType().
 * Content refers to a type by the name string in its SQ_COMPONENT or SQ_ASSET macro, so a class
 * reached in neither way can be missing when content names it.
 */
#include "game/core/GameTypes.h"

#include "framework/audio/RegisterAudioTypes.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/localization/RegisterLocalizationTypes.h"
#include "framework/pause/RegisterPauseTypes.h"
#include "framework/ui/RegisterUITypes.h"
#include "game/core/AudioController.h"
#include "game/core/AudioSettingsToggle.h"
#include "game/core/AutoSaveController.h"
#include "game/core/CoroutineController.h"
#include "game/core/GameController.h"
#include "game/core/GeneralSettings.h"
#include "game/economy/FlightItemsTypes.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/level/RegisterLevelTypes.h"
#include "game/loading/RegisterLoadingTypes.h"
#include "game/mining/RegisterMiningTypes.h"
#include "game/mining/WanderingTypes.h"
#include "game/player/RegisterAirTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/progression/MapAssetDB.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/tutorial/RegisterTutorialTypes.h"
#include "game/upgrades/RegisterUpgradesTypes.h"
#include "game/upgrades/UpgradeAsset.h"

namespace Game {

void RegisterGameTypes() {
    // The map's service UI and its localized texts are framework components.
    ZUV::Localization::RegisterLocalizationTypes();
    ZUV::UI::RegisterUITypes();
    ZUV::Pause::RegisterPauseTypes();
    // A class that belongs to no module's Register function needs its own StaticType() line in
    // this function.
    GameController::StaticType();
    GeneralPackage::CoroutineController::StaticType();
    AudioController::StaticType();
    AudioSettingsToggle::StaticType();
    // The game plays through the framework's sound groups, which read the framework settings.
    ZUV::RegisterFrameworkCoreTypes();
    ZUV::Audio::RegisterAudioTypes();
    SaveManagerPackage::AutoSaveController::StaticType();
    // An asset rather than a component, yet registered the same way, under
    // "Game.Scripts.Settings.GeneralSettings".
    GeneralSettings::StaticType();
    UpgradeAssetDB::StaticType();
    // Each concrete upgrade asset kind has its own line next to the database; a further kind is
    // not covered by these.
    PlayerSwimSpeedUpgradeAsset::StaticType();
    PlayerAirCapacityUpgradeAsset::StaticType();
    PlayerMiningDamageUpgradeAsset::StaticType();
    MapManagerPackage::MapAsset::StaticType();
    // The type MapAssetManager loads by resource name.
    MapManagerPackage::MapAssetDB::StaticType();
    RegisterLevelTypes();
    RegisterPlayerTypes();
    RegisterAirTypes();
    RegisterMiningTypes();
    RegisterWanderingTypes();
    RegisterEconomyTypes();
    RegisterFlightItemsTypes();
    RegisterUpgradesTypes();
    RegisterProgressionTypes();
    RegisterTutorialTypes();
    RegisterLoadingTypes();
}

}  // namespace Game
