/*
 * Looks the group up on each call and keeps nothing, so answers follow its current state.
 */
#include "framework/audio/Common.h"

#include "framework/audio/AudioControllerBase.h"

namespace ZUV::Audio {
namespace {

AudioStreamContainer* Group(StreamGroup group) {
    return AudioControllerBase::GetGroup(static_cast<int>(group));
}

}  // namespace

bool Common::IsMusicLikeGroup(StreamGroup group) {
    AudioStreamContainer* g = Group(group);
    return g && g->IsMusicLike();
}

bool Common::IsGroupSettingsMuted(StreamGroup group) {
    // The group's own mute flag is not read here. A group that is not found counts as not
    // music-like and so answers for FX.
    AudioStreamContainer* g = Group(IsMusicLikeGroup(group) ? StreamGroup::MUSIC : StreamGroup::FX);
    return g && g->IsMuted();
}

float Common::GetGroupVolume(StreamGroup group) {
    AudioStreamContainer* g = Group(group);
    return g ? g->Volume() : 0.0f;
}

bool Common::IsSoloGroup(StreamGroup group) {
    AudioStreamContainer* g = Group(group);
    return g && g->Solo();
}

}  // namespace ZUV::Audio
