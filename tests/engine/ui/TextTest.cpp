/*
 * Checks the path from a tagged string to placed lines: parsing rich text into styled spans,
 * laying them out in a box, and the text component's font size and preferred sizes built on those
 * measures. Spans and runs are flattened to plain strings so that a case fits in a table row.
 * Expected widths rest on the built-in metrics of 0.55 of the font size per glyph and 1.2 per
 * line, except where a test installs its own measurer, which is shared state and has to be put
 * back.
 */
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace sq;
using namespace sq::test;

namespace {

// Writes each span as its text in brackets, followed by its marks, so a bold red R reads
// [R|b|255,0,0,255].
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (auto& s : spans) {
        out += "[" + s.text;
        if (s.bold) out += "|b";
        if (s.italic) out += "|i";
        // The colour is written only for spans that a colour tag touched; the added 0.5 rounds the
        // channel to the nearest whole value instead of cutting it off.
        if (s.tagged)
            out += "|" + std::to_string(int(s.color.r * 255 + 0.5f)) + "," +
                   std::to_string(int(s.color.g * 255 + 0.5f)) + "," +
                   std::to_string(int(s.color.b * 255 + 0.5f)) + "," +
                   std::to_string(int(s.color.a * 255 + 0.5f));
        out += "]";
    }
    return out;
}

// Joins runs with the same y into one line. This needs the runs in line order, exactly equal y
// values within a line, and a first run whose y is not -1, since that is what creates the first
// entry.
std::vector<std::string> Lines(const TextLayout::Result& r) {
    std::vector<std::string> out;
    float y = -1;
    for (auto& run : r.runs) {
        if (run.position.y != y) out.emplace_back();
        y = run.position.y;
        out.back() += run.text;
    }
    return out;
}

}  // namespace

