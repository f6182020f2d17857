/*
 * Simulates particle emitters, one pass per frame over the enabled systems. Enabling a component
 * puts it in a shared registry, whose phase callback runs Simulate on each active entry after
 * Update. Simulate first ages the living particles, then emits those born during the frame through
 * EmitDuring, EmitAt and Spawn, and last settles the playing and emitting flags. Pose recomputes a
 * particle's position, colour and size from its birth values and age instead of integrating step
 * by step.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EnabledList.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace sq {

namespace {

// Floor for the cycle length, so a zero or negative duration never reaches fmod or the divisions
// in EmitDuring.
constexpr double kMinDuration = 1e-3;

struct ParticleRegistry {
    std::vector<Ref<ParticleSystem>> enabled;
    std::vector<Ref<ParticleSystem>> walk;
    Connection phase;
};

ParticleRegistry& Registry() {
    static ParticleRegistry* r = new ParticleRegistry();
    return *r;
}

void AdvanceAllSystems() {
    ParticleRegistry& r = Registry();
    std::erase_if(r.enabled, [](const Ref<ParticleSystem>& p) { return p == nullptr; });
    // The loop runs over a copy, so a change to the enabled list meanwhile cannot invalidate the
    // iteration; walk lives in the registry to reuse its storage.
    r.walk.assign(r.enabled.begin(), r.enabled.end());
    for (const Ref<ParticleSystem>& ref : r.walk)
        if (ParticleSystem* p = ref.Get(); p && p->isActiveAndEnabled())
            p->Simulate(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

template <class F>
void ForSystems(ParticleSystem& self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    std::vector<ParticleSystem*> all;
    self.gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all)
        f(*p);
}

}  // namespace

void ParticleSystem::VisitFields(FieldVisitor& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("endSize", endSize);
    v("gravityModifier", gravityModifier);
    v("emissionRate", emissionRate);
    v("bursts", bursts);
    v("maxParticles", maxParticles);
    v("shape", shape);
    v("shapeAngle", shapeAngle);
    v("shapeRadius", shapeRadius);
    v("useUnscaledTime", useUnscaledTime);
    v("randomSeed", randomSeed);
}

void ParticleSystem::Awake() {
    random_.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed)
                                 : static_cast<uint32_t>(GetInstanceID()));
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
    return EnabledList<ParticleSystem>::Items();
}

void ParticleSystem::OnEnable() {
    ParticleRegistry& r = Registry();
    if (!r.phase.Connected()) r.phase = Engine::OnPhase(FramePhase::AfterUpdate, AdvanceAllSystems);
    r.enabled.emplace_back(this);
    EnabledList<ParticleSystem>::Add(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    std::erase_if(Registry().enabled,
                  [this](const Ref<ParticleSystem>& p) { return p.Get() == this || p == nullptr; });
    EnabledList<ParticleSystem>::Remove(this);
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& p) {
        // A one-shot system whose cycle has ended but whose particles still live counts as
        // playing, so Play leaves it alone until they die or Stop is called.
        if (p.playing_) return;
        p.playing_ = p.emitting_ = true;
        p.elapsed_ = 0;
        p.rateCarry_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSystems(*this, withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = p.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(0);
}

float ParticleSystem::time() const {
    const double d = std::max(kMinDuration, static_cast<double>(duration));
    return static_cast<float>(looping ? std::fmod(elapsed_, d) : std::min(elapsed_, d));
}

void ParticleSystem::Simulate(float delta) {
    if (delta < 0) delta = 0;
    // Ageing comes before emission because newborns already receive their share of the frame in
    // EmitAt; the other order would age them twice.
    AgeParticles(delta);
    if (emitting_) {
        const double from = elapsed_, end = elapsed_ + delta;
        const double d = std::max(kMinDuration, static_cast<double>(duration));
        // A one-shot frame is cut at the cycle's end: with d 5 and a frame from 4.9 to 5.2, births
        // stop at 5 but are aged to 5.2.
        const double to = looping ? end : std::min(end, d);
        if (to > from) EmitDuring(from, to, end);
        elapsed_ = end;
        if (!looping && elapsed_ >= d) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeParticles(float delta) {
    std::erase_if(particles_, [delta](Particle& p) { return (p.age += delta) >= p.lifetime; });
    for (Particle& p : particles_)
        Pose(p);
}

// Motion under constant gravity is exact at any age, so frame length does not matter.
void ParticleSystem::Pose(Particle& p) const {
    // Colour, size and gravity settings are read live, so changing them alters particles already
    // in flight; lifetime and start velocity stay as they were at birth.
    const Vector3 g(0, -kGravity * gravityModifier, 0);
    const float a = p.age, t = a / p.lifetime;
    p.position = p.origin + p.startVelocity * a + g * (0.5f * a * a);
    p.velocity = p.startVelocity + g * a;
    p.color = Color::Lerp(startColor, startColor * endColor, t);
    p.size = startSize * (1 + (endSize - 1) * t);
}

// Particles born at t within [from, to) are aged to the frame's end.
void ParticleSystem::EmitDuring(double from, double to, double end) {
    if (emissionRate > 0) {
        // With a carry of 0.25, a rate of 10 and a frame from 0 to 0.2, total is 2.25: two
        // particles are born at 0.075 and 0.175, and 0.25 is carried on.
        const double total = rateCarry_ + emissionRate * (to - from);
        const int n = static_cast<int>(std::floor(total));
        for (int k = 1; k <= n; ++k)
            EmitAt(end, from + (k - rateCarry_) / emissionRate, 1);
        rateCarry_ = total - n;
    }
    if (bursts.empty()) return;
    const double d = std::max(kMinDuration, static_cast<double>(duration));
    // A frame can span several cycles, so each one it touches is checked. With d 5 and a frame
    // from 4.9 to 5.1, cycles 0 and 1 are tried, and a burst at time 0 fires at 5.
    const double c1 = looping ? std::floor(to / d) : 0;
    for (double c = looping ? std::floor(from / d) : 0; c <= c1; c += 1)
        for (const ParticleBurst& b : bursts) {
            const double t = c * d + b.time;
            if (t >= from && t < to) EmitAt(end, t, b.count);
        }
}

void ParticleSystem::EmitAt(double end, double when, int count) {
    const float age = static_cast<float>(end - when);
    // In a long frame a particle may be born and die before the frame ends; it is never created
    // and takes no place under maxParticles.
    if (age >= startLifetime) return;
    for (int i = 0; i < count; ++i)
        Spawn(age);
}

void ParticleSystem::Spawn(float age) {
    // Rejecting a lifetime of zero or less here also keeps Pose from dividing by zero.
    if (particleCount() >= maxParticles || startLifetime <= 0) return;
    const Vector3 dir = RandomDirection();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Particle p;
    p.lifetime = startLifetime;
    p.origin = transform().position() + dir * (shapeRadius * unit(random_));
    p.startVelocity = dir * startSpeed;
    p.age = age;
    Pose(p);
    particles_.push_back(p);
}

Vector3 ParticleSystem::RandomDirection() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float phi = unit(random_) * 2 * Mathf::PI;
    float cosTheta;
    if (shape == ParticleShape::Sphere) {
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the sphere; an
        // even angle would crowd the poles.
        cosTheta = 1 - 2 * unit(random_);
    } else {
        const float maxAngle = Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
        // The same idea over a cap: an angle of 25 degrees gives cosines from about 0.906 to 1.
        cosTheta = 1 - unit(random_) * (1 - std::cos(maxAngle));
    }
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    return shape == ParticleShape::Sphere ? local : transform().rotation() * local;
}

}  // namespace sq
