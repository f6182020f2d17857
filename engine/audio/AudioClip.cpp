/*
 * Loads WAV files into clips and keeps them by resource name. Load looks in the cache, then passes
 * the file's bytes through FromWav to Create, which fixes up the sample layout; LoadAll turns a
 * folder's files into resource names and calls Load for each. The cache owns its clips and callers
 * get plain pointers, while the sample data is shared so that it can outlive its clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace sq {

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>();
    return *cache;
}

std::string LastSegment(std::string_view name) {
    auto slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

bool ReadFile(const fs::path& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The error text stays empty when the file is missing or cannot be opened; Load then prints
    // its own hint.
    if (ec) return false;
    if (size > kMaxWavFileBytes) {
        error = "the file is " + std::to_string(size >> 20) + " MB, more than the " +
                std::to_string(kMaxWavFileBytes >> 20) + " MB a sound may have";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

AudioClip::AudioClip(std::string_view name, std::shared_ptr<const ClipSamples> data)
    : Object(name), data_(std::move(data)), resourceName_(name) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string_view name, int channels, int frequency,
                                             std::vector<float> samples) {
    auto c = std::make_shared<ClipSamples>();
    c->channels = std::max(1, channels);
    c->frequency = std::max(1, frequency);
    // Whole frames only: 5 samples in 2 channels make 2 frames, and the resize drops the fifth, so
    // data holds exactly frames times channels values.
    c->frames = static_cast<int64_t>(samples.size()) / c->channels;
    samples.resize(static_cast<size_t>(c->frames) * c->channels);
    c->data = std::move(samples);
    return std::unique_ptr<AudioClip>(new AudioClip(name, std::move(c)));
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::string_view name, std::span<const uint8_t> bytes,
                                              std::string* error) {
    WavData wav;
    std::string why;
    if (!ParseWav(bytes, wav, why)) {
        if (error) *error = why;
        return nullptr;
    }
    return Create(name, wav.channels, wav.sampleRate, std::move(wav.samples));
}

AudioClip* AudioClip::Load(std::string_view resourceName) {
    auto& cache = Cache();
    if (auto it = cache.find(resourceName); it != cache.end()) return it->second.get();
    const std::string file = std::string(resourceName) + ".wav";
    std::vector<uint8_t> bytes;
    std::string error;
    if (resourceName.empty() || !ReadFile(fs::path(Resources::Root()) / file, bytes, error)) {
        Debug::LogError(
            "AudioClip: " + file + ": " +
            (error.empty() ? "no such sound; put the WAV file under the resources folder" : error));
        // A failure is not cached, so a later call tries the file again and logs again.
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip = FromWav(LastSegment(resourceName), bytes, &error);
    if (!clip) {
        Debug::LogError("AudioClip: " + file + ": " + error);
        return nullptr;
    }
    // The constructor set this to the last segment; the full name replaces it here.
    clip->resourceName_ = resourceName;
    AudioClip* raw = clip.get();
    cache.emplace(std::string(resourceName), std::move(clip));
    return raw;
}

std::vector<AudioClip*> AudioClip::LoadAll(std::string_view folder) {
    const fs::path root(Resources::Root());
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder or a failed step sets ec and ends the walk; the names found so far are
    // still loaded.
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".wav") continue;
        fs::path rel = it->path().lexically_relative(root);
        // Gives forward slashes and no extension, the spelling callers use with Load, so both
        // share cache entries.
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    std::sort(names.begin(), names.end());
    std::vector<AudioClip*> out;
    for (const std::string& n : names)
        if (AudioClip* c = Load(n)) out.push_back(c);
    return out;
}

void AudioClip::ClearCache() {
    // Pointers from Load and LoadAll end here; a voice still playing keeps its samples through its
    // own shared_ptr.
    Cache().clear();
}

}  // namespace sq
