#include "engine/render/TextMesh.h"

#include "engine/render/Font.h"
#include "engine/ui/TextLayout.h"

#include "engine/core/EnabledList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq {

namespace {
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
    std::string key = text;
    key += '\0';
    key += std::to_string(fontSize) + ' ' + std::to_string(int(anchor)) + ' ' + std::to_string(bold) +
           std::to_string(italic) + ' ' + std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
           std::to_string(color.b) + ',' + std::to_string(color.a);
    uint64_t generation = FontAtlas::Instance().generation();
    if (key == layoutKey_ && generation == layoutGeneration_) return layout_;
    GlyphStyle style;
    style.fontSize = fontSize;
    style.alignment = anchor;
    style.wrap = false;
    std::vector<GlyphSpan> spans;
    for (TextSpan& sp : TextLayout::ParseRichText(text, color, bold, italic, true))
        spans.push_back({std::move(sp.text), sp.color, sp.bold, sp.italic});
    layout_ = LayoutGlyphs(spans, style, {});
    layoutKey_ = std::move(key);
    layoutGeneration_ = FontAtlas::Instance().generation();
    return layout_;
}

}  // namespace sq
