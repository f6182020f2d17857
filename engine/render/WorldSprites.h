#pragma once
// Camera-facing sprites in the world: every living particle of every enabled ParticleSystem,
// as a dot of the particle's size and colour, with fog, the depth tint and the grade applied;
// and blob shadows lying on the ground.
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextureSource.h"

namespace sq {

class Camera;

// Returns the number of particles added.
int AddParticles(SpriteBatch& batch, const Camera& camera, const RenderEnvironment& env,
                 TextureSource& textures);
// A dark soft disc on the ground under every enabled BlobShadow; returns how many.
int AddBlobShadows(SpriteBatch& batch, TextureSource& textures);

}  // namespace sq
