/*
 * Adds textured quads to the caller's SpriteBatch: particles turned towards the camera, and dark
 * discs laid on the ground below objects. Both use the texture from TextureSource::Dot, requested
 * when the first quad needs it, and return how many quads they added. The discs find their place
 * and slope with a downward physics ray.
 */
#include "engine/render/WorldSprites.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/BlobShadow.h"

namespace sq {

int AddParticles(SpriteBatch& batch, const Camera& camera, const RenderEnvironment& env,
                 TextureSource& textures) {
    const Transform& ct = camera.transform();
    // Corners are offset along the camera's own axes, so each quad stays parallel to the view
    // plane.
    Vector3 right = ct.right(), up = ct.up(), camPos = ct.position();
    uint32_t dot = 0;
    int count = 0;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        if (ps->particles().empty()) continue;
        dot = dot ? dot : textures.Dot();
        for (const Particle& p : ps->particles()) {
            Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            Color c = env.Grade(env.Shade(p.color, Vector3::Distance(p.position, camPos), p.position.y));
            // Shading and grading may change the colour only; the particle's own alpha is put
            // back.
            c.a = p.color.a;
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                        p.position - r + u};
            const Color colors[4] = {c, c, c, c};
            batch.AddQuad(corners, colors, dot, 0, 0, 1, 1);
            ++count;
        }
    }
    return count;
}

int AddBlobShadows(SpriteBatch& batch, TextureSource& textures) {
    int count = 0;
    uint32_t dot = 0;
    for (BlobShadow* s : BlobShadow::All()) {
        Vector3 from = s->transform().position() + Vector3{0, s->lift, 0};
        // The first ground below that is not the object itself (its own colliders hold the ray's start).
        const RaycastHit* ground = nullptr;
        static auto* hits = new std::vector<RaycastHit>();  // kept: no allocation per shadow
        Physics::RaycastAll(from, {0, -1, 0}, *hits, s->maxDistance + s->lift, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::Ignore);
        for (const RaycastHit& h : *hits)
            if (Transform* t = h.transform(); t && !t->IsChildOf(&s->transform())) {
                ground = &h;
                break;
            }
        if (!ground) continue;
        const RaycastHit& hit = *ground;
        // The ray starts `lift` above the object, so that part is taken off. With maxDistance 4,
        // lift 0.5 and a hit at 2.5, height is 2, fade 0.5, the radius 0.8 of full and the opacity
        // half.
        float height = std::max(0.0f, hit.distance - s->lift);
        float fade = 1 - height / std::max(0.01f, s->maxDistance);
        float r = s->radius * (0.6f + 0.4f * fade);
        // Raised along the normal: in the ground's own plane the disc would flicker against it.
        Vector3 c = hit.point + hit.normal * 0.04f;
        Vector3 a = Vector3::Cross(hit.normal, {0, 0, 1});
        // A normal along z gives a zero cross product, which has no direction; x is perpendicular
        // to it.
        if (a.sqrMagnitude() < 1e-6f) a = {1, 0, 0};
        a = a.normalized() * r;
        Vector3 b = Vector3::Cross(a, hit.normal).normalized() * r;
        const Vector3 corners[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
        const Color k{0.0f, 0.02f, 0.05f, s->opacity * fade};
        const Color colors[4] = {k, k, k, k};
        dot = dot ? dot : textures.Dot();
        batch.AddQuad(corners, colors, dot, 0, 0, 1, 1);
        ++count;
    }
    return count;
}

}  // namespace sq