TEST(RichText, ParsesBoldColourAndLeavesOtherTagsAsTyped) {
    struct Case {
        const char* text;
        // A colour without alpha digits is opaque. Unknown tags, a closing tag with no opening one
        // and a malformed colour stay in the text and do not split the span.
        const char* spans;
    };
    const Case cases[] = {
        {"plain", "[plain]"},
        {"Core: <b>1.2</b> ok", "[Core: ][1.2|b][ ok]"},
        {"<color=#ff8000>hot</color>!", "[hot|255,128,0,255][!]"},
        {"<color=#00ff0080>half</color>", "[half|0,255,0,128]"},
        {"<color=red><b>R</b></color>", "[R|b|255,0,0,255]"},
        {"<size=3>x</size> </b> <color=#zz>y", "[<size=3>x</size> </b> <color=#zz>y]"},
        {"a < b > c", "[a < b > c]"},
        {"<i>it</i>", "[it|i]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(TextLayout::ParseRichText(c.text, Color::white(), false, false, true)), c.spans);
    }
    // With the last argument false the tags are not interpreted and remain part of the text.
    EXPECT_EQ(Describe(TextLayout::ParseRichText("<b>x</b>", Color::white(), false, false, false)),
              "[<b>x</b>]");
}

TEST(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndTruncates) {
    TextLayout::Settings s;
    s.fontSize = 10;  // 5.5 per glyph, 12 per line by default
    struct Case {
        const char* name;
        const char* text;
        bool wrap, truncate;
        float height;
        // Eighteen glyphs take 99 units and nineteen 104.5, so "the quick brown fox" breaks before
        // its last word, and the space at the break is dropped. A height of 25 holds two lines of
        // 12; a height of 5 holds none, yet the first line is kept.
        std::vector<std::string> lines;
    };
    // 100 units hold 18 glyphs.
    const Case cases[] = {
        {"fits", "short line", true, true, 100, {"short line"}},
        {"wraps at the last space",
         "the quick brown fox jumps over",
         true,
         true,
         100,
         {"the quick brown", "fox jumps over"}},
        {"explicit breaks", "a\nb\nc", true, true, 100, {"a", "b", "c"}},
        {"a long word is split",
         "abcdefghijklmnopqrstuvwxyz",
         true,
         true,
         100,
         {"abcdefghijklmnopqr", "stuvwxyz"}},
        {"no wrap", "the quick brown fox jumps over", false, true, 100, {"the quick brown fox jumps over"}},
        {"truncated to what fits",
         "one two three four five six seven",
         true,
         true,
         25,
         {"one two three four", "five six seven"}},
        {"at least one line stays",
         "one two three four five six seven",
         true,
         true,
         5,
         {"one two three four"}},
        {"overflow keeps every line",
         "1 2 3 4 5 6 7 8 9 a b c d e f g h i j k",
         true,
         false,
         5,
         {"1 2 3 4 5 6 7 8 9", "a b c d e f g h i", "j k"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.wrap = c.wrap;
        s.truncate = c.truncate;
        TextLayout::Result r;
        TextLayout::Layout(c.text, s, {100, c.height}, r);
        EXPECT_EQ(Lines(r), c.lines);
        EXPECT_EQ(r.lineCount, static_cast<int>(c.lines.size()));
    }
}

TEST(TextLayoutTest, CountsGlyphsNotBytesAndUsesTheInstalledMeasurer) {
    TextLayout::Result r;
    TextLayout::Settings s;
    s.fontSize = 10;
    TextLayout::Layout("层: 2", s, {1000, 100}, r);
    // The string has four glyphs but six bytes in UTF-8, so counting bytes would give 33 instead
    // of 22.
    EXPECT_FLOAT_EQ(r.width, 4 * 5.5f);

    int generation = TextLayout::measurerGeneration();
    // Charges by the byte at the full font size, double for bold, with lines twice the font size
    // high: numbers far from the built-in ones, so a result shows which measurer was used.
    TextLayout::SetMeasurer({[](std::string_view t, float size, bool bold) {
                                 return float(t.size()) * size * (bold ? 2.0f : 1.0f);
                             },
                             [](float size) { return size * 2; }});
    EXPECT_GT(TextLayout::measurerGeneration(), generation);
    s.alignment = TextAnchor::LowerRight;
    TextLayout::Layout("ab <b>c</b>", s, {100, 100}, r);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_FLOAT_EQ(r.width, 50);               // "ab " 30 + bold "c" 20
    EXPECT_FLOAT_EQ(r.runs[0].position.x, 50);  // right aligned
    EXPECT_FLOAT_EQ(r.runs[0].position.y, 80);  // one 20-unit line at the bottom
    // An empty measurer brings the built-in metrics back. This test has no UI fixture to do it,
    // and later tests would otherwise measure with the one above.
    TextLayout::SetMeasurer({});
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth("ab", 10, false), 11);
}

struct TextComponent : UITest {};

TEST_F(TextComponent, BestFitPicksTheLargestSizeThatFitsAndPreferredSizesFollowTheText) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {0, 0}, {110, 30})->gameObject().AddComponent<Text>();
    text->text = "Enter";  // 5 glyphs
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 4;
    text->resizeTextMaxSize = 60;
    // Width allows 110 / (5 x 0.55) = 40; height 30 / 1.2 = 25.
    EXPECT_EQ(text->usedFontSize(), 25);
    text->rectTransform()->SetSizeDelta({55, 300});
    // Width is now the limit, 55 / (5 x 0.55) = 20, as the height would allow far more.
    EXPECT_EQ(text->usedFontSize(), 20);
    text->resizeTextForBestFit = false;
    text->fontSize = 10;
    EXPECT_EQ(text->usedFontSize(), 10);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 27.5f);
    text->text = "one two three four five six";  // 27 glyphs, 148.5 units, at 55 wide: three lines
    // Ten glyphs fill 55 units exactly, so "three four" still fits on one line: "one two", "three
    // four" and "five six" make 3 x 12 = 36.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 36);
}
