/*
 * Wraps a caught failure with a prefix and hands its text to the exception log. Both constructors
 * settle inner_ first, build message_ from it or from the given exception, then let Compose derive
 * the trace. Log("Vibration", ...) on a std::runtime_error("x") gives the message "Vibration
 * std::runtime_error - x".
 */
#include "framework/core/CatchedException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Log.h"

namespace ZUV::Utility {

namespace {

std::string Demangle(const std::type_info* type) {
    if (!type) return "unknown exception";
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; when it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

void RemoveAll(std::string& text, std::string_view what) {
    // Searches again from the same position, because erasing pulls the following text there. The
    // text to remove must not be empty, or the loop would not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string ExceptionTypeName(const std::exception& e) {
    // typeid of a reference to a polymorphic type gives the dynamic type, so a derived class is
    // named rather than std::exception.
    return Demangle(&typeid(e));
}

std::string ExceptionTypeName(std::exception_ptr e) {
    if (!e) return "null exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ExceptionTypeName(ex);
    } catch (...) {
        // Inside this handler the ABI call still knows the type of a thrown non-standard value,
        // such as int.
        return Demangle(abi::__cxa_current_exception_type());
    }
}

std::string ExceptionMessage(std::exception_ptr e) {
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return {};
    }
}

CatchedException::CatchedException(std::string_view prefix, const std::exception& e) {
    // Keep the failure itself when it is the one being handled; otherwise keep its message.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& handled) {
            // Equal addresses mean that e is the exception being handled, so inner_ can keep its
            // real type.
            if (&handled == &e) inner_ = current;
        } catch (...) {
        }
    }
    // Here only the text survives in inner_, while message_ still names the real type of e.
    if (!inner_) inner_ = std::make_exception_ptr(std::runtime_error(e.what()));
    message_ = std::string(prefix) + " " + ExceptionTypeName(e) + " - " + e.what();
    Compose(prefix);
}

CatchedException::CatchedException(std::string_view prefix, std::exception_ptr e) : inner_(std::move(e)) {
    message_ = std::string(prefix) + " " + ExceptionTypeName(inner_) + " - " + ExceptionMessage(inner_);
    Compose(prefix);
}

void CatchedException::Compose(std::string_view) {
    std::string trace;
    try {
        // Only a wrapped CatchedException brings a trace along; other failures leave it empty, and
        // stackTrace_ is then just the closing marker.
        if (inner_) std::rethrow_exception(inner_);
    } catch (const CatchedException& wrapped) {
        trace = wrapped.stackTrace();
    } catch (...) {
    }
    RemoveAll(trace, " (at <00000000000000000000000000000000>:0)");
    stackTrace_ = trace + "\n^^^";
}

void CatchedException::Log(std::string_view prefix, const std::exception& failure) {
    CatchedException wrapped(prefix, failure);
    sq::Debug::LogException(wrapped.message(), wrapped.stackTrace());
}

void CatchedException::Log(std::string_view prefix, std::exception_ptr failure) {
    CatchedException wrapped(prefix, std::move(failure));
    sq::Debug::LogException(wrapped.message(), wrapped.stackTrace());
}

}  // namespace ZUV::Utility
