#pragma once
// Invalid-argument failures that name the argument, thrown by framework operations that
// refuse a call ("cannot be zero" for repeat_rate, a missing callback).
#include <stdexcept>
#include <string>
#include <string_view>

namespace ZUV::Utility {

class ArgumentException : public std::invalid_argument {
public:
    // what() = message + " (Parameter '" + paramName + "')".
    ArgumentException(std::string_view message, std::string_view paramName)
        : std::invalid_argument(std::string(message) + " (Parameter '" + std::string(paramName) + "')"),
          paramName_(paramName) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// A required argument was none.
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string_view paramName)
        : ArgumentException("Value cannot be null.", paramName) {}
};

}  // namespace ZUV::Utility
