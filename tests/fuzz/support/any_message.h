#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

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

template <class... Records>
std::optional<size_t> KindOf(MessageList<Records...>, MessageId id) {
    static constexpr std::array<MessageId, sizeof...(Records)> kIds{Records::kId...};
    const auto found = std::ranges::find(kIds, id);
    if (found == kIds.end()) return std::nullopt;
    return static_cast<size_t>(found - kIds.begin());
}

template <class... Records>
std::vector<MessageId> Ids(MessageList<Records...>) {
    return {Records::kId...};
}

template <class... Records>
std::vector<Bytes> EmptyRecords(MessageList<Records...>) {
    return {MessageCodec::Pack(Records{})...};
}

}  // namespace detail

/// The payload read as the message kind `kind` picks among all messages (wrapping round), packed again so that the
/// values are whatever the bytes give them; none when the bytes do not decode as that kind.
inline std::optional<EncodedMessage> AnyMessage(size_t kind, PayloadView payload) {
    return detail::Decode(AllMessages(), kind, payload);
}

/// The payload as it stands, under the id of the record that `kind` picks as `AnyMessage` does.
inline std::optional<EncodedMessage> RawMessage(size_t kind, PayloadView payload) {
    static const std::vector<MessageId> ids = detail::Ids(AllMessages());
    return EncodedMessage{ids[kind % ids.size()], Bytes(payload.begin(), payload.end())};
}

/// The kind by which `AnyMessage` picks the record sent as `id`; none when no record has that id.
inline std::optional<size_t> KindOf(MessageId id) {
    return detail::KindOf(AllMessages(), id);
}

/// Each kind's record with nothing set, packed, in the order of the kinds.
inline std::vector<Bytes> EmptyRecords() {
    return detail::EmptyRecords(AllMessages());
}

}  // namespace cinder
