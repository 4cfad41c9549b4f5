#pragma once

#include <vector>

#include "shared/protocol/message_codec.h"

namespace cinder {

/// A valid payload with the codec of its record.
struct Sample {
    MessageId id{};
    Payload payload;
    Payload (*reencode)(PayloadView) = nullptr;
};

template <Message Record>
Payload Reencode(PayloadView payload) {
    return MessageCodec::Pack(MessageCodec::Unpack<Record>(payload));
}

template <Message Record>
Sample SampleOf(const Record& record) {
    return {Record::kId, MessageCodec::Pack(record), Reencode<Record>};
}

/// Every record once, with a distinct value in each field that its layout names.
std::vector<Sample> FilledSamples();

/// A record beside the bytes that the servers use for it.
struct LiteralSample {
    Sample sample;
    Payload expected;
};

/// At least one for each way of laying out a field.
std::vector<LiteralSample> LiteralSamples();

}  // namespace cinder
