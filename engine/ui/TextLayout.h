#pragma once
// Text measuring and line layout for UI texts. The renderer installs a measurer with the real
// font's metrics; without one (headless) a glyph is 0.55 x font size wide and a line is
// 1.2 x font size high. Layout is in canvas units: runs are placed from the top-left corner of
// the text's rectangle, x to the right and y downwards (the top of the run's line box).
//
// Rich text understands <b>, <i> and <color=#RRGGBB[AA]> or <color=name>; other tags stay as
// typed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/TextAnchor.h"

namespace sq {

struct TextSpan {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    bool tagged = false;  // the colour comes from a <color> tag
};

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    Vector2 position;  // from the rectangle's top-left corner, y downwards
    float width = 0;
    bool tagged = false;  // colour from a <color> tag; otherwise the text's own colour applies
};

struct TextMeasurer {
    std::function<float(std::string_view utf8, float fontSize, bool bold)> width;
    std::function<float(float fontSize)> lineHeight;
};

class TextLayout {
public:
    struct Settings {
        float fontSize = 14;
        float lineSpacing = 1;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        bool truncate = true;  // drop lines below the rectangle (the first line always stays)
        bool bold = false;
        bool italic = false;
        bool richText = true;
        Color color;
    };
    struct Result {
        std::vector<TextRun> runs;
        int lineCount = 0;
        float width = 0;          // of the widest line
        float height = 0;         // of the kept lines
        bool brokeWords = false;  // a word longer than a line was split
    };

    // Empty functions restore the default metrics.
    static void SetMeasurer(TextMeasurer measurer);
    // Grows whenever the measurer changes, so cached layouts can tell.
    static int measurerGeneration();
    static float MeasureWidth(std::string_view utf8, float fontSize, bool bold);
    static float LineHeight(float fontSize);

    static std::vector<TextSpan> ParseRichText(std::string_view text, Color base, bool bold, bool italic,
                                               bool rich);
    static void Layout(std::string_view text, const Settings& settings, Vector2 size, Result& out);
    // The largest size in [minSize, maxSize] at which the text fits the rectangle without
    // splitting a word.
    static int BestFitSize(std::string_view text, Settings settings, Vector2 size, int minSize, int maxSize);
    // Code points in a UTF-8 text.
    static int GlyphCount(std::string_view utf8);
};

}  // namespace sq
