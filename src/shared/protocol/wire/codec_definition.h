// For the families' source files alone, which instantiate `Codec` for their records.

#pragma once

#include <type_traits>

#include "shared/protocol/codec_error.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/wire/forms.h"
#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder {

template <class Record>
constexpr Dialect DialectOf() {
    if constexpr (requires { Record::kDialect; }) {
        return Record::kDialect;
    } else {
        return Dialect::Packet;
    }
}

template <class Record>
Payload Codec<Record>::Pack(const Record& record) {
    if constexpr (std::is_empty_v<Record>) {
        return {};
    } else {
        return PacketBinary::Pack(record);
    }
}

template <class Record>
void Codec<Record>::PackInto(const Record& record, Payload& into) {
    into.clear();
    if constexpr (!std::is_empty_v<Record>) PacketBinary::AppendPacked(into, record);
}

/// A record of a list that holds a number that is not finite is left out of it; one outside any list drops the
/// message.
template <class Record>
void CheckFinite(const PacketBinary::Reader& wire) {
    if constexpr (requires { Record::kId; }) {
        if (wire.SawNonFinite()) {
            NoteNonFinite(Record::kId);
            throw CodecError(CodecError::Kind::NotFinite, "A number that is not finite");
        }
        if (wire.DroppedRecords() > 0) NoteNonFinite(Record::kId);
    } else if (wire.SawNonFinite()) {
        throw CodecError(CodecError::Kind::NotFinite, "A number that is not finite");
    }
}

template <class Record>
Record Codec<Record>::Unpack(PayloadView payload) {
    Record record;
    if constexpr (!std::is_empty_v<Record>) {
        PacketBinary::Reader wire(payload, DialectOf<Record>());
        wire(record);
        CheckFinite<Record>(wire);
    }
    return record;
}

template <Message Record>
void MessageCodec::UnpackInto(PayloadView payload, Record& record) {
    PacketBinary::Reader wire(payload, DialectOf<Record>());
    wire(record);
    CheckFinite<Record>(wire);
}

}  // namespace cinder
