#pragma once
// GL objects the backend keeps: shader programs, one buffer per mesh kind, textures (a white
// pixel, the font atlas, sprites by file) and the streamed sprite vertex buffer.
// Only the GL backend includes this; every call needs the window's context to be current.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextureSource.h"

namespace sq {

class GlProgram {
public:
    // Compiles and links; on failure logs the driver's message and stays invalid.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    Vector3 centre;  // bounding sphere, mesh space
    float radius = 0;
};

// Fills the mesh's buffers (made on first use) with `data`, and its bounding sphere.
void UploadMesh(GlMesh& mesh, const MeshData& data);
void DeleteMesh(GlMesh& mesh);

class GlMeshes {
public:
    ~GlMeshes();
    const GlMesh& Get(MeshKind kind);

private:
    std::array<GlMesh, size_t(MeshKind::Count)> meshes_{};
};

// The static batches on the GPU, by slot, uploaded again whenever a batch was merged anew.
class GlStaticBatches {
public:
    ~GlStaticBatches();
    const GlMesh& Get(size_t slot, const StaticBatch& batch);

private:
    std::vector<GlMesh> meshes_;
    std::vector<uint64_t> versions_;
};

class GlTextures : public TextureSource {
public:
    ~GlTextures() override;
    void Init();
    uint32_t White() override { return white_; }
    // The font atlas with its new glyphs uploaded.
    uint32_t FontAtlas() override;
    uint32_t Dot() override { return dot_; }
    // Loaded from its PNG file once; 0 (logged once) when it cannot be read.
    uint32_t Sprite(const std::string& name) override;

private:
    GLuint white_ = 0, atlas_ = 0, dot_ = 0;
    struct Entry {
        GLuint id;
        int width, height;
    };
    std::map<std::string, Entry, std::less<>> sprites_;
};

class GlSpriteBuffer {
public:
    ~GlSpriteBuffer();
    void Init();
    // Draws every batch with `program` (uniform uMatrix already set); clip rects become scissors.
    int Draw(const SpriteBatch& batch);

private:
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace sq
