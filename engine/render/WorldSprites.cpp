#include "engine/render/WorldSprites.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace sq {

int AddParticles(SpriteBatch& batch, const Camera& camera, const RenderEnvironment& env,
                 TextureSource& textures) {
    const Transform& ct = camera.transform();
    Vector3 right = ct.right(), up = ct.up(), camPos = ct.position();
    uint32_t dot = 0;
    int count = 0;
    for (ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        if (ps->particles().empty()) continue;
        dot = dot ? dot : textures.Dot();
        for (const Particle& p : ps->particles()) {
            Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            Color c = env.Grade(env.Shade(p.color, Vector3::Distance(p.position, camPos), p.position.y));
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

}  // namespace sq
