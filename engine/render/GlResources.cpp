/*
 * Turns meshes, batches, sprites and glyph pixels into GL objects and keeps them until their owner
 * is destroyed. Meshes take one path: a Get decides whether an upload is due, UploadMesh fills the
 * buffers and measures the bounding sphere, and DeleteMesh frees them. GlTextures and
 * GlSpriteBuffer need Init before they are used, while mesh buffers and sprite files are made on
 * first request. Id 0 stands for an object not made or failed, and the destructors test for it.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteFiles.h"

namespace sq {

namespace {
// Returns 0 on failure with the shader object already deleted; `name` serves the log line alone.
GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(std::string("GlRenderer: shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

bool GlProgram::Build(const char* name, const char* vs, const char* fs) {
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs), f = Compile(name, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return false;
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // GL keeps a deleted shader alive while it is attached and frees it along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Debug::LogError(std::string("GlRenderer: shader ") + name + " does not link: " + log);
        glDeleteProgram(id_);
        // Back to 0 so that the destructor does not delete the program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The vertex layout is recorded in the vertex array once, on first use; later calls replace only
// the buffers' contents, whatever the new size. The index buffer binding is part of the vertex
// array's state and the GL_ARRAY_BUFFER binding is not, which is why the second branch binds the
// vertex buffer alone.
void UploadMesh(GlMesh& m, const MeshData& data) {
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        const auto stride = GLsizei(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    } else {
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later GL_ELEMENT_ARRAY_BUFFER bind cannot change this mesh's index buffer.
    glBindVertexArray(0);
    m.indexCount = GLsizei(data.indices.size());
    m.radius = 0;
    // Without vertices the bounds are still infinite and their midpoint would be NaN.
    if (data.vertices.empty()) return;
    Vector3 lo = data.boundsMin(), hi = data.boundsMax();
    m.centre = (lo + hi) * 0.5f;
    // The sphere sits on the middle of the bounding box and reaches the farthest vertex: a unit
    // box gives 0.866, half its diagonal.
    for (auto& v : data.vertices)
        m.radius = std::max(m.radius, Vector3::Distance(v.position, m.centre));
}

void DeleteMesh(GlMesh& m) {
    if (!m.vao) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    // Cleared so that a second call returns at once and UploadMesh can make new buffers for the
    // same object.
    m = {};
}

const GlMesh& GlMeshes::Get(MeshKind kind) {
    GlMesh& m = meshes_[size_t(kind)];
    if (!m.vao) UploadMesh(m, GetMesh(kind));
    return m;
}

GlMeshes::~GlMeshes() {
    for (GlMesh& m : meshes_)
        DeleteMesh(m);
}

// The tables grow to the highest slot seen. A new slot records version 0, so a batch is uploaded
// at first sight provided its version is not 0, and later whenever the version differs. The
// reference lasts only until a higher slot makes the vector reallocate.
const GlMesh& GlStaticBatches::Get(size_t slot, const StaticBatch& batch) {
    if (slot >= meshes_.size()) {
        meshes_.resize(slot + 1);
        versions_.resize(slot + 1, 0);
    }
    GlMesh& m = meshes_[slot];
    if (versions_[slot] != batch.version) {
        UploadMesh(m, batch.mesh);
        versions_[slot] = batch.version;
    }
    return m;
}

GlStaticBatches::~GlStaticBatches() {
    for (GlMesh& m : meshes_)
        DeleteMesh(m);
}

void GlTextures::Init() {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter expects mipmaps; without them the texture would be incomplete,
    // so a plain filter is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Coverage in red; the swizzle makes it white with coverage as alpha, so text draws with
    // the same shader as any sprite.
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // With one byte per pixel a row need not be a multiple of four bytes, which the default
    // alignment would assume.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, sq::FontAtlas::kSize, sq::FontAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, sq::FontAtlas::Instance().pixels().data());
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int first, count;
    // The whole atlas has just been uploaded, so the pending rows are taken and dropped; otherwise
    // the next FontAtlas() would send them again.
    sq::FontAtlas::Instance().TakeDirtyRows(first, count);

    const int n = 32;
    std::vector<uint8_t> dot(size_t(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            // Doubled and capped below, this gives a dot that is solid out to half the radius and
            // fades to 0 at the rim. At distance 0.75, `a` is 0.25 and the alpha byte 127; the
            // corners lie beyond distance 1 and clamp to 0.
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dot[size_t(y * n + x) * 4 + 3] = uint8_t(std::min(255.0f, a * 2 * 255));
        }
    glGenTextures(1, &dot_);
    glBindTexture(GL_TEXTURE_2D, dot_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Call it after the glyphs for the coming draw have been requested, since rows that become dirty
// later wait for the next call. Rows go up at full width, so the source offset is `first` times
// kSize bytes.
uint32_t GlTextures::FontAtlas() {
    int first, count;
    sq::FontAtlas::Instance().TakeDirtyRows(first, count);
    if (count > 0) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, sq::FontAtlas::kSize, count, GL_RED, GL_UNSIGNED_BYTE,
                        sq::FontAtlas::Instance().pixels().data() + size_t(first) * sq::FontAtlas::kSize);
    }
    return atlas_;
}

uint32_t GlTextures::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        PixelImage img;
        // A failed read is stored too, with id 0, so the file is not tried again on every request.
        Entry e{0, 0, 0};
        if (ReadPng(SpriteFilePath(name), img)) {
            glGenTextures(1, &e.id);
            glBindTexture(GL_TEXTURE_2D, e.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.rgba.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            e.width = img.width, e.height = img.height;
        }
        it = sprites_.emplace(name, e).first;
    }
    return it->second.id;
}

GlTextures::~GlTextures() {
    if (white_) glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (dot_) glDeleteTextures(1, &dot_);
    for (auto& [path, e] : sprites_)
        if (e.id) glDeleteTextures(1, &e.id);
}

void GlSpriteBuffer::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
    glBindVertexArray(0);
}

// Returns the number of draw calls. All vertices go up in one piece, then each batch draws its own
// range of them.
int GlSpriteBuffer::Draw(const SpriteBatch& batch) {
    if (batch.vertices.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = batch.vertices.size() * sizeof(SpriteVertex);
    if (bytes > capacity_) {
        // Growth at least doubles the buffer, so slowly growing text does not reallocate every
        // frame: with 1000 bytes held, a need for 1200 allocates 2000 and a need for 5000
        // allocates 5000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), batch.vertices.data());
    int calls = 0;
    for (const auto& b : batch.batches) {
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(std::floor(b.clip->x)), GLint(std::floor(b.clip->y)),
                      GLsizei(std::ceil(b.clip->width)), GLsizei(std::ceil(b.clip->height)));
        } else {
            // Otherwise an unclipped batch would inherit the rectangle of the batch before it.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++calls;
    }
    // The scissor also limits glClear, so it must not stay on after the last batch.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

GlSpriteBuffer::~GlSpriteBuffer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

}  // namespace sq
