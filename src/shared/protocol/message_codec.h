#pragma once

#include <string>
#include <string_view>

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

namespace cinder {

/// A record that is the payload of a message. `kId` is its id; the few records that serve two ids name the main one.
template <class Record>
concept Message = requires { Record::kId; };

/// How a record's payload is read; the bytes are the same in both. A record states `kDialect` unless it is `Packet`.
enum class Dialect {
    Packet,
    /// Texts are capped, a text cut short yields the bytes that are there, and a short payload is an end of data.
    Stream,
};

/// The encoder and decoder of one record, both made from its `Layout` (see layout.h). Each family's source file
/// instantiates them, so that nobody else compiles the codec.
template <class Record>
struct Codec {
    static Payload Pack(const Record& record);
    /// Replaces the bytes of `into`, keeping its memory: for what is sent again and again.
    static void PackInto(const Record& record, Payload& into);
    static Record Unpack(PayloadView payload);
};

/// Turns records into payloads and back, on any thread. Each family's header adds its decoders by name.
/// A decoder ignores bytes after its last field, and throws `CodecError` for a payload that it cannot read.
namespace MessageCodec {

template <Message Record>
Payload Pack(const Record& record) {
    return Codec<Record>::Pack(record);
}

template <Message Record>
void PackInto(const Record& record, Payload& into) {
    Codec<Record>::PackInto(record, into);
}

template <Message Record>
Record Unpack(PayloadView payload) {
    return Codec<Record>::Unpack(payload);
}

/// Reads into `record`, whose lists keep their memory: for a message that comes many times a second. It serves only
/// records whose every field is read whatever the payload holds, so that nothing of the last one stays; their family's
/// source instantiates it.
template <Message Record>
void UnpackInto(PayloadView payload, Record& record);

/// A payload that is one text.
Payload PackInfo(std::string_view text);
std::string UnpackInfo(PayloadView payload);

}  // namespace MessageCodec
}  // namespace cinder
