#pragma once
// The framework settings: the data asset "ProjectSettings" (content/resources/
// ProjectSettings.json). The code defaults below are what a fresh asset has; authored data
// overrides them. Reach it through ZUVSettings::settings().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/core/AudioGroupSettings.h"
#include "framework/core/Language.h"
#include "framework/core/PathInfo.h"
#include "framework/core/TextFormat.h"
#include "framework/core/TransitionMethod.h"

namespace ZUV {

class ZUVSettingsData : public sq::ScriptableObject {
    SQ_ASSET(ZUVSettingsData, "ZUV.ZUVSettingsData")
public:
    // Privacy-policy and terms pages per platform: configuration values of ProjectSettings.json.
    std::string android_policy_url, ios_policy_url;
    std::string android_terms_url, ios_terms_url;
    std::string click_btn_sound = "Button - Click";
    bool audio_controller_debug = false;
    Localization::Language audio_standard_lang = Localization::Language::Russian;
    std::vector<Audio::AudioGroupSettings> audio_groups = {
        {false, false, 0.8f},  // FX
        {false, false, 1.0f},  // VOICE
        {true, true, 0.3f},    // MUSIC
    };
    bool scene_loader_debug = false;
    float transition_duration = 0.5f;
    std::string first_scene_name = "MainMenu";
    std::string video_player_scene_name = "VideoPlayer";
    std::string splash_video_path;
    SceneManagement::TransitionMethod transition_method = SceneManagement::TransitionMethod::Tween;
    std::vector<Localization::Language> available_languages = {Localization::Language::English,
                                                               Localization::Language::Russian};
    std::vector<Localization::Language> localized_local_storage;
    Localization::TextFormat locale_text_format = Localization::TextFormat::none;
    Utility::PathInfo localized_text_path{"LanguageText/Text", ""};
    bool asset_bundle_storage_enabled = false;
    std::string global_bundle_storage_path;
    uint32_t custom_global_assets_version = Utility::PathInfo::without_version_folder;
    int32_t asset_bundle_request_timeout = 30;
    std::vector<Utility::PathInfo> asssetbundle_pathes;
    bool interstitial_ad_startup_delay = true;
    bool experimental_logic = false;         // read by nothing
    bool portrait_orientation_only = false;  // read by nothing
    bool static_awake_initialization = true;
    sq::KeyCode resized_capture_hotkey = sq::KeyCode::F12;
    bool locking_capture_aspects = false;
    // The device the desktop build runs as ("Android", "iOS" or "Desktop"; --platform wins).
    std::string device_platform = "Android";
    // The https address of the country lookup; empty: no request, the lookup counts as failed.
    std::string country_lookup_url;

    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV
