#include "engine/render/UIDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"

namespace sq {

namespace {

// World-space texts have no pixel size of their own: glyphs are rasterised this big.
constexpr float kWorldTextPixels = 48;

// Nine patches: the sprite's outer thirds keep their size (kSliceBorder canvas units, less on a
// small quad), so rounded corners stay round on a plate of any size.
constexpr float kSliceBorder = 14;

void AddSliced(const UIDrawCommand& c, SpriteBatch& batch, uint32_t tex, float u0, float vTop, float u1,
               float vBottom) {
    const float b = std::min({kSliceBorder, c.size.x * 0.5f, c.size.y * 0.5f});
    const float xs[4] = {0, b, c.size.x - b, c.size.x}, ys[4] = {0, b, c.size.y - b, c.size.y};
    const float us[4] = {u0, u0 + (u1 - u0) / 3, u1 - (u1 - u0) / 3, u1};
    // Texture rows run from the top: the bottom edge samples vBottom.
    const float vs[4] = {vBottom, vBottom + (vTop - vBottom) / 3, vTop - (vTop - vBottom) / 3, vTop};
    const Color cs[4] = {c.color, c.color, c.color, c.color};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A shadow's middle lies under its plate: leaving it out halves what the shadow fills.
            if (c.shadow && i == 1 && j == 1) continue;
            const Vector3 p[4] = {c.LocalToOutput({xs[i], ys[j]}), c.LocalToOutput({xs[i + 1], ys[j]}),
                                  c.LocalToOutput({xs[i + 1], ys[j + 1]}),
                                  c.LocalToOutput({xs[i], ys[j + 1]})};
            batch.AddQuad(p, cs, tex, us[i], vs[j + 1], us[i + 1], vs[j]);
        }
}

void AddImage(const UIDrawCommand& c, SpriteBatch& batch, TextureSource& textures) {
    if (c.color.a <= 0) return;  // invisible hit areas (the joystick's) cost nothing
    uint32_t tex = c.sprite.empty() ? 0 : textures.Sprite(c.sprite);
    // Draw-list UVs start at the bottom; texture rows start at the top.
    float u0 = c.uv.x, u1 = c.uv.xMax(), vTop = 1 - c.uv.yMax(), vBottom = 1 - c.uv.y;
    if (!tex) {
        // Plain: the atlas's solid block, so plain quads and text share one batch.
        tex = textures.FontAtlas();
        const FontAtlas& atlas = FontAtlas::Instance();
        u0 = u1 = atlas.solidU();
        vTop = vBottom = atlas.solidV();
    }
    bool radial = c.imageType == Image::Type::Filled && c.fillMethod != Image::FillMethod::Horizontal &&
                  c.fillMethod != Image::FillMethod::Vertical;
    if (c.imageType == Image::Type::Sliced && !c.sprite.empty() && c.size.x > 0 && c.size.y > 0) {
        AddSliced(c, batch, tex, u0, vTop, u1, vBottom);
        return;
    }
    if (!radial) {
        const Vector3 p[4] = {c.corners[0], c.corners[3], c.corners[2], c.corners[1]};
        const Color cs[4] = {c.color, c.color, c.color, c.color};
        batch.AddQuad(p, cs, tex, u0, vTop, u1, vBottom);
        return;
    }
    // The fan in the quad's own units, then placed on the quad (which may be rotated).
    static auto* local = new SpriteBatch();  // kept: a gauge filling every frame allocates nothing
    local->Clear();
    local->AddFilledRect({0, 0, c.size.x, c.size.y}, c.color, tex, FillMethod(int(c.fillMethod)),
                         c.fillOrigin, c.fillClockwise, c.fillAmount, u0, vTop, u1, vBottom);
    for (size_t i = 0; i + 2 < local->vertices.size(); i += 3) {
        SpriteVertex v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = local->vertices[i + size_t(k)];
            Vector3 p = c.LocalToOutput({v[k].x, v[k].y});
            v[k].x = p.x, v[k].y = p.y, v[k].z = p.z;
        }
        batch.AddTriangle(v[0], v[1], v[2], tex);
    }
}

void AddText(const UIDrawCommand& c, SpriteBatch& batch, TextureSource& textures) {
    if (c.runs.empty() || c.fontSize <= 0) return;
    // Pixels per canvas unit: glyphs are rasterised at the size they cover on screen.
    float ppu = c.worldSpace ? kWorldTextPixels / c.fontSize : c.pixelsPerUnit;
    if (ppu <= 0) return;
    int px = std::max(1, int(std::lround(c.fontSize * ppu)));
    float ascent = FontAtlas::Instance().Metrics(px, false).ascent / ppu;
    uint32_t atlas = textures.FontAtlas();
    for (const TextRun& run : c.runs) {
        const std::vector<GlyphQuad>& quads = PlacedRun(run.text, px, run.bold, run.italic);
        float baseline = run.position.y + ascent;  // canvas units, down from the top
        auto place = [&](Vector2 q, Vector2 offsetPx) {
            return c.TextToOutput(
                {run.position.x + (q.x + offsetPx.x) / ppu, baseline - (q.y + offsetPx.y) / ppu});
        };
        auto emit = [&](Vector2 offsetPx, Color color) {
            for (const GlyphQuad& q : quads) {
                const Vector3 p[4] = {place(q.corners[0], offsetPx), place(q.corners[1], offsetPx),
                                      place(q.corners[2], offsetPx), place(q.corners[3], offsetPx)};
                const Color cs[4] = {color, color, color, color};
                batch.AddQuad(p, cs, atlas, q.u0, q.v0, q.u1, q.v1);
            }
        };
        if (c.outline) {
            Color dark{0, 0, 0, run.color.a * 0.8f};
            for (Vector2 o : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{-1, 1}, Vector2{1, 1}})
                emit(o, dark);
        }
        emit({0, 0}, run.color);
    }
}

}  // namespace

void CollectUI(std::vector<UIDrawCommand>& list) {
    BuildUIDrawList(list);
}

void BatchUI(const std::vector<UIDrawCommand>& list, bool worldSpace, SpriteBatch& batch,
             TextureSource& textures) {
    for (const UIDrawCommand& c : list) {
        if (c.worldSpace != worldSpace) continue;
        batch.SetClip(!worldSpace && c.clipped ? std::optional<Rect>(c.clip) : std::nullopt);
        if (c.kind == UIDrawCommand::Kind::Image)
            AddImage(c, batch, textures);
        else
            AddText(c, batch, textures);
    }
    batch.SetClip(std::nullopt);
}

}  // namespace sq
