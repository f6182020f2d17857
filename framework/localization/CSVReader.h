#pragma once
// The comma-separated table of the table text format. The first line names the columns;
// each further line is a row. Cells are split by hand at commas outside double quotes; a
// cell loses its enclosing quotes and every backslash. A cell keeps its text exactly as
// written ("007" stays "007"); the numbers it reads as are offered beside it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZUV::Localization {

struct CSVCell {
    std::string text;
    std::optional<int32_t> asInt;  // when the whole text is a 32-bit integer
    std::optional<float> asFloat;  // when it is no integer but a number
};

using CSVRow = std::map<std::string, CSVCell, std::less<>>;

class CSVReader {
public:
    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    static constexpr std::string_view SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";

    static std::vector<CSVRow> Read(std::string_view data);
    // The cells of one line (commas inside double quotes do not split).
    static std::vector<std::string> SplitCells(std::string_view line);
    static std::vector<std::string_view> SplitLines(std::string_view data);
};

}  // namespace ZUV::Localization
