#pragma once
// A UI text: font size in canvas units, colour, alignment in its rectangle, wrapping,
// truncation, best fit and a rich-text subset (see TextLayout). The font is a name the
// renderer resolves; empty means its default font.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace sq {

class Text : public Graphic, public ILayoutElement {
    SQ_COMPONENT(Text, "sq.Text")
public:
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    std::string text;
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool outline = false;  // drawn with a dark outline by renderers that can

    void SetText(std::string_view t) { text = t; }

    // The layout for the current rectangle (cached until something changes).
    const TextLayout::Result& layout();
    // The font size drawn: fontSize, or the best fit.
    int usedFontSize();

    float minWidth() override { return 0; }
    float preferredWidth() override;
    float minHeight() override { return 0; }
    float preferredHeight() override;

    void VisitFields(FieldVisitor& v) override;

private:
    TextLayout::Settings Settings(float size) const;

    // Everything the layout depends on but the text, which is compared in place (no copy
    // per frame).
    struct CacheKey {
        Vector2 size;
        int fontSize = -1, minSize = 0, maxSize = 0, style = 0, alignment = 0, generation = -1;
        float lineSpacing = 0;
        bool rich = false, wrap = false, truncate = false, bestFit = false;
        bool operator==(const CacheKey&) const = default;
    };
    CacheKey Key() const;
    CacheKey cacheKey_;
    std::string cachedText_;
    TextLayout::Result cache_;
    int cachedSize_ = 0;
};

}  // namespace sq
