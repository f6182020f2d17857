/*
 * Feeds a text component's settings into TextLayout and keeps the latest result for drawing.
 * layout() lays out again only when its key (rectangle, font settings, measurer generation) or the
 * string differs from the stored ones. The preferred sizes bypass that cache: they run a fresh
 * layout on each call, at fontSize even under best fit.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sq {

namespace {
Vector2 RectSizeOf(const Text& t) {
    RectTransform* rt = t.rectTransform();
    return rt ? rt->size() : Vector2{};
}
}  // namespace

TextLayout::Settings Text::Settings(float size) const {
    TextLayout::Settings s;
    s.fontSize = size;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    s.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    s.richText = supportRichText;
    s.color = color;
    return s;
}

// The colour is not in the key: cached untagged runs can hold an older one, and BuildUIDrawList
// paints those with the current colour.
Text::CacheKey Text::Key() const {
    CacheKey k;
    k.size = RectSizeOf(*this);
    k.fontSize = fontSize;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    k.style = static_cast<int>(fontStyle);
    k.alignment = static_cast<int>(alignment);
    // A new measurer changes widths with no field touched. Generations start at 0, so the default
    // key's -1 makes the first layout() call miss.
    k.generation = TextLayout::measurerGeneration();
    k.lineSpacing = lineSpacing;
    k.rich = supportRichText;
    k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    k.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    k.bestFit = resizeTextForBestFit;
    return k;
}

const TextLayout::Result& Text::layout() {
    CacheKey k = Key();
    if (k == cacheKey_ && text == cachedText_) return cache_;
    cachedSize_ = resizeTextForBestFit ? TextLayout::BestFitSize(text, Settings(0), k.size, resizeTextMinSize,
                                                                 resizeTextMaxSize)
                                       : fontSize;
    TextLayout::Layout(text, Settings(static_cast<float>(cachedSize_)), k.size, cache_);
    cacheKey_ = k;
    cachedText_.assign(text);
    return cache_;
}

int Text::usedFontSize() {
    // cachedSize_ is written only by layout(), so it is brought up to date first.
    layout();
    return cachedSize_;
}

float Text::preferredWidth() {
    TextLayout::Settings s = Settings(static_cast<float>(fontSize));
    s.wrap = false;
    s.truncate = false;
    TextLayout::Result r;
    TextLayout::Layout(text, s, {0, 0}, r);
    return r.width;
}

float Text::preferredHeight() {
    TextLayout::Settings s = Settings(static_cast<float>(fontSize));
    s.truncate = false;
    TextLayout::Result r;
    // With wrapping on, the height depends on the rectangle's current width. The 0 height only
    // shifts run positions, which are dropped here.
    TextLayout::Layout(text, s, {RectSizeOf(*this).x, 0}, r);
    return r.height;
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("lineSpacing", lineSpacing);
    v("richText", supportRichText);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("bestFit", resizeTextForBestFit);
    v("minSize", resizeTextMinSize);
    v("maxSize", resizeTextMaxSize);
    v("outline", outline);
}

}  // namespace sq
