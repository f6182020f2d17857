#pragma once
// Amounts as the player reads them: below 10 000 as plain numbers, larger ones with one
// truncated decimal and a postfix ("12.3K", "15K", "1.2M", "2B", "5T"). The decimal separator
// is always "." (the game does not follow the device's number format).
#include <string>
#include <vector>

namespace Utils::NumberFormat {

struct PostfixNumberInfo {
    std::string Symbol;
    double Value = 0.0;
};

class NumberFormatUtils {
public:
    // 9999 -> "9999", 10050 -> "10K", 10150 -> "10.1K", 999999 -> "999.9K", 5e12 -> "5T".
    static std::string GetStringFromDouble(double value);
    // An upgrade increment with one truncated decimal: 1.25 -> "1.2", 3.0 -> "3", 0.05 -> "0".
    static std::string GetAddPoints(float value);
    // The default text form of a double: shortest text that reads back to the same value,
    // "1234", "2.5", "-3", exponent form from 1E+15 on and from 1E-05 down.
    static std::string ToDefaultString(double value);

    // "K" = 1e3, "M" = 1e6, "B" = 1e9, "T" = 1e12, in that order.
    static const std::vector<PostfixNumberInfo>& PostfixNumbers();
};

}  // namespace Utils::NumberFormat
