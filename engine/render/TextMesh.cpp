/*
 * Lays out rich text into glyph quads, caches the result, and computes the matrix that places
 * those quads in the world. Layout compares the current fields with the inputs of the last run, so
 * fields can be changed freely without a notification. DrawMatrix uses the same layout to measure
 * the text when it has to be kept in view. Enabled instances are listed in a shared list that All
 * returns.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/TextLayout.h"

#include "engine/core/Camera.h"
#include "engine/core/EnabledList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq {

namespace {
// Indexed by the numeric value of TextAnchor, so the order here must match the enum.
const char* const kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

void TextMesh::VisitFields(FieldVisitor& v) {
    v("text", text);
    v("color", color);
    v("characterSize", characterSize);
    v("fontSize", fontSize);
    v("bold", bold);
    v("italic", italic);
    v("outline", outline);
    // The anchor goes through the visitor as a name. When reading, the name is looked up again,
    // and an unknown one is logged and leaves the anchor as it was.
    std::string a = kAnchors[int(anchor)];
    v("anchor", a);
    if (!v.IsReading()) return;
    for (int i = 0; i < 9; ++i)
        if (a == kAnchors[i]) return void(anchor = TextAnchor(i));
    Debug::LogError("TextMesh: unknown anchor \"" + a + "\" on " + gameObject().name() +
                    "; use UpperLeft .. LowerRight (e.g. MiddleCenter)");
}

void TextMesh::OnEnable() {
    EnabledList<TextMesh>::Add(this);
}
void TextMesh::OnDisable() {
    EnabledList<TextMesh>::Remove(this);
}
const std::vector<TextMesh*>& TextMesh::All() {
    return EnabledList<TextMesh>::Items();
}

const GlyphBlock& TextMesh::Layout() {
    uint64_t generation = FontAtlas::Instance().generation();
    // The remembered font size starts at -1, so the first call with an ordinary size does a
    // layout. characterSize and outline are not compared because the layout does not use them.
    const LayoutInputs& l = laidOut_;
    if (l.text == text && l.color == color && l.fontSize == fontSize && l.bold == bold &&
        l.italic == italic && l.anchor == anchor && l.generation == generation)
        return layout_;
    GlyphStyle style;
    style.fontSize = fontSize;
    style.alignment = anchor;
    style.wrap = false;
    std::vector<GlyphSpan> spans;
    // The component's colour, bold and italic go in as the base style for the tags to work on.
    for (TextSpan& sp : TextLayout::ParseRichText(text, color, bold, italic, true))
        spans.push_back({std::move(sp.text), sp.color, sp.bold, sp.italic});
    layout_ = LayoutGlyphs(spans, style, {});
    laidOut_ = {text, color, fontSize, bold, italic, anchor, 0};
    laidOut_.generation = FontAtlas::Instance().generation();  // placing may have restarted it
    return layout_;
}

Matrix4 TextMesh::DrawMatrix(const Camera* camera) {
    // Converts glyph units to world units: characterSize 1 with a line height of 80 gives 0.0125.
    // A line height of zero gives scale 0 instead of a division by zero.
    const float lineHeight = FontAtlas::Instance().Metrics(fontSize, false).lineHeight;
    const Transform& t = transform();
    const float unit = lineHeight > 0 ? characterSize / lineHeight : 0;
    Matrix4 m = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale() * unit);
    // Without a camera there is no view to stay in, so the lookup is skipped.
    auto* keep = camera ? gameObject().GetComponent<KeepOnScreen>() : nullptr;
    const GlyphBlock& block = Layout();
    if (!keep || !keep->enabled() || block.quads.empty()) return m;
    // Starting with the limits inverted lets the first corner set both of them. The empty case has
    // already returned, so the box is real.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const GlyphQuad& q : block.quads)
        for (const Vector2& c : q.corners)
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)}, hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    // The text is flat at local z = 0, so four transformed corners bound it in the world.
    const Vector3 outline[4] = {m.MultiplyPoint({lo.x, lo.y, 0}), m.MultiplyPoint({hi.x, lo.y, 0}),
                                m.MultiplyPoint({hi.x, hi.y, 0}), m.MultiplyPoint({lo.x, hi.y, 0})};
    const Vector3 shift = OnScreenShift(*camera, outline, 4, keep->margin);
    // The shift changes the position alone; rotation and scale stay as they were.
    return shift == Vector3{} ? m : Matrix4::TRS(t.position() + shift, t.rotation(), t.lossyScale() * unit);
}

}  // namespace sq
