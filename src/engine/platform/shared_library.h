#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace cinder {

/// A library of the system that the program opens while it runs, the first time that a feature needs it, so that a
/// start pays only for what its first frame uses. It stays open until the program ends, and what it brings with it
/// stays out of the way of the libraries opened after it.
class SharedLibrary {
public:
    /// Opens the library of the file name `soname`. When it cannot, logs why and `without`, what the game then does
    /// without it, and gives nothing.
    static std::optional<SharedLibrary> Open(std::string soname, std::string_view without);

    /// Points `function` at the library's function `name`, and says whether it has one; logs when it has not.
    template <class Function>
    bool Find(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

private:
    SharedLibrary(std::string soname, std::string_view without, void* handle)
        : _soname(std::move(soname)), _without(without), _handle(handle) {}

    void* Symbol(const char* name) const;

    std::string _soname;
    std::string _without;
    void* _handle;
};

}  // namespace cinder
