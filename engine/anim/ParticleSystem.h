#pragma once
// A simple emitter: particles born at the object's position with a start speed, size and
// colour, moving in world space under gravity, fading towards end colour and size, dying at
// their lifetime. Emission: a rate over time plus bursts at times of each cycle of `duration`,
// looping or once. Systems advance after Update (FramePhase::AfterUpdate); a long frame gives
// every particle born within it the age it would have had, so counts do not depend on the
// frame rate. The renderer draws `particles()`.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace sq {

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
    // Birth values; the current ones follow from them and the age.
    Vector3 origin;
    Vector3 startVelocity;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int32_t count = 10;
    void Visit(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

enum class ParticleShape { Sphere = 0, Cone = 1 };  // cone: around the object's forward
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
    SQ_COMPONENT(ParticleSystem, "sq.ParticleSystem")
public:
    static constexpr float kGravity = 9.81f;

    // Authored settings.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the component becomes enabled
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();  // multiplies startColor at the end of life
    float endSize = 1;                // multiplies startSize at the end of life
    float gravityModifier = 0;
    float emissionRate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int32_t maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // degrees, cone only
    float shapeRadius = 0;  // birth distance from the centre, up to
    bool useUnscaledTime = false;
    int32_t randomSeed = 0;  // 0: seeded from the instance id

    // Play restarts a stopped system from the start of its cycle; on a playing one it does
    // nothing. Children: every ParticleSystem below this object too.
    void Play(bool withChildren = true);
    // isPlaying turns false at once; StopEmitting lets the living particles finish.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing: from Play until Stop, or (not looping) until the cycle ended and the last
    // particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emitting or particles left.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const;
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the system by `delta` seconds (the frame phase calls it with the frame time).
    void Simulate(float delta);

    // Enabled systems in the order they were enabled: what the renderer draws.
    static const std::vector<ParticleSystem*>& enabledSystems();

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AgeParticles(float delta);
    void EmitDuring(double from, double to, double end);
    void EmitAt(double end, double when, int count);
    void Spawn(float age);
    void Pose(Particle& p) const;
    Vector3 RandomDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    double elapsed_ = 0;    // seconds since Play
    double rateCarry_ = 0;  // fraction of the next rate particle
    std::mt19937 random_;
};

}  // namespace sq
