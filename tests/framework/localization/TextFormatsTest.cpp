/*
 * Feeds small texts to the XML, JSON and table readers behind LocalizationText::TryParse and
 * checks its three outcomes: true with texts, false without any, or an exception for malformed
 * content. The Parse helper covers the first two, and the tests for exceptions call TryParse
 * themselves. The last test goes one level down, to the CSV reader that yields a table's cells.
 */
#include <stdexcept>

#include "LocalizationTest.h"
#include "framework/localization/CSVReader.h"
#include "framework/localization/LocalizationText.h"

using namespace ZUV;
using namespace ZUV::test;
using Localization::CSVReader;
using Localization::LocalizationText;
using Localization::TextFormat;
using Entries = std::vector<Localization::LocalTextData>;

struct TextFormatsTest : LocalizationTest {
    // The language name picks the column of a table; the XML and JSON calls leave it empty.
    static std::unique_ptr<LocalizationText> Parse(std::string_view content, TextFormat f,
                                                   std::string_view lang = {}) {
        std::unique_ptr<LocalizationText> out;
        bool ok = LocalizationText::TryParse(content, f, out, lang);
        // The result and the pointer must agree in every call, so the tests need to look at the
        // pointer alone.
        EXPECT_EQ(ok, out != nullptr);
        return out;
    }
};

TEST_F(TextFormatsTest, LookupTakesTheFirstEntryAndAnswersTheDefaultOrMarksTheMissingKey) {
    LocalizationText t;
    t.data = {{"a", "first"}, {"a", "second"}, {"B", "upper"}};
    EXPECT_EQ(t.Get("a"), "first");
    // A default given by the caller is returned silently, which the count of 0 errors below
    // confirms. Without one, the same miss gives "####" and an error in the log.
    EXPECT_EQ(t.Get("A", "fallback"), "fallback");
    EXPECT_EQ(Count(sq::LogType::Error, "does not exist"), 0u);
    EXPECT_EQ(t.Get("b"), "####");  // keys are case-sensitive
    EXPECT_EQ(Count(sq::LogType::Error, "Text with key 'b'  does not exist ."), 1u);
}

TEST_F(TextFormatsTest, XmlAndJsonReadEntriesInFileOrder) {
    auto xml = Parse(R"(<?xml version="1.0"?><LocalizationText><data>
        <String key="k1" text="One &amp; only"/><String key="k2" text=" m"/></data></LocalizationText>)",
                     TextFormat::XmlSingleRoot);
    ASSERT_TRUE(xml);
    // Entities are decoded, and the space at the start of " m" is kept: XML texts are not trimmed,
    // unlike the table cells further down.
    EXPECT_EQ(xml->data, (Entries{{"k1", "One & only"}, {"k2", " m"}}));
    auto json = Parse(R"({"data":[{"key":"k1","text":"Один"},{"key":"k2","text":"Два"}]})",
                      TextFormat::JsonSeveralRoot);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->data, (Entries{{"k1", "Один"}, {"k2", "Два"}}));
}

// A file whose root reads as nothing is no text at all: it must not replace good texts.
TEST_F(TextFormatsTest, ContentWhoseRootReadsAsNothingIsAFailedRead) {
    EXPECT_FALSE(Parse("", TextFormat::XmlSingleRoot));
    EXPECT_FALSE(Parse("<?xml version=\"1.0\"?>\n<!-- nothing -->", TextFormat::XmlSeveralRoot));
    EXPECT_FALSE(Parse("null", TextFormat::JsonSingleRoot));
    // With no format chosen, even a well-formed root counts as a failed read, not as an exception.
    EXPECT_FALSE(Parse("<LocalizationText/>", TextFormat::none));
}

TEST_F(TextFormatsTest, MalformedContentThrowsToTheCaller) {
    std::unique_ptr<LocalizationText> out;
    // In order: tags left open, a root of another name, data that is not a list, and a list cut
    // short.
    for (auto [content, format] : {std::pair{"<LocalizationText><data>", TextFormat::XmlSingleRoot},
                                   std::pair{"<Other/>", TextFormat::XmlSingleRoot},
                                   std::pair{"{\"data\": 5}", TextFormat::JsonSingleRoot},
                                   std::pair{"{\"data\": [", TextFormat::JsonSingleRoot}})
        EXPECT_THROW(LocalizationText::TryParse(content, format, out), std::runtime_error) << content;
}

TEST_F(TextFormatsTest, ATableIsReadForEachOfItsLanguagesAndFailsForOthers) {
    // The rows end in \r\n, \n, \r and \n\r in turn, and all four must split them without adding
    // rows. The row with an empty key is dropped, " Play " loses its outer spaces, and a comma
    // inside quotes does not start a new cell.
    const char* table =
        "Keys,English,Russian\r\n"
        "play, Play ,Играть\n"
        ",skipped,пропуск\r"
        "hint,\"Swim, then mine\",\"Плыви, потом копай\"\n\r"
        "code,007,1.50\n";
    auto ru = Parse(table, TextFormat::Obsolete, "Russian");
    ASSERT_TRUE(ru);
    EXPECT_EQ(ru->data, (Entries{{"play", "Играть"}, {"hint", "Плыви, потом копай"}, {"code", "1.50"}}));
    auto en = Parse(table, TextFormat::Obsolete, "English");
    ASSERT_TRUE(en);
    EXPECT_EQ(en->data, (Entries{{"play", "Play"}, {"hint", "Swim, then mine"}, {"code", "007"}}));
    EXPECT_FALSE(Parse(table, TextFormat::Obsolete, "German"));
    EXPECT_FALSE(Parse("Keys,English", TextFormat::Obsolete, "English"));  // a header only
    std::unique_ptr<LocalizationText> out;
    // The row "short,x" has two cells, but Russian is the third column. The good row before it
    // does not save the read.
    EXPECT_THROW(LocalizationText::TryParse("Keys,English,Russian\na,b,c\nshort,x\n", TextFormat::Obsolete,
                                            out, "Russian"),
                 std::runtime_error);
}

TEST_F(TextFormatsTest, TableCellsKeepTheirTextAndOfferTheNumbersBeside) {
    auto rows = CSVReader::Read("Keys,Value\nzero,007\nhalf,1.50\nword,\"quo\\ted\"\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["Value"].text, "007");
    // The number is only an addition beside the text: "007" also reads as 7, but a text shown to
    // the player keeps its zeros.
    EXPECT_EQ(rows[0]["Value"].asInt, 7);
    EXPECT_EQ(rows[1]["Value"].text, "1.50");
    EXPECT_FLOAT_EQ(*rows[1]["Value"].asFloat, 1.5f);
    // 1.50 has a float value but no integer one; it is not rounded to fit.
    EXPECT_FALSE(rows[1]["Value"].asInt);
    EXPECT_EQ(rows[2]["Value"].text, "quoted");  // quotes at the ends and every backslash go
    // Splitting leaves the quotes on the cell; Read removes them afterwards.
    EXPECT_EQ(CSVReader::SplitCells("a,\"b,c\",d"), (std::vector<std::string>{"a", "\"b,c\"", "d"}));
}
