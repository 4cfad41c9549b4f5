#pragma once

#include <stdexcept>
#include <string>

#include <fmt/format.h>

namespace cinder {

/// A payload cannot be decoded. The caller drops that message and goes on.
class CodecError : public std::runtime_error {
public:
    enum class Kind {
        OutOfRange,   ///< A field does not fit into the bytes left, or a size is negative.
        InvalidData,  ///< A count is refused; the text is part of the protocol.
        EndOfData,    ///< A stream-written payload ends too early.
    };

    CodecError(Kind kind, const std::string& text) : std::runtime_error(text), _kind(kind) {}

    Kind ErrorKind() const { return _kind; }

    template <class... Args>
    [[noreturn, gnu::cold]] static void ThrowInvalidData(fmt::format_string<const Args&...> format,
                                                         const Args&... args) {
        throw CodecError(Kind::InvalidData, fmt::format(format, args...));
    }

private:
    Kind _kind;
};

}  // namespace cinder
