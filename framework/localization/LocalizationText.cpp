/*
 * Turns the content of a text file into key/text pairs and looks texts up by key. TryParse picks
 * the reader by format; a reader returns null when there is nothing to read and throws
 * std::runtime_error when the content is malformed, so callers must handle both outcomes. An empty
 * but well-formed JSON or XML file still counts as a result.
 */
#include "framework/localization/LocalizationText.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stdexcept>

#include "framework/core/ZUVDebug.h"
#include "framework/localization/CSVReader.h"

namespace ZUV::Localization {
namespace {

std::string Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// A missing or null member reads as an empty text, but any other type throws, so a single entry
// with "key": 5 fails the whole file.
std::string JsonText(const nlohmann::json& entry, const char* member) {
    auto it = entry.find(member);
    if (it == entry.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("member \"") + member + "\" is not a text");
    return it->get<std::string>();
}

}  // namespace

std::string LocalizationText::Get(std::string_view key, std::string_view defVal) const {
    // Scans in file order, so the first of several equal keys wins. An entry whose text is empty
    // counts as found and is returned instead of the default.
    for (const LocalTextData& d : data)
        if (d.key == key) return d.text;
    if (!defVal.empty()) return std::string(defVal);
    ZUVDebugExtensions::Error(ZUVDebug::Localization,
                              "Text with key '" + std::string(key) + "'  does not exist .");
    return std::string(empty);
}

bool LocalizationText::TryParse(std::string_view content, TextFormat format,
                                std::unique_ptr<LocalizationText>& result, std::string_view lang_key) {
    // Cleared first, so that a throw or a format without a reader leaves no earlier texts with the
    // caller.
    result.reset();
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot:
            result = ParseJson(content);
            break;
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot:
            result = ParseXml(content);
            break;
        case TextFormat::Obsolete:
            result = ParseTable(content, lang_key);
            break;
        default:
            break;
    }
    return result != nullptr;
}

std::unique_ptr<LocalizationText> LocalizationText::ParseJson(std::string_view content) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(content.begin(), content.end());
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions do not derive from std::runtime_error, so they are converted to
        // the one type the readers promise.
        throw std::runtime_error(std::string("text file is no JSON: ") + e.what());
    }
    // A bare null is no result, whereas an object without "data" gives a valid set with no texts.
    if (doc.is_null()) return nullptr;
    if (!doc.is_object()) throw std::runtime_error("text file root is no object");
    auto text = std::make_unique<LocalizationText>();
    auto data = doc.find("data");
    if (data == doc.end() || data->is_null()) return text;
    if (!data->is_array()) throw std::runtime_error("member \"data\" is not an array");
    for (const nlohmann::json& entry : *data) {
        if (entry.is_null()) {
            // A null entry keeps its place: [null, {"key": "a", "text": "b"}] gives two pairs, the
            // first with empty key and text.
            text->data.push_back({});
            continue;
        }
        if (!entry.is_object()) throw std::runtime_error("an entry of \"data\" is not an object");
        text->data.push_back({JsonText(entry, "key"), JsonText(entry, "text")});
    }
    return text;
}

std::unique_ptr<LocalizationText> LocalizationText::ParseXml(std::string_view content) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_utf8);
    // Has to come before the general check, because pugixml reports a document without a root
    // element as a failure too, and that case should answer null instead of throwing.
    if (parsed.status == pugi::status_no_document_element) return nullptr;
    if (!parsed)
        throw std::runtime_error(std::string("text file is no XML: ") + parsed.description() + " at offset " +
                                 std::to_string(parsed.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "LocalizationText")
        throw std::runtime_error(std::string("text file root is <") + root.name() +
                                 ">, not <LocalizationText>");
    auto text = std::make_unique<LocalizationText>();
    // pugixml answers a missing child with an empty node and a missing attribute with "", so a
    // root without <data> gives no pairs and no null check is needed.
    for (pugi::xml_node entry : root.child("data").children("String"))
        text->data.push_back({entry.attribute("key").value(), entry.attribute("text").value()});
    return text;
}

std::unique_ptr<LocalizationText> LocalizationText::ParseTable(std::string_view content,
                                                               std::string_view lang_key) {
    std::vector<CSVRow> rows = CSVReader::Read(content);
    // The first row decides whether the table has this language at all; a later row lacking the
    // cell throws in the loop.
    if (rows.empty() || rows.front().find(lang_key) == rows.front().end()) return nullptr;
    auto text = std::make_unique<LocalizationText>();
    for (const CSVRow& row : rows) {
        auto keyCell = row.find("Keys");
        auto textCell = row.find(lang_key);
        if (textCell == row.end())
            throw std::runtime_error("table row without the " + std::string(lang_key) + " cell");
        // A row without a "Keys" cell is kept under an empty key. Both cells lose their outer
        // blanks, so " play " is stored as "play".
        text->data.push_back(
            {keyCell == row.end() ? std::string() : Trim(keyCell->second.text), Trim(textCell->second.text)});
    }
    return text;
}

}  // namespace ZUV::Localization
