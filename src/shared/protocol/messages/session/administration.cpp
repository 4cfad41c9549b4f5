#include "shared/protocol/messages/session/administration.h"

#include <algorithm>
#include <span>

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// A list with a one-byte count, cut short by the writer and by the reader.
struct form::AntiBotOptions {
    static constexpr uint8_t kMaxOptions = 16;

    static void Write(auto& wire, const std::vector<int32_t>& options) {
        const auto count = static_cast<uint8_t>(std::min<size_t>(options.size(), kMaxOptions));
        wire(count);
        wire.WriteElements(std::span(options).first(count));
    }

    /// Every option that the count names is read, so that the fields after them are found, and the first 16 kept.
    static void Read(PacketBinary::Reader& wire, std::vector<int32_t>& options) {
        const uint8_t count = wire.ReadByte();
        wire.ReadElements(options, count);
        if (options.size() > kMaxOptions) options.resize(kMaxOptions);
    }
};

template struct Codec<AdminActionRequestMsg>;
template struct Codec<AdminActionResultMsg>;
template struct Codec<AdminSpectateRequestMsg>;
template struct Codec<AdminSpectateStateMsg>;
template struct Codec<AdminDemoRequestMsg>;
template struct Codec<AdminDemoListResponseMsg>;
template struct Codec<AdminDemoChunkRequestMsg>;
template struct Codec<AdminDemoChunkMsg>;
template struct Codec<DemoViewerAccessMsg>;
template struct Codec<AntiBotChallengeMsg>;
template struct Codec<AntiBotAnswerRequest>;
template struct Codec<AntiBotResultMsg>;
template struct Codec<AdminAntiBotCheckRequestMsg>;
template struct Codec<BaseTerrainRequestMsg>;
template struct Codec<BaseTerrainStateMsg>;

}  // namespace cinder
