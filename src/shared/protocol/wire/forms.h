// The ways of carrying a field that several families share. An `ElementForm` of void is the element's own layout.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/layout.h"
#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder::form {

/// A list whose elements have a form.
template <class ElementForm>
struct ListOf {
    static void Write(auto& wire, const auto& list) {
        wire.WriteCount(list);
        wire.template WriteElements<ElementForm>(list);
    }

    static void Read(PacketBinary::Reader& wire, auto& list) { wire.ReadElements<ElementForm>(list, wire.ReadCount()); }
};

/// A list for which a negative count is an error.
template <class ElementForm>
struct StrictListOf : ListOf<ElementForm> {
    static void Read(PacketBinary::Reader& wire, auto& list) {
        wire.ReadElements<ElementForm>(list, wire.ReadNonNegativeCount());
    }
};

/// A list whose count is not compared with the bytes left: it fails only at the element that is not there.
struct UncheckedList {
    static void Write(auto& wire, const auto& list) { wire(list); }

    template <class T>
    static void Read(PacketBinary::Reader& wire, std::vector<T>& list) {
        wire.ReadElements(list, wire.ReadInt());
    }

    template <class T>
    static void Read(PacketBinary::Reader& wire, std::optional<std::vector<T>>& list) {
        if (const int32_t count = wire.ReadInt(); count >= 0) wire.ReadElements(list.emplace(), count);
    }
};

/// Reads the count of a tail with one int32 for each slot; 0 when the tail is absent or makes no sense.
/// A count that is refused stays consumed, and what follows is read from there.
int32_t ReadSlotTailCount(PacketBinary::Reader& wire);

/// Slot ids at the end of a payload. They arrive missing when there are none or the tail is damaged.
struct SlotIdsTail {
    static void Write(auto& wire, const std::optional<std::vector<int32_t>>& ids) { wire(ids); }

    static void Read(PacketBinary::Reader& wire, std::optional<std::vector<int32_t>>& ids);
};

/// The `paintColor` of each slot of a list that was read before. It never fails, and keeps only real colours.
struct PaintsTail {
    static void Write(auto& wire, const auto& list) {
        wire.WriteCount(Slots(list));
        for (const auto& slot : Slots(list)) wire(slot.paintColor);
    }

    static void Read(PacketBinary::Reader& wire, auto& list) {
        const auto slots = Slots(list);
        const size_t count = ReadSlotTailCount(wire);
        for (size_t index = 0; index < count; ++index) {
            const int32_t id = wire.ReadInt();
            if (index < slots.size()) slots[index].paintColor = EquipmentPaint::IsColor(id) ? id : 0;
        }
    }

private:
    /// A missing list has no slots.
    static auto Slots(auto& list) {
        if constexpr (requires { list.has_value(); }) {
            return list ? std::span(*list) : decltype(std::span(*list))();
        } else {
            return std::span(list);
        }
    }
};

/// A text that is sent empty when missing, and arrives missing when it is absent or malformed.
struct TolerantText {
    static void Write(auto& wire, const std::optional<std::string>& text) {
        wire(text ? std::string_view(*text) : std::string_view());
    }

    static void Read(PacketBinary::Reader& wire, std::optional<std::string>& text) { text = wire.TryReadTailString(); }
};

/// A text whose byte count takes one to five bytes of seven bits each, the lowest first.
struct SevenBitText {
    static constexpr int kBits = 7;
    static constexpr uint8_t kMore = 1 << kBits;

    static void Write(auto& wire, const std::string& text) {
        size_t size = text.size();
        for (; size >= kMore; size >>= kBits) wire(static_cast<uint8_t>(size | kMore));
        wire(static_cast<uint8_t>(size), PacketBinary::Raw::Of(text));
    }

    static void Read(PacketBinary::Reader& wire, std::string& text);
};

}  // namespace cinder::form
