#pragma once

#include <stdexcept>

namespace platform {

// Raised wherever a missing object would be used; the application's handler
// of unhandled exceptions reports it and the program goes on.
class NilObjectException : public std::runtime_error {
public:
    explicit NilObjectException(const char* what = "nil object") : std::runtime_error(what) {}
};

// Dereferences p, or raises NilObjectException when it is null.
template <typename Pointer>
auto& Deref(const Pointer& p, const char* what = "nil object")
{
    if (!p)
        throw NilObjectException(what);
    return *p;
}

} // namespace platform
