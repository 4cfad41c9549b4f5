#include "shared/protocol/wire/forms.h"

#include "shared/protocol/codec_error.h"

namespace cinder::form {

int32_t ReadSlotTailCount(PacketBinary::Reader& wire) {
    constexpr int32_t kMaxSlots = 1024;
    if (!wire.HasTail(sizeof(int32_t))) return 0;
    const int32_t count = wire.ReadInt();
    return count > 0 && count <= kMaxSlots && wire.HasTail(count * sizeof(int32_t)) ? count : 0;
}

void SlotIdsTail::Read(PacketBinary::Reader& wire, std::optional<std::vector<int32_t>>& ids) {
    if (const int32_t count = ReadSlotTailCount(wire); count > 0) wire.ReadElements(ids.emplace(), count);
}

void SevenBitText::Read(PacketBinary::Reader& wire, std::string& text) {
    constexpr int kMaxCountBytes = 5;
    uint32_t size = 0;
    for (int index = 0; index < kMaxCountBytes; ++index) {
        const uint8_t byte = wire.ReadByte();
        size |= static_cast<uint32_t>(byte & ~kMore) << (index * kBits);
        if ((byte & kMore) != 0) continue;
        if (static_cast<int32_t>(size) < 0) break;
        text = wire.ReadText(size);
        return;
    }
    CodecError::ThrowInvalidData("Bad 7-bit text length");
}

}  // namespace cinder::form
