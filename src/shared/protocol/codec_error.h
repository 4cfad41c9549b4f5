#pragma once

#include <cstdint>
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
        NotFinite,    ///< A floating-point field is infinite or not a number: the message is dropped, and said once.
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

enum class MessageId : uint16_t;

/// Logs, once for each id in a run, that a message of it carried a number that is not finite, which a position, a
/// direction, a speed or a time cannot be: the record that held it was dropped.
void NoteNonFinite(MessageId id);

}  // namespace cinder
