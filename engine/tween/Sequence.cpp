/*
 * Builds a timeline of tweens and callbacks inside a pooled slot. Each builder call checks through
 * Open that the sequence can still change, works out a start time, and appends an entry in call
 * order, not sorted by time. The slot's duration marks where the next Append goes, and lastStart
 * marks where Join goes. A refused member leaves the timeline as it was, and the call chain
 * continues.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace sq {

namespace {

using detail::Get;
using detail::TweenId;
using detail::TweenSlot;

enum class Place { End, Join, At };

// A sequence takes members only before it plays and while it is not itself a member.
TweenSlot* Open(TweenId id) {
    TweenSlot* s = Get(id);
    if (!s) return nullptr;
    if (s->started || s->elapsed > 0) {
        Debug::LogWarning(
            "Sequence: it is already playing and takes no more members; build it before its first frame");
        return nullptr;
    }
    if (detail::Nested(*s)) {
        Debug::LogWarning(
            "Sequence: it is inside another sequence and takes no more members; fill it before adding it");
        return nullptr;
    }
    return s;
}

// Whether `candidate` is the sequence or one of the sequences holding it.
bool Contains(TweenId seq, TweenId candidate) {
    // Climbs the parent links until an id no longer resolves; a match means the addition would
    // close a loop.
    for (TweenId id = seq; Get(id); id = Get(id)->parent)
        if (id == candidate) return true;
    return false;
}

void AddTween(TweenId seqId, TweenId childId, Place place, double at) {
    TweenSlot* seq = Open(seqId);
    if (!seq) return;
    TweenSlot* child = Get(childId);
    if (!child) {
        Debug::LogWarning("Sequence: the tween to add has already ended; add it in the frame it is made");
        return;
    }
    if (detail::Nested(*child) || child->started || child->elapsed > 0) {
        Debug::LogWarning("Sequence: only a tween that has not played and is in no sequence can be added");
        return;
    }
    if (Contains(seqId, childId)) {
        Debug::LogWarning("Sequence: a sequence cannot contain itself");
        return;
    }
    if (child->loops < 0) {
        Debug::LogWarning("Sequence: an endless tween plays once inside a sequence; give it a loop count");
        // This changes the tween itself, because an endless length would leave no end time for
        // later members.
        child->loops = 1;
    }
    // The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops take 3.5 s.
    double length = child->delay + child->duration * (child->duration > 0 ? child->loops : 1);
    // After appending 2 s and joining 3 s, both start at 0 and the next Append starts at 3.
    double start = place == Place::End    ? seq->duration
                   : place == Place::Join ? seq->lastStart
                                          : std::max(0.0, at);
    child->parent = seqId;
    seq->entries.push_back({start, length, childId, {}});
    seq->lastStart = start;
    // Taking the maximum keeps a short joined or inserted tween from shortening the sequence.
    seq->duration = std::max(seq->duration, start + length);
}

// Callbacks take no time and leave lastStart alone, so a later Join still lines up with the last
// tween added.
void AddCallback(TweenId seqId, double at, std::function<void()> fn) {
    TweenSlot* seq = Open(seqId);
    if (!seq) return;
    at = std::max(0.0, at);
    seq->entries.push_back({at, 0, {}, std::move(fn)});
    seq->duration = std::max(seq->duration, at);
}

}  // namespace

Sequence Sequence::Create() {
    return Sequence(detail::Create(detail::TweenKind::Sequence));
}

Sequence& Sequence::Append(Tween tween) {
    AddTween(id_, tween.id(), Place::End, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    AddTween(id_, tween.id(), Place::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    AddTween(id_, tween.id(), Place::At, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, so the gap shows up before the next Append; negative seconds add
    // nothing.
    if (TweenSlot* s = Open(id_)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Get only reads the current end here; AddCallback does the Open check, so a refusal warns
    // once.
    if (TweenSlot* s = Get(id_)) AddCallback(id_, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    AddCallback(id_, at, std::move(callback));
    return *this;
}

}  // namespace sq
