#pragma once
// A sound: samples (as floats), channels and rate. Clips are WAV files under the resources
// folder, named like other resources without the extension: AudioClip::Load("Sounds/
// NonLanguage/click") reads <Resources::Root()>/Sounds/NonLanguage/click.wav once and keeps
// it for the run. The clip's name is the file's name ("click").
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"

namespace sq {

class AudioClip : public Object {
public:
    // Cached by name; nullptr and an error line naming the file when missing or unreadable.
    static AudioClip* Load(std::string_view resourceName);
    // Every clip under the folder and its subfolders, ordered by resource name.
    static std::vector<AudioClip*> LoadAll(std::string_view folder);
    // Frees every loaded clip (tests); references to them become none.
    static void ClearCache();

    // Clips outside the cache: from WAV bytes (nullptr and `error` when unreadable) or from
    // samples (interleaved, frames x channels).
    static std::unique_ptr<AudioClip> FromWav(std::string_view name, std::span<const uint8_t> bytes,
                                              std::string* error = nullptr);
    static std::unique_ptr<AudioClip> Create(std::string_view name, int channels, int frequency,
                                             std::vector<float> samples);

    int samples() const { return static_cast<int>(data_->frames); }  // per channel
    int channels() const { return data_->channels; }
    int frequency() const { return data_->frequency; }
    float length() const { return static_cast<float>(static_cast<double>(data_->frames) / data_->frequency); }
    std::span<const float> data() const { return data_->data; }
    // "Sounds/NonLanguage/click" for a loaded clip, else the name.
    const std::string& resourceName() const { return resourceName_; }

    const std::shared_ptr<const ClipSamples>& shared() const { return data_; }

private:
    AudioClip(std::string_view name, std::shared_ptr<const ClipSamples> data);
    std::shared_ptr<const ClipSamples> data_;
    std::string resourceName_;
};

}  // namespace sq
