// A record states its wire layout once, and both the writer and the reader follow it:
//
//     static void Layout(auto& wire, auto& self) {
//         wire(self.id, SentAs<int32_t>(self.mode), self.items);
//         wire.Trailing(self.level, 1);
//     }
//
// `wire(...)` carries each field in the way of its type, little-endian:
//
//     numbers, enumerations, Vec2   their bytes; an enumeration's value is not checked
//     bool                          one byte, true unless 0
//     string                        an int32 byte count, then UTF-8
//     vector                        an int32 count, then the elements; a negative count reads as empty
//     optional string or vector     the same, but missing is sent as -1 and a negative count reads as missing
//     record                        its own layout, inline
//     optional record               a presence flag, then the record
//
// `PacketBinary::Reader` describes the other operations of `wire`.

#pragma once

namespace cinder {

template <class Form, class Field>
struct Sent {
    Field& field;
};

/// Carries a field in another way than its type's. `Form` is a number type to convert to, a class with a `Layout` for
/// the field, or a class with a `Write` and a `Read` for it. Only the family's source file needs its definition.
template <class Form, class Field>
Sent<Form, Field> SentAs(Field& field) {
    return {field};
}

/// The forms that several families use; see wire/forms.h.
namespace form {

template <class ElementForm>
struct ListOf;
template <class ElementForm>
struct StrictListOf;
using StrictList = StrictListOf<void>;
struct UncheckedList;
struct SlotIdsTail;
struct PaintsTail;
struct TolerantText;
struct SevenBitText;

}  // namespace form
}  // namespace cinder
