#pragma once
// The wrapper through which every caught failure of the framework is reported: a prefix that
// names the place, the failure's type name and its message. Log() writes it to the engine's
// exception log.
//   catch (...) { CatchedException::Log("NextFrameCall", std::current_exception()); }
#include <exception>
#include <string>
#include <string_view>

namespace ZUV::Utility {

class CatchedException : public std::exception {
public:
    // message = prefix + " " + type name of e + " - " + message of e.
    CatchedException(std::string_view prefix, const std::exception& e);
    CatchedException(std::string_view prefix, std::exception_ptr e);

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }
    // The failure's own trace without the engine's empty location markers, then "\n^^^".
    const std::string& stackTrace() const { return stackTrace_; }
    // The wrapped failure.
    std::exception_ptr e() const { return inner_; }

    // Writes a CatchedException(prefix, failure) to the exception log.
    static void Log(std::string_view prefix, const std::exception& failure);
    static void Log(std::string_view prefix, std::exception_ptr failure);

private:
    void Compose(std::string_view prefix);

    std::exception_ptr inner_;
    std::string message_;
    std::string stackTrace_;
};

// The readable (demangled) type name of a failure: "std::runtime_error".
std::string ExceptionTypeName(const std::exception& e);
std::string ExceptionTypeName(std::exception_ptr e);
// The message of a failure: what() of a standard exception, else empty.
std::string ExceptionMessage(std::exception_ptr e);

}  // namespace ZUV::Utility
