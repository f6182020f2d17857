/*
 * Draws a frame with OpenGL 3.3: for each camera the meshes, then world text, shadows, particles
 * and world-space UI, and last the screen UI over everything. Render collects the cameras, static
 * batches and UI commands once, and the passes in Impl read those shared lists. Only the first
 * camera clears colour and may draw a sky; later ones clear depth alone. Each pass sets the GL
 * state it needs and puts the depth mask back on, because the next depth clear depends on it.
 * ReadFrame belongs between Render and Present.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/GlResources.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIDraw.h"
#include "engine/render/WorldSprites.h"

namespace sq {

namespace {

// Everything per vertex: the fragment shader only writes the interpolated colour.
const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec4 uMode;       // shading (0 Lambert, 1 Flat, 2 Emissive, 3 Water), time, rim, wave height
uniform vec3 uRimColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec4 uFog;        // rgb, density (0: off)
uniform vec4 uDepth;      // sea level, range (0: off), tint strength, darkening
uniform vec3 uDepthColor;
uniform vec4 uGrade;      // exposure, saturation, contrast
uniform vec3 uGradeTint;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    int mode = int(uMode.x + 0.5);
    vec3 n = normalize(uNormal * aNormal);
    if (mode == 3) {
        float p1 = world.x * 0.45 + uMode.y * 1.3, p2 = world.z * 0.6 + uMode.y * 0.9;
        world.y += uMode.w * 0.5 * (sin(p1) + sin(p2));
        n = normalize(vec3(-uMode.w * 0.225 * cos(p1), 1.0, -uMode.w * 0.3 * cos(p2)));
    }
    gl_Position = uViewProj * world;
    vec3 c = aColor * uColor.rgb;
    if (mode == 0 || mode == 3) {
        c *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
        float rim = 1.0 - max(dot(n, normalize(uCamPos - world.xyz)), 0.0);
        c += uRimColor * (uMode.z * rim * rim * rim);
    }
    float t = uDepth.y > 0.0 ? clamp((uDepth.x - world.y) / uDepth.y, 0.0, 1.0) : 0.0;
    float dark = 1.0 - uDepth.w * t * (mode == 2 ? 0.25 : 1.0);
    c = mix(c, uDepthColor, t * uDepth.z * (mode == 2 ? 0.25 : 1.0)) * dark;
    float fd = uFog.w * distance(world.xyz, uCamPos);
    c = mix(c, mix(uFog.rgb, uDepthColor, t) * (1.0 - uDepth.w * t), 1.0 - exp(-fd * fd));
    c *= uGrade.x * uGradeTint;
    float lum = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(lum), c, uGrade.y);
    c = clamp((c - 0.5) * uGrade.z + 0.5, 0.0, 1.0);
    vColor = vec4(c, uColor.a);
}
)";

// The sky behind everything: a triangle over the screen whose corners carry their view rays.
const char* kSkyVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform vec3 uForward, uRight, uUp;  // right and up scaled to the view's half extents
out vec3 vDir;
void main() {
    gl_Position = vec4(aPos, 1.0, 1.0);
    vDir = uForward + uRight * aPos.x + uUp * aPos.y;
}
)";

const char* kSkyFS = R"(#version 330 core
in vec3 vDir;
uniform vec3 uZenith, uHorizon, uSun, uTowardsSun;
uniform float uSunSize;
uniform vec4 uGrade;
uniform vec3 uGradeTint;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    vec3 c = mix(uHorizon, uZenith, pow(clamp(d.y, 0.0, 1.0), 0.6));
    float s = max(dot(d, uTowardsSun), 0.0);
    c = min(c + uSun * (clamp((s - uSunSize) / 0.0004, 0.0, 1.0) + 0.25 * pow(s, 48.0)), 1.0);
    c *= uGrade.x * uGradeTint;
    float lum = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(lum), c, uGrade.y);
    fragColor = vec4(clamp((c - 0.5) * uGrade.z + 0.5, 0.0, 1.0), 1.0);
}
)";

const char* kColorFS = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Serves both sprite passes: uMatrix is the camera's view-projection for world sprites and the
// result of Ortho for the screen UI.
const char* kSpriteVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uMatrix * vec4(aPos, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* kSpriteFS = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

// A point is on the inner side when a*x + b*y + c*z + d is not negative. Once DrawMeshes has
// normalised the plane, that value is a distance in world units.
struct Plane {
    float a, b, c, d;
};

// One opaque draw: a renderer alone, or a static batch (renderer null).
struct OpaqueDraw {
    float distance;
    MeshRenderer* renderer;
    // Index into batcher.batches(), read for drawing only when renderer is null.
    size_t batch;
    bool operator<(const OpaqueDraw& o) const {  // ties by address: steady from frame to frame
        if (distance != o.distance) return distance < o.distance;
        // std::less gives a total order for unrelated pointers, which the built-in < does not
        // promise. Batches share the null pointer, so their slot decides.
        return renderer != o.renderer ? std::less<>()(renderer, o.renderer) : batch < o.batch;
    }
};

// Init fills this by position, so the order of the fields has to match its list of uniform names.
struct MeshUniforms {
    GLint viewProj, model, normal, color, mode, rimColor, lightDir, lightColor, ambient, camPos, fog, depth,
        depthColor, grade, gradeTint;
};

// Screen-space UI has no depth: z is dropped, so an element placed at a screen point that
// still carries the camera distance (a label over a world object) is not clipped away.
Matrix4 Ortho(float w, float h) {
    // Puts the origin at the bottom left: (0, 0) goes to (-1, -1) and (w, h) to (1, 1). With w =
    // 800, x = 400 becomes 400 * 2 / 800 - 1 = 0, the middle.
    Matrix4 m;
    m.m[0][0] = 2 / w;
    m.m[1][1] = 2 / h;
    m.m[2][2] = 0;
    m.m[3][0] = -1;
    m.m[3][1] = -1;
    return m;
}

}  // namespace

// The lists are members rather than locals so that their storage is reused from frame to frame.
struct GlRenderer::Impl {
    std::unique_ptr<GlWindow> window;
    GlProgram mesh, sprite, sky;
    GLuint skyVao = 0, skyVbo = 0;
    MeshUniforms mu{};
    GLint spriteMatrix = -1;
    GlMeshes meshes;
    StaticBatcher batcher;
    GlStaticBatches batchMeshes;
    GlTextures textures;
    GlSpriteBuffer sprites;
    // Shared by DrawWorldText and DrawUI; each clears it before filling it.
    SpriteBatch batch;
    RenderStats stats;
    // Drawable size in pixels as of the last Render; DrawUI and ReadFrame use it too.
    int width = 0, height = 0;
    std::vector<Camera*> cameras;
    std::vector<OpaqueDraw> opaque;
    std::vector<std::pair<float, MeshRenderer*>> transparent;
    // Filled once per frame by CollectUI, then read by each camera's world pass and by DrawUI.
    std::vector<UIDrawCommand> ui;
    Vector3 modeRest;  // time, rim strength, wave height: the rest of uMode

    bool Init();
    void DrawCamera(Camera& camera, bool first);
    void DrawSky(const Camera& camera, const RenderEnvironment& env);
    void DrawMeshes(const Matrix4& viewProj, Vector3 camPos, const RenderEnvironment& env);
    void DrawMesh(MeshRenderer& r, const Plane (&planes)[6], bool cull);
    void DrawBatch(size_t slot, const Plane (&planes)[6]);
    void DrawWorldText(const Camera& camera, const Matrix4& viewProj, Vector3 camPos,
                       const RenderEnvironment& env);
    void DrawUI();
};

// Needs a current GL context, so the window has to be open already. Returns false as soon as one
// program fails to build.
bool GlRenderer::Impl::Init() {
    if (!mesh.Build("mesh", kMeshVS, kColorFS) || !sprite.Build("sprite", kSpriteVS, kSpriteFS) ||
        !sky.Build("sky", kSkyVS, kSkyFS))
        return false;
    // One triangle reaching out to 3 covers the whole -1 to 1 square once clipped, with no
    // diagonal seam as two triangles would have.
    const float tri[6] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyVbo);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    GLuint p = mesh.id();
    // Listed in the order of the fields of MeshUniforms; swapping two entries would compile and
    // send values to the wrong uniform.
    mu = {glGetUniformLocation(p, "uViewProj"),   glGetUniformLocation(p, "uModel"),
          glGetUniformLocation(p, "uNormal"),     glGetUniformLocation(p, "uColor"),
          glGetUniformLocation(p, "uMode"),       glGetUniformLocation(p, "uRimColor"),
          glGetUniformLocation(p, "uLightDir"),   glGetUniformLocation(p, "uLightColor"),
          glGetUniformLocation(p, "uAmbient"),    glGetUniformLocation(p, "uCamPos"),
          glGetUniformLocation(p, "uFog"),        glGetUniformLocation(p, "uDepth"),
          glGetUniformLocation(p, "uDepthColor"), glGetUniformLocation(p, "uGrade"),
          glGetUniformLocation(p, "uGradeTint")};
    spriteMatrix = sprite.Uniform("uMatrix");
    glUseProgram(sprite.id());
    // The sampler's unit is stored in the program, so setting it once is enough; the sprite passes
    // select unit 0 before drawing.
    glUniform1i(sprite.Uniform("uTex"), 0);
    textures.Init();
    sprites.Init();
    // Opens the fonts at startup so that a missing one is logged early. The result is ignored: the
    // renderer also runs without text.
    FontAtlas::Instance().Available();
    return true;
}

// The window comes first because Init makes GL calls. Returns null if either step fails, and the
// half-built renderer then cleans up through its destructor.
std::unique_ptr<GlRenderer> GlRenderer::Create(const WindowOptions& options) {
    auto window = GlWindow::Open(options);
    if (!window) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->impl_->window = std::move(window);
    if (!r->impl_->Init()) return nullptr;
    return r;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // GL objects go before the context that owns them.
    if (impl_->skyVao) glDeleteVertexArrays(1, &impl_->skyVao);
    if (impl_->skyVbo) glDeleteBuffers(1, &impl_->skyVbo);
    // Held in a local, the window outlives the reset of Impl below and closes when this body ends.
    auto window = std::move(impl_->window);
    impl_.reset();
}

GlWindow& GlRenderer::window() {
    return *impl_->window;
}
// A copy of the counts from the latest Render, which zeroes them when it starts.
RenderStats GlRenderer::stats() const {
    return impl_->stats;
}
void GlRenderer::SetStaticBatching(bool on) {
    impl_->batcher.SetEnabled(on);
}
bool GlRenderer::staticBatching() const {
    return impl_->batcher.enabled();
}

// Batches must be updated and the UI collected before the camera loop, since each camera's passes
// read both.
void GlRenderer::Render() {
    Impl& s = *impl_;
    s.stats = {};
    s.window->DrawableSize(s.width, s.height);
    glViewport(0, 0, s.width, s.height);
    // glClear obeys the scissor test and the depth mask, so leftovers of either would spoil the
    // clears below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    // Sorted as a copy, which leaves the order of Camera's own list alone.
    s.cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Stable by depth, by hand: std::stable_sort takes a buffer from the heap.
    for (size_t i = 1; i < s.cameras.size(); ++i)
        for (size_t j = i; j > 0 && s.cameras[j]->depth < s.cameras[j - 1]->depth; --j)
            std::swap(s.cameras[j], s.cameras[j - 1]);
    // With no camera nothing else would clear the window, and the UI would be drawn over old
    // contents.
    if (s.cameras.empty()) {
        glClearColor(0.05f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    s.batcher.Update(MeshRenderer::All());
    // The UI pass runs before the cameras draw: world-space canvases go with the 3D view.
    CollectUI(s.ui);
    for (size_t i = 0; i < s.cameras.size(); ++i)
        s.DrawCamera(*s.cameras[i], i == 0);
    // Drawn once, after the last camera, so it covers all views.
    s.DrawUI();
}

void GlRenderer::Impl::DrawCamera(Camera& camera, bool first) {
    const RenderEnvironment& env = RenderSettings::Active();
    Vector3 camPos = camera.transform().position();
    if (first) {
        Color bg = camera.backgroundColor;
        // The deeper the camera, the more the background takes on the fog colour of that depth.
        // Grading happens here on the CPU because a clear runs no shader.
        float t = env.DepthFactor(camPos.y);
        Color deep = env.FogColorAt(camPos.y);
        bg = env.Grade(Color::Lerp(bg, deep, t));
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // DrawSky builds its rays from the field of view, which an orthographic camera does not
        // use, and below sea level the background colour stands in for the sky.
        if (env.sky && !camera.orthographic && camPos.y >= env.seaLevel) DrawSky(camera, env);
    } else {
        // Colour is kept, so this camera draws over the earlier ones without being hidden by their
        // depth.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Points are multiplied on the right, so the view transform applies first and the projection
    // second.
    Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    DrawMeshes(viewProj, camPos, env);
    DrawWorldText(camera, viewProj, camPos, env);
}

// Used by both the sky and the meshes, so the sun's disc and the shading agree. Without a main
// light the environment's default direction applies.
Vector3 LightDirection(const RenderEnvironment& env) {
    if (Light* l = Light::Main()) return l->transform().forward().normalized();
    return env.defaultLightDirection.normalized();
}

void GlRenderer::Impl::DrawSky(const Camera& camera, const RenderEnvironment& env) {
    const Transform& t = camera.transform();
    // Half extents of the view at distance 1. A vertical field of 60 degrees gives up = 0.577, and
    // an aspect of 1.5 then gives right = 0.866.
    float up = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad), right = up * camera.aspect();
    // The light direction is the way the light travels, so the sun lies the opposite way.
    Vector3 f = t.forward(), r = t.right() * right, u = t.up() * up, sun = LightDirection(env) * -1.0f;
    glUseProgram(sky.id());
    glUniform3f(sky.Uniform("uForward"), f.x, f.y, f.z);
    glUniform3f(sky.Uniform("uRight"), r.x, r.y, r.z);
    glUniform3f(sky.Uniform("uUp"), u.x, u.y, u.z);
    glUniform3f(sky.Uniform("uZenith"), env.skyZenith.r, env.skyZenith.g, env.skyZenith.b);
    glUniform3f(sky.Uniform("uHorizon"), env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
    glUniform3f(sky.Uniform("uSun"), env.sunColor.r, env.sunColor.g, env.sunColor.b);
    glUniform3f(sky.Uniform("uTowardsSun"), sun.x, sun.y, sun.z);
    glUniform1f(sky.Uniform("uSunSize"), env.sunSize);
    glUniform4f(sky.Uniform("uGrade"), env.exposure, env.saturation, env.contrast, 0);
    glUniform3f(sky.Uniform("uGradeTint"), env.gradeTint.r, env.gradeTint.g, env.gradeTint.b);
    // The sky neither tests nor writes depth, so whatever is drawn later covers it at any
    // distance.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

// Sets the uniforms shared by the whole view, derives the clip planes, then sorts the renderers
// into opaque and blended lists and draws them in that order.
void GlRenderer::Impl::DrawMeshes(const Matrix4& vp, Vector3 camPos, const RenderEnvironment& env) {
    glUseProgram(mesh.id());
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, &vp.m[0][0]);
    Vector3 lightDir = LightDirection(env);
    // With no main light the default direction still shines, white and at full strength.
    Color lightColor = Color::white();
    if (Light* l = Light::Main()) {
        lightColor = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity};
    }
    glUniform3f(mu.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(mu.lightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(mu.ambient, env.ambientLight.r, env.ambientLight.g, env.ambientLight.b);
    glUniform3f(mu.camPos, camPos.x, camPos.y, camPos.z);
    // Density 0 switches fog off in the shader: the exponent is 0, exp gives 1, and the blend
    // factor is 1 - 1 = 0.
    glUniform4f(mu.fog, env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fog ? env.fogDensity : 0.0f);
    // A range of 0 is the shader's signal to skip the depth tint, and it avoids the division by
    // uDepth.y.
    glUniform4f(mu.depth, env.seaLevel, env.depthTint ? env.depthRange : 0.0f, env.depthTintStrength,
                env.depthDarkening);
    glUniform3f(mu.depthColor, env.depthColor.r, env.depthColor.g, env.depthColor.b);
    glUniform4f(mu.grade, env.exposure, env.saturation, env.contrast, 0);
    glUniform3f(mu.gradeTint, env.gradeTint.r, env.gradeTint.g, env.gradeTint.b);
    glUniform3f(mu.rimColor, env.rimColor.r, env.rimColor.g, env.rimColor.b);
    // Kept for DrawMesh and DrawBatch, which send it again with each draw because uMode also
    // carries the shading mode.
    modeRest = {float(Time::timeAsDouble()), env.rimStrength, env.waveHeight};

    // Rows of the view-projection give the six clip planes.
    auto row = [&](int r) { return std::array<float, 4>{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Plane planes[6];
    // A visible point has -w <= x <= w in clip space, so w + x and w - x must not be negative; the
    // same goes for y and z. That gives left, right, bottom, top, near and far in turn.
    for (int i = 0; i < 3; ++i) {
        auto& ri = i == 0 ? r0 : i == 1 ? r1 : r2;
        planes[i * 2] = {r3[0] + ri[0], r3[1] + ri[1], r3[2] + ri[2], r3[3] + ri[3]};
        planes[i * 2 + 1] = {r3[0] - ri[0], r3[1] - ri[1], r3[2] - ri[2], r3[3] - ri[3]};
    }
    // Dividing by the length of the normal turns plane values into distances that can be compared
    // with a radius: (0, 0, 2, 6) becomes (0, 0, 1, 3).
    for (Plane& p : planes) {
        float n = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        p = {p.a / n, p.b / n, p.c / n, p.d / n};
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed and the view flips z, so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        // Its triangles are already part of a merged mesh, and drawing it here too would show it
        // twice.
        if (batcher.IsBatched(*r)) continue;
        float d = Vector3::Distance(r->transform().position(), camPos);
        // Anything visibly below full opacity goes to the blended pass; the margin keeps values a
        // rounding error under 1 opaque.
        if (r->material.color.a < 0.999f)
            transparent.emplace_back(d, r);
        else
            opaque.push_back({d, r, 0});
    }
    // Slots without members are skipped but keep their index, since DrawBatch looks batches up by
    // slot.
    const std::vector<StaticBatch>& batches = batcher.batches();
    for (size_t b = 0; b < batches.size(); ++b)
        if (batches[b].members > 0)
            opaque.push_back({Vector3::Distance(batches[b].centre, camPos), nullptr, b});
    // Near to far: hidden pixels fail the depth test before they are shaded.
    std::sort(opaque.begin(), opaque.end());
    for (const OpaqueDraw& o : opaque)
        if (o.renderer)
            DrawMesh(*o.renderer, planes, true);
        else
            DrawBatch(o.batch, planes);
    if (!transparent.empty()) {
        // Far to near, stable, by hand: std::stable_sort takes a buffer from the heap.
        for (size_t i = 1; i < transparent.size(); ++i)
            for (size_t j = i; j > 0 && transparent[j].first > transparent[j - 1].first; --j)
                std::swap(transparent[j], transparent[j - 1]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces still test against opaque depth but write none, so one of them cannot
        // cut out another drawn after it.
        glDepthMask(GL_FALSE);
        for (auto& [d, r] : transparent)
            DrawMesh(*r, planes, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The sprite passes that follow rely on culling being off, as their quads may face either way.
    glDisable(GL_CULL_FACE);
}

void GlRenderer::Impl::DrawMesh(MeshRenderer& r, const Plane (&planes)[6], bool cull) {
    const GlMesh& m = meshes.Get(r.mesh);
    const Transform& t = r.transform();
    Vector3 pos = t.position(), scale = t.lossyScale();
    Quaternion rot = t.rotation();
    if (cull) {
        // The sphere's centre takes the same scale, rotation and move as the vertices, since it
        // need not lie at the mesh's origin.
        Vector3 c = pos + rot * Vector3::Scale(m.centre, scale);
        // The largest axis keeps the sphere big enough under uneven scale: radius 0.5 at scale (1,
        // 3, 2) becomes 1.5. fabs covers mirrored objects.
        float radius = m.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        // Culled only when the whole sphere is outside one plane: with radius 2, a centre at -3 is
        // dropped and one at -1 is still drawn.
        for (const Plane& p : planes)
            if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -radius) {
                ++stats.meshesCulled;
                return;
            }
    }
    Matrix4 model = Matrix4::TRS(pos, rot, scale);
    // Normals need the inverse scale to stay perpendicular to a stretched surface; at scale (2, 1,
    // 1) their x is halved before rotation. A flattened axis gives 0 instead of a division by
    // zero.
    auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1 / v : 0.0f; };
    Matrix4 n = Matrix4::TRS({}, rot, {inv(scale.x), inv(scale.y), inv(scale.z)});
    // The upper 3x3 part, column by column, as GL expects when the transpose flag is false.
    const float normal[9] = {n.m[0][0], n.m[0][1], n.m[0][2], n.m[1][0], n.m[1][1],
                             n.m[1][2], n.m[2][0], n.m[2][1], n.m[2][2]};
    glUniformMatrix4fv(mu.model, 1, GL_FALSE, &model.m[0][0]);
    glUniformMatrix3fv(mu.normal, 1, GL_FALSE, normal);
    const Color& c = r.material.color;
    glUniform4f(mu.color, c.r, c.g, c.b, c.a);
    // The enum's number goes straight into uMode.x, so its values have to match the modes tested
    // in kMeshVS.
    glUniform4f(mu.mode, float(int(r.material.shading)), modeRest.x, modeRest.y, modeRest.z);
    // A plane is seen from both sides (the sea surface from below).
    if (r.mesh == MeshKind::Plane || r.mesh == MeshKind::Quad) glDisable(GL_CULL_FACE);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    // Culling goes back on for the next mesh, which is usually a closed shape.
    if (r.mesh == MeshKind::Plane || r.mesh == MeshKind::Quad) glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    ++stats.meshesDrawn;
    stats.triangles += m.indexCount / 3;
}

// Merged meshes are in world space with their colours in the vertices.
void GlRenderer::Impl::DrawBatch(size_t slot, const Plane (&planes)[6]) {
    const StaticBatch& b = batcher.batches()[slot];
    for (const Plane& p : planes)
        if (p.a * b.centre.x + p.b * b.centre.y + p.c * b.centre.z + p.d < -b.radius) {
            // Counts every member, so the total stays comparable with batching on or off.
            stats.meshesCulled += b.members;
            return;
        }
    const GlMesh& m = batchMeshes.Get(slot, b);
    const Matrix4 identity;
    const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix4fv(mu.model, 1, GL_FALSE, &identity.m[0][0]);
    glUniformMatrix3fv(mu.normal, 1, GL_FALSE, normal);
    // White leaves the vertex colours unchanged, because the shader multiplies the two.
    glUniform4f(mu.color, 1, 1, 1, 1);
    glUniform4f(mu.mode, float(int(b.shading)), modeRest.x, modeRest.y, modeRest.z);
    if (b.twoSided) glDisable(GL_CULL_FACE);
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    if (b.twoSided) glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    ++stats.batchesDrawn;
    stats.meshesDrawn += b.members;
    stats.triangles += m.indexCount / 3;
}

// Gathers text, shadows, particles and world-space UI into one batch, then draws it with depth
// testing but no depth writes. It runs after the meshes, so they can hide it.
void GlRenderer::Impl::DrawWorldText(const Camera& camera, const Matrix4& vp, Vector3 camPos,
                                     const RenderEnvironment& env) {
    batch.Clear();
    GLuint atlas = 0;
    for (TextMesh* tm : TextMesh::All()) {
        if (tm->text.empty()) continue;
        const GlyphBlock& block = tm->Layout();
        float lineHeight = FontAtlas::Instance().Metrics(tm->fontSize, false).lineHeight;
        // The line height is 0 when the fonts are unavailable, and the text is then skipped.
        if (block.quads.empty() || lineHeight <= 0) continue;
        const Transform& t = tm->transform();
        Vector3 pos = t.position();
        const Matrix4 m = tm->DrawMatrix(&camera);
        float dist = Vector3::Distance(pos, camPos);
        // Fetched at the first text that has something to draw, then reused for the rest.
        atlas = atlas ? atlas : textures.FontAtlas();
        // An outlined text first lays its glyphs down dark, a little off each way.
        const float o = tm->outline ? float(tm->fontSize) * 0.045f : 0;
        // The first four offsets are the dark copies and the last, zero, is the text itself, so
        // plain text starts at pass 4. At font size 40 the offset is 40 * 0.045 = 1.8 layout
        // units.
        const Vector2 outline[5] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}, {0, 0}};
        for (int pass = tm->outline ? 0 : 4; pass < 5; ++pass)
            for (const GlyphQuad& q : block.quads) {
                // The sprite shader only multiplies texture by colour, so distance, depth and
                // grading effects are worked out here for each glyph.
                Color c = env.Grade(env.Shade(q.color, dist, pos.y));
                // Alpha follows the shaded text, so the outline fades along with it.
                if (pass < 4) c = Color{0.04f, 0.08f, 0.12f, c.a * 0.85f};
                Vector3 p[4];
                for (int k = 0; k < 4; ++k)
                    p[k] = m.MultiplyPoint(
                        {q.corners[k].x + outline[pass].x, q.corners[k].y + outline[pass].y, 0});
                const Color cs[4] = {c, c, c, c};
                batch.AddQuad(p, cs, atlas, q.u0, q.v0, q.u1, q.v1);
            }
    }
    AddBlobShadows(batch, textures);
    AddParticles(batch, camera, env, textures);
    BatchUI(ui, true, batch, textures);
    if (batch.vertices.empty()) return;
    textures.FontAtlas();  // glyphs added while batching reach the texture before the draw
    glUseProgram(sprite.id());
    glUniformMatrix4fv(spriteMatrix, 1, GL_FALSE, &vp.m[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Sprites overlap with soft edges; writing depth would let their transparent parts hide what
    // comes after.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stats.drawCalls += sprites.Draw(batch);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Runs once per frame on the commands that CollectUI stored, taking the screen-space ones that the
// camera passes leave out.
void GlRenderer::Impl::DrawUI() {
    batch.Clear();
    BatchUI(ui, false, batch, textures);
    textures.FontAtlas();  // glyphs added while batching reach the texture before the draw
    if (batch.vertices.empty()) return;
    Matrix4 ortho = Ortho(float(width), float(height));
    glUseProgram(sprite.id());
    glUniformMatrix4fv(spriteMatrix, 1, GL_FALSE, &ortho.m[0][0]);
    glActiveTexture(GL_TEXTURE0);
    // Ortho drops z, so what lies on top is decided by the order in the batch alone.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stats.drawCalls += sprites.Draw(batch);
    glDisable(GL_BLEND);
}

// Copies the back buffer, so it has to run after Render and before Present, since a swap leaves
// that buffer undefined. Returns false while no Render has set a size, or when the drawable is
// empty.
bool GlRenderer::ReadFrame(PixelImage& out) {
    Impl& s = *impl_;
    if (s.width <= 0 || s.height <= 0) return false;
    out.width = s.width;
    out.height = s.height;
    out.rgba.resize(size_t(s.width) * size_t(s.height) * 4);
    std::vector<uint8_t> raw(out.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const size_t rowBytes = size_t(s.width) * 4;
    // In a frame 600 high, output row 0 is copied from raw row 599.
    for (int y = 0; y < s.height; ++y)  // GL rows start at the bottom
        std::copy_n(&raw[size_t(s.height - 1 - y) * rowBytes], rowBytes, &out.rgba[size_t(y) * rowBytes]);
    // Blending also changes the alpha stored in the frame, so it is overwritten to make the image
    // opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

void GlRenderer::Present() {
    impl_->window->Swap();
}

}  // namespace sq
