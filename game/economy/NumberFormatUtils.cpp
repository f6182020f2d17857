/*
 * Builds number texts for the player without using the device's locale for the decimal point.
 * GetStringFromDouble picks a postfix for large amounts and leaves the others to ToDefaultString,
 * which rebuilds the number from its shortest digits and exponent. GetAddPoints instead cuts the
 * text of a float after one decimal. Cutting rather than rounding means a shortened positive
 * amount is not shown as more than it is.
 */
#include "game/economy/NumberFormatUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Utils::NumberFormat {

namespace {

// Higher than the first postfix value, so 1000 to 9999 stay written out.
constexpr double kPlainLimit = 10000.0;

std::string WholeText(double whole) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

}  // namespace

const std::vector<PostfixNumberInfo>& NumberFormatUtils::PostfixNumbers() {
    static const std::vector<PostfixNumberInfo> list = {
        {"K", 1e3},
        {"M", 1e6},
        {"B", 1e9},
        {"T", 1e12},
    };
    return list;
}

std::string NumberFormatUtils::GetStringFromDouble(double value) {
    const PostfixNumberInfo* postfix = nullptr;
    if (value >= kPlainLimit && std::isfinite(value)) {
        // The list ascends, so the last entry that fits wins: 2 500 000 passes K and M and ends
        // with M.
        for (const PostfixNumberInfo& info : PostfixNumbers())
            if (info.Value <= value) postfix = &info;
    }
    // Negative amounts end up here too, however large: -20000 stays "-20000".
    if (!postfix) return ToDefaultString(value);
    // floor(v * 10) / 10 with v = value / Value, but divided once by Value / 10 (a power of
    // ten, exact) so that 10 300 gives 103 tenths and not 102.999...
    const double tenths = std::floor(value / (postfix->Value / 10.0));
    // 12 345 gives 123 tenths, so whole is 12 and digit is 3: "12.3K". For 15 000 the digit is 0
    // and is left out: "15K".
    const double whole = std::floor(tenths / 10.0);
    const int digit = static_cast<int>(tenths - whole * 10.0);
    std::string text = WholeText(whole);
    if (digit > 0) text.append(1, '.').append(1, static_cast<char>('0' + digit));
    return text.append(postfix->Symbol);
}

std::string NumberFormatUtils::GetAddPoints(float value) {
    // The shortest decimal text of the float, so that 2.3f (2.2999999...) keeps its 3.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc{}) return "0";
    std::string_view text(buf, static_cast<size_t>(end - buf));
    const size_t dot = text.find('.');
    std::string whole(text.substr(0, dot));
    // A small negative such as -0.05 would otherwise read "-0".
    if (whole == "-0") whole = "0";
    if (dot == std::string_view::npos || dot + 1 >= text.size() || text[dot + 1] == '0') return whole;
    // Built from the uncut text and not from whole, so -0.5 keeps its sign.
    return std::string(text.substr(0, dot)) + "." + text[dot + 1];
}

std::string NumberFormatUtils::ToDefaultString(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";  // -0 too

    // Shortest round-trip digits and the decimal exponent: "d.ddde+XX".
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc{}) return "0";
    std::string_view sci(buf, static_cast<size_t>(end - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    // 1234 arrives as "1.234e+03", which leaves digits "1234" and exponent 3.
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out.append(1, '.').append(digits, 1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    // 0.00025 has digits "25" and exponent -4, so three zeros go between the point and the digits.
    if (exponent < 0) return out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    // Restores zeros that the shortest form dropped: 1200 has digits "12" and needs four places,
    // so two zeros follow.
    if (digits.size() <= intDigits) return out.append(digits).append(intDigits - digits.size(), '0');
    return out.append(digits, 0, intDigits).append(1, '.').append(digits, intDigits);
}

}  // namespace Utils::NumberFormat
