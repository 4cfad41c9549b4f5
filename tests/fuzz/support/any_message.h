#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "base/bytes.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/all.h"

namespace cinder {

/// A message the codec accepts, ready to send.
struct EncodedMessage {
    MessageId id;
    Bytes payload;
};

namespace detail {

template <class Record>
std::optional<EncodedMessage> Normalise(PayloadView payload) {
    try {
        return EncodedMessage{Record::kId, MessageCodec::Pack(MessageCodec::Unpack<Record>(payload))};
    } catch (const CodecError&) {
        return std::nullopt;
    }
}

template <class... Records>
std::optional<EncodedMessage> Decode(MessageList<Records...>, size_t kind, PayloadView payload) {
    static constexpr std::array<std::optional<EncodedMessage> (*)(PayloadView), sizeof...(Records)> kDecoders{
        Normalise<Records>...};
    return kDecoders[kind % kDecoders.size()](payload);
}

}  // namespace detail

/// The payload read as the message kind `kind` picks among all messages (wrapping round), packed again so that the
/// values are whatever the bytes give them; none when the bytes do not decode as that kind.
inline std::optional<EncodedMessage> AnyMessage(size_t kind, PayloadView payload) {
    return detail::Decode(AllMessages(), kind, payload);
}

}  // namespace cinder
