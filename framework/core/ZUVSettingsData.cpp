/*
 * Binds the settings fields to their keys in the data asset, in one list that serves a reading
 * visitor as well as others. Fields go to the visitor directly, except the asset version, which
 * passes through a wider local and is copied back.
 */
#include "framework/core/ZUVSettingsData.h"

namespace ZUV {

// A field left out here would keep its code default whatever the asset says. The strings are the
// stored keys, so a renamed member must keep its old string or existing data no longer matches.
void ZUVSettingsData::VisitFields(sq::FieldVisitor& v) {
    v("android_policy_url", android_policy_url);
    v("ios_policy_url", ios_policy_url);
    v("android_terms_url", android_terms_url);
    v("ios_terms_url", ios_terms_url);
    v("click_btn_sound", click_btn_sound);
    v("audio_controller_debug", audio_controller_debug);
    v("audio_standard_lang", audio_standard_lang);
    v("audio_groups", audio_groups);
    v("scene_loader_debug", scene_loader_debug);
    v("transition_duration", transition_duration);
    v("first_scene_name", first_scene_name);
    v("video_player_scene_name", video_player_scene_name);
    v("splash_video_path", splash_video_path);
    v("transition_method", transition_method);
    v("available_languages", available_languages);
    v("localized_local_storage", localized_local_storage);
    v("locale_text_format", locale_text_format);
    v("localized_text_path", localized_text_path);
    v("asset_bundle_storage_enabled", asset_bundle_storage_enabled);
    v("global_bundle_storage_path", global_bundle_storage_path);
    // Unsigned 32-bit: carried as a 64-bit number so 4294967295 survives.
    int64_t version = custom_global_assets_version;
    v("custom_global_assets_version", version);
    // Copied back only when reading and in range: -1 or 4294967296 leaves the earlier value, where
    // a bare cast would turn 4294967296 into 0.
    if (v.IsReading() && version >= 0 && version <= int64_t{UINT32_MAX})
        custom_global_assets_version = static_cast<uint32_t>(version);
    v("asset_bundle_request_timeout", asset_bundle_request_timeout);
    v("asssetbundle_pathes", asssetbundle_pathes);
    v("interstitial_ad_startup_delay", interstitial_ad_startup_delay);
    v("experimental_logic", experimental_logic);
    v("portrait_orientation_only", portrait_orientation_only);
    v("static_awake_initialization", static_awake_initialization);
    v("resized_capture_hotkey", resized_capture_hotkey);
    v("locking_capture_aspects", locking_capture_aspects);
    v("device_platform", device_platform);
    v("country_lookup_url", country_lookup_url);
}

}  // namespace ZUV
