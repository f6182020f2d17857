/*
 * Turns CSV text into rows keyed by the header's cells. Read cuts the text into lines, splits each
 * into cells, then cleans every value and notes its number if it is one. Lines are cut before
 * quotes are considered, so a row is always a single line.
 */
#include "framework/localization/CSVReader.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace ZUV::Localization {
namespace {

// Strips every quote at both ends and drops all backslashes, so a quoted a\,b becomes a,b.
std::string CleanCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"')
        cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"')
        cell.remove_suffix(1);
    std::string out;
    out.reserve(cell.size());
    for (char c : cell)
        if (c != '\\') out += c;
    return out;
}

CSVCell MakeCell(std::string text) {
    CSVCell cell;
    const char* begin = text.data();
    const char* end = begin + text.size();
    int32_t i = 0;
    if (!text.empty()) {
        auto [p, ec] = std::from_chars(begin, end, i);
        // The whole text must be consumed: 12 is an integer, 12px is no number, and 1.5 stops at
        // the dot and is tried as a float. So is 3000000000, which overflows int32_t.
        if (ec == std::errc() && p == end) {
            cell.asInt = i;
        } else {
            float f = 0;
            auto [pf, ecf] = std::from_chars(begin, end, f);
            if (ecf == std::errc() && pf == end) cell.asFloat = f;
        }
    }
    // Moved only now, since begin and end point into text.
    cell.text = std::move(text);
    return cell;
}

}  // namespace

// The views point into data, which must outlive them. Text ending in a break yields a final empty
// line, and empty text yields one empty line.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view data) {
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < data.size()) {
        char c = data[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(data.substr(start, i - start));
            // CR LF and LF CR are one break.
            if (i + 1 < data.size() && (data[i + 1] == '\r' || data[i + 1] == '\n') && data[i + 1] != c) ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    lines.push_back(data.substr(start));
    return lines;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            // The quote only switches the state and stays in the cell for CleanCell to strip. A
            // doubled quote switches twice and changes nothing.
            quoted = !quoted;
        } else if (line[i] == ',' && !quoted) {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.emplace_back(line.substr(start));
    return cells;
}

std::vector<CSVRow> CSVReader::Read(std::string_view data) {
    std::vector<CSVRow> rows;
    std::vector<std::string_view> lines = SplitLines(data);
    if (lines.size() <= 1) return rows;
    std::vector<std::string> header = SplitCells(lines[0]);
    for (size_t l = 1; l < lines.size(); ++l) {
        std::vector<std::string> cells = SplitCells(lines[l]);
        // Blank lines and rows with an empty first cell are skipped. The test sees the raw cell,
        // so one holding just a pair of quotes passes.
        if (cells.empty() || cells[0].empty()) continue;
        CSVRow row;
        // A short row simply lacks its last columns, and cells beyond the header are ignored. If a
        // header name repeats, the later column wins.
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j)
            row[header[j]] = MakeCell(CleanCell(cells[j]));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ZUV::Localization
