/*
 * Converts a dungeon floor between its binary form and the structs of the header. The reader walks
 * the bytes once, front to back: magic and version, source hash, string table, then the rooms,
 * whose texts are indices into that table. The writer builds the rooms first, because the table is
 * complete only once they are written. Records carry no length and no field tags, so both sides
 * must handle the same fields in the same order and width, and a change to one needs the same
 * change in the other. Bad input throws DataError inside, which Read turns into a failed result.
 */
#include "shared/dungeons/room_file.h"

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include <fmt/format.h>

#include "base/text.h"

namespace cinder::DungeonRoomData {
namespace {

/// Why a file is refused.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fewest bytes that one element of each list can take, so that a count is checked against the bytes left before
// anything is allocated for it.
constexpr size_t kMinString = 1;
// A name index and a node count, 4 bytes each.
constexpr size_t kMinRoom = 8;
// 22 bytes from the parent to the tag, 40 for position, rotation and scale (12 + 16 + 12), and 8
// for the two counts. A field added to a node raises this sum.
constexpr size_t kMinNode = 70;
// The type byte and the enabled byte that start a component. Its own fields come on top, but a
// lower bound is enough here.
constexpr size_t kMinComp = 2;
// The 4-byte count of the path and the operation byte.
constexpr size_t kMinOverride = 5;
// The kind byte alone, as in a reference to nothing.
constexpr size_t kMinRef = 1;

// A cursor over borrowed bytes, which must outlive it. The position moves only after Require has
// passed, so `_next` never goes beyond `_end`. One Reader serves one file, since the string table
// is gathered in it and not cleared.
class Reader {
public:
    explicit Reader(ByteView bytes) : _next(bytes.data()), _end(bytes.data() + bytes.size()) {}

    Floor ReadFloor() {
        Floor floor;
        if (ReadInt() != kMagic) throw DataError("не файл комнат данжа");
        if (const int32_t version = ReadInt(); version != kVersion) {
            throw DataError(fmt::format("версия {0}, ожидается {1}", version, kVersion));
        }
        floor.sourceHash = ReadString();
        const int32_t stringCount = ReadInt();
        // Fitting refuses a negative count as well; this check comes first to give strings their
        // own message.
        if (stringCount < 0) throw DataError(fmt::format("отрицательное число строк: {}", stringCount));
        _strings.reserve(Fitting(stringCount, kMinString));
        // The table must be whole before the first room is read, because ReadStr checks each index
        // against its size.
        for (int32_t index = 0; index < stringCount; ++index) _strings.push_back(ReadString());
        const int32_t roomCount = ReadInt();
        // Nothing is reserved for a map, so the count is not checked up front. A negative one
        // gives no rooms, and one that is too large fails at the latest when fewer than 8 bytes
        // are left.
        for (int32_t index = 0; index < roomCount; ++index) {
            Require(kMinRoom);
            std::string name = ReadStr();
            // The right side of the assignment is evaluated first, so the room is read before its
            // key is inserted. A repeated name replaces the earlier room.
            floor.rooms[std::move(name)] = ReadRoom();
        }
        return floor;
    }

private:
    [[noreturn]] static void ThrowEnd() { throw DataError("файл кончается раньше времени"); }

    void Require(size_t size) const {
        // Comparing with the bytes left, instead of adding the size to the pointer, avoids forming
        // an address beyond the buffer.
        if (size > static_cast<size_t>(_end - _next)) ThrowEnd();
    }

    /// A count that may not be negative, which cannot promise more elements than the bytes left hold.
    size_t Fitting(int32_t count, size_t minSize) const {
        if (count < 0) throw DataError(fmt::format("отрицательное число элементов: {}", count));
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 150
        // bytes left and 70 a node, 2 nodes pass and 3 are refused.
        if (static_cast<size_t>(count) > static_cast<size_t>(_end - _next) / minSize) ThrowEnd();
        return static_cast<size_t>(count);
    }

    /// A count for which 0 or less means none, checked in the same way.
    size_t FittingOrNone(int32_t count, size_t minSize) const { return count <= 0 ? 0 : Fitting(count, minSize); }

    template <class T>
    T Load() {
        Require(sizeof(T));
        T value;
        // Values lie at any offset, so they are copied out and not read through a cast pointer.
        // The bytes keep the machine's own order, which matches the format on a little-endian
        // machine.
        std::memcpy(&value, _next, sizeof value);
        _next += sizeof value;
        return value;
    }

    uint8_t ReadByte() { return Load<uint8_t>(); }
    // Any byte but 0 counts as true, while the writer puts only 0 or 1.
    bool ReadBool() { return ReadByte() != 0; }
    int32_t ReadInt() { return Load<int32_t>(); }
    uint32_t ReadUInt() { return Load<uint32_t>(); }
    float ReadFloat() { return Load<float>(); }

    /// A byte count of seven bits a byte, the lowest first, in at most five bytes; then the UTF-8 bytes.
    std::string ReadString() {
        uint32_t size = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) throw DataError("неверная длина строки");
            const uint8_t byte = ReadByte();
            // At shift 28 only four of the 32 bits are left to fill, so the fifth byte may not
            // exceed 0x0F.
            if (shift == 28 && byte > 0x0F) throw DataError("неверная длина строки");
            // The bytes 0xAC 0x02 give 0x2C = 44 at shift 0 and 2 << 7 = 256 at shift 7, so 300;
            // the clear high bit of 0x02 ends the number.
            size |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) break;
        }
        // A length has to fit a non-negative int32: a fifth byte of 0x08 would set bit 31 and is
        // refused.
        if (static_cast<int32_t>(size) < 0) throw DataError("неверная длина строки");
        Require(size);
        const std::string_view chars(reinterpret_cast<const char*>(_next), size);
        _next += size;
        // Invalid UTF-8 does not refuse the file; the text is repaired and may then differ from
        // the bytes read.
        return IsValidUtf8(chars) ? std::string(chars) : RepairUtf8(chars);
    }

    /// An index into the string table.
    const std::string& ReadStr() {
        const int32_t index = ReadInt();
        if (index < 0 || static_cast<size_t>(index) >= _strings.size()) {
            throw DataError(fmt::format("строка {} вне таблицы из {}", index, _strings.size()));
        }
        // The reference stays valid while rooms are read, because the table no longer grows by
        // then.
        return _strings[static_cast<size_t>(index)];
    }

    Vec2 ReadV2() {
        const float x = ReadFloat();
        // Braced initializers are evaluated left to right, so y is read after x; ReadV3 relies on
        // this too.
        return {x, ReadFloat()};
    }

    Vec3 ReadV3() {
        const float x = ReadFloat();
        const float y = ReadFloat();
        return {x, y, ReadFloat()};
    }

    Quat ReadQ() {
        Quat q;
        q.x = ReadFloat();
        q.y = ReadFloat();
        q.z = ReadFloat();
        q.w = ReadFloat();
        return q;
    }

    Color ReadColor() {
        Color color;
        color.r = ReadFloat();
        color.g = ReadFloat();
        color.b = ReadFloat();
        color.a = ReadFloat();
        return color;
    }

    std::vector<int32_t> ReadPath() {
        // The count is checked at 4 bytes an index before the vector takes any memory.
        std::vector<int32_t> path(Fitting(ReadInt(), sizeof(int32_t)));
        for (int32_t& index : path) index = ReadInt();
        return path;
    }

    Ref ReadRef() {
        Ref ref;
        // Only the two kinds with a payload read on. Any other byte is kept as it is and ends the
        // reference, so an unknown kind does not refuse the file, unlike an unknown component
        // type.
        ref.kind = ReadByte();
        if (ref.kind == static_cast<uint8_t>(RefKind::Asset)) {
            ref.asset = ReadInt();
        } else if (ref.kind == static_cast<uint8_t>(RefKind::Node)) {
            ref.node = ReadInt();
            ref.path = ReadPath();
            ref.comp = ReadInt();
        }
        return ref;
    }

    std::vector<Ref> ReadRefs(int32_t count) {
        std::vector<Ref> refs;
        refs.reserve(Fitting(count, kMinRef));
        for (int32_t index = 0; index < count; ++index) refs.push_back(ReadRef());
        return refs;
    }

    // The collider cases call this before they read their own fields. It must stay in step with
    // ColliderBlock, field for field.
    void ReadColliderBlock(Comp& comp) {
        comp.isTrigger = ReadBool();
        comp.usedByEffector = ReadBool();
        comp.compositeOperation = ReadInt();
        comp.offset = ReadV2();
        comp.physicsMaterial = ReadRef();
        comp.density = ReadFloat();
        comp.includeLayers = ReadInt();
        comp.excludeLayers = ReadInt();
        comp.layerOverridePriority = ReadInt();
        comp.forceSendLayers = ReadInt();
        comp.forceReceiveLayers = ReadInt();
        comp.contactCaptureLayers = ReadInt();
        comp.callbackLayers = ReadInt();
    }

    Comp ReadComp() {
        Comp comp;
        // The raw byte is kept beside the enum for the message of the default case.
        const uint8_t type = ReadByte();
        comp.type = static_cast<CompType>(type);
        comp.enabled = ReadBool();
        // The order of the reads within a case is the order of the bytes, so a line may move only
        // together with its counterpart in WriteComp.
        switch (comp.type) {
            case CompType::SpriteRenderer:
                comp.sprite = ReadRef();
                comp.color = ReadColor();
                comp.flipX = ReadBool();
                comp.flipY = ReadBool();
                comp.drawMode = ReadInt();
                comp.size = ReadV2();
                comp.tileMode = ReadInt();
                comp.adaptiveModeThreshold = ReadFloat();
                comp.maskInteraction = ReadInt();
                comp.spriteSortPoint = ReadInt();
                comp.sortingLayerID = ReadInt();
                comp.sortingOrder = ReadInt();
                comp.materials = ReadRefs(ReadInt());
                comp.shadowCastingMode = ReadInt();
                comp.receiveShadows = ReadBool();
                comp.lightProbeUsage = ReadInt();
                comp.reflectionProbeUsage = ReadInt();
                comp.rendererPriority = ReadInt();
                comp.renderingLayerMask = ReadUInt();
                comp.allowOcclusionWhenDynamic = ReadBool();
                break;
            case CompType::BoxCollider:
                ReadColliderBlock(comp);
                comp.boxSize = ReadV2();
                comp.edgeRadius = ReadFloat();
                comp.autoTiling = ReadBool();
                break;
            case CompType::EdgeCollider: {
                ReadColliderBlock(comp);
                comp.edgeRadius = ReadFloat();
                comp.points.resize(Fitting(ReadInt(), sizeof(Vec2)));
                for (Vec2& point : comp.points) point = ReadV2();
                comp.useAdjacentStartPoint = ReadBool();
                comp.useAdjacentEndPoint = ReadBool();
                comp.adjacentStartPoint = ReadV2();
                comp.adjacentEndPoint = ReadV2();
                break;
            }
            case CompType::CircleCollider:
                ReadColliderBlock(comp);
                comp.radius = ReadFloat();
                break;
            case CompType::Script: {
                comp.typeName = ReadStr();
                comp.json = ReadStr();
                const int32_t count = ReadInt();
                // A pair takes at least 5 bytes: 4 for the string index of its path and 1 for the
                // kind of its reference.
                const size_t fitting = Fitting(count, sizeof(int32_t) + kMinRef);
                comp.refPaths.reserve(fitting);
                comp.refs.reserve(fitting);
                // Both lists grow together, so the reference at an index belongs to the path at
                // the same index.
                for (size_t index = 0; index < fitting; ++index) {
                    comp.refPaths.push_back(ReadStr());
                    comp.refs.push_back(ReadRef());
                }
                break;
            }
            // The length of an unknown type cannot be told, so whatever follows it could not be
            // located. The file is refused instead of the component being skipped.
            default: throw DataError(fmt::format("неизвестный тип компонента {}", type));
        }
        return comp;
    }

    Override ReadOverride() {
        Override change;
        change.path = ReadPath();
        const uint8_t op = ReadByte();
        change.op = static_cast<OverrideOp>(op);
        // The operation decides which value follows and which member takes it. Operations that
        // share a case have the same layout and differ only in the byte already read.
        switch (change.op) {
            case OverrideOp::SetActive: change.b = ReadBool(); break;
            case OverrideOp::SetName:
            case OverrideOp::SetTag: change.s = ReadStr(); break;
            case OverrideOp::SetLayer: change.i = ReadInt(); break;
            case OverrideOp::SetPosition:
            case OverrideOp::SetScale: change.v = ReadV3(); break;
            case OverrideOp::SetRotation: change.q = ReadQ(); break;
            case OverrideOp::EnableComp:
                change.comp = ReadInt();
                change.b = ReadBool();
                break;
            case OverrideOp::SetSortingLayer:
            case OverrideOp::SetSortingOrder:
                change.comp = ReadInt();
                change.i = ReadInt();
                break;
            case OverrideOp::ApplyComp:
                change.comp = ReadInt();
                // A complete component with its own type byte, read just as in a node's list. For
                // ApplyComp an index comes before it; AddComp has none.
                change.data = ReadComp();
                break;
            case OverrideOp::AddComp: change.data = ReadComp(); break;
            default: throw DataError(fmt::format("неизвестная операция {}", op));
        }
        return change;
    }

    Node ReadNode() {
        Node node;
        node.parent = ReadInt();
        node.instance = ReadBool();
        node.asset = ReadInt();
        node.name = ReadStr();
        node.active = ReadBool();
        node.layer = ReadInt();
        node.tag = ReadStr();
        node.pos = ReadV3();
        node.rot = ReadQ();
        node.scale = ReadV3();
        // A count of -1 gives an empty list here and for the overrides, while a path or the node
        // list refuses it.
        const size_t compCount = FittingOrNone(ReadInt(), kMinComp);
        node.comps.reserve(compCount);
        for (size_t index = 0; index < compCount; ++index) node.comps.push_back(ReadComp());
        const size_t overrideCount = FittingOrNone(ReadInt(), kMinOverride);
        node.overrides.reserve(overrideCount);
        for (size_t index = 0; index < overrideCount; ++index) node.overrides.push_back(ReadOverride());
        return node;
    }

    Room ReadRoom() {
        Room room;
        const size_t nodeCount = Fitting(ReadInt(), kMinNode);
        room.nodes.reserve(nodeCount);
        // Nodes keep the order of the file, since parents and references name them by index.
        for (size_t index = 0; index < nodeCount; ++index) room.nodes.push_back(ReadNode());
        return room;
    }

    const uint8_t* _next;
    const uint8_t* _end;
    std::vector<std::string> _strings;
};

/// Writes the body while it gathers the string table, which then goes before it.
class Writer {
public:
    // Rooms go out in the order of the map, sorted by name, so the order in which they were
    // inserted does not affect the bytes. The string table is not cleared at the end, so a Writer
    // is meant for one floor.
    Bytes WriteFloor(const Floor& floor) {
        for (const auto& [name, room] : floor.rooms) {
            Str(name);
            WriteRoom(room);
        }
        // Takes the finished rooms out and leaves an empty buffer for what precedes them. From
        // here on no text may go through Str, or the table would grow after its count is written.
        Bytes body = std::exchange(_out, {});
        Int(kMagic);
        Int(kVersion);
        // Written in place and not as an index, because ReadFloor takes it before the table
        // exists.
        String(floor.sourceHash);
        Int(static_cast<int32_t>(_table.size()));
        for (const std::string* text : _table) String(*text);
        Int(static_cast<int32_t>(floor.rooms.size()));
        _out.insert(_out.end(), body.begin(), body.end());
        // `_out` is a member, so without the move the return would copy it.
        return std::move(_out);
    }

private:
    template <class T>
    void Put(T value) {
        // The type of the argument sets the number of bytes written, so it must be as wide as the
        // reader's counterpart.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        _out.insert(_out.end(), bytes, bytes + sizeof value);
    }

    void Byte(uint8_t value) { Put(value); }
    // Converted to uint8_t so that a flag takes one byte whatever the size of bool.
    void Bool(bool value) { Put<uint8_t>(value ? 1 : 0); }
    void Int(int32_t value) { Put(value); }
    void Float(float value) { Put(value); }
    void Count(size_t count) { Int(static_cast<int32_t>(count)); }

    void String(std::string_view text) {
        auto size = static_cast<uint32_t>(text.size());
        // Each byte but the last has its high bit set, and the cast drops the bits above it. For
        // 300 the first byte is 0x2C | 0x80 = 0xAC, then 300 >> 7 = 2 ends the loop and is written
        // as 0x02. The length counts bytes, not characters.
        for (; size >= 0x80; size >>= 7) Byte(static_cast<uint8_t>(size | 0x80));
        Byte(static_cast<uint8_t>(size));
        _out.insert(_out.end(), text.begin(), text.end());
    }

    void Str(const std::string& text) {
        // An existing entry is left alone, so a repeated text gets its first index: "a", "b", "a"
        // are written as 0, 1, 0, and the table holds two texts.
        const auto [entry, added] = _indices.try_emplace(text, static_cast<int32_t>(_table.size()));
        // Keys of an unordered_map keep their address when it rehashes, so these pointers hold
        // until the table is written.
        if (added) _table.push_back(&entry->first);
        Int(entry->second);
    }

    // The comma operator runs its operands left to right, which fixes the order of the bytes here
    // and in the longer lines below.
    void V2(Vec2 v) { Float(v.x), Float(v.y); }
    void V3(Vec3 v) { Float(v.x), Float(v.y), Float(v.z); }
    void Q(Quat q) { Float(q.x), Float(q.y), Float(q.z), Float(q.w); }
    void Colour(Color c) { Float(c.r), Float(c.g), Float(c.b), Float(c.a); }

    void Path(const std::vector<int32_t>& path) {
        Count(path.size());
        for (const int32_t index : path) Int(index);
    }

    void WriteRef(const Ref& ref) {
        // Members that the kind does not use are left out and come back as defaults: a reference
        // of kind None with asset 5 is read back with asset 0.
        Byte(ref.kind);
        if (ref.kind == static_cast<uint8_t>(RefKind::Asset)) {
            Int(ref.asset);
        } else if (ref.kind == static_cast<uint8_t>(RefKind::Node)) {
            Int(ref.node);
            Path(ref.path);
            Int(ref.comp);
        }
    }

    void ColliderBlock(const Comp& comp) {
        Bool(comp.isTrigger), Bool(comp.usedByEffector), Int(comp.compositeOperation), V2(comp.offset);
        WriteRef(comp.physicsMaterial);
        Float(comp.density), Int(comp.includeLayers), Int(comp.excludeLayers), Int(comp.layerOverridePriority);
        Int(comp.forceSendLayers), Int(comp.forceReceiveLayers), Int(comp.contactCaptureLayers);
        Int(comp.callbackLayers);
    }

    void WriteComp(const Comp& comp) {
        Byte(static_cast<uint8_t>(comp.type));
        Bool(comp.enabled);
        // Every CompType has a case here and in ReadComp, and a new one needs both. There is no
        // default, so a type without a case would get only its two leading bytes.
        switch (comp.type) {
            case CompType::SpriteRenderer:
                WriteRef(comp.sprite);
                Colour(comp.color), Bool(comp.flipX), Bool(comp.flipY), Int(comp.drawMode), V2(comp.size);
                Int(comp.tileMode), Float(comp.adaptiveModeThreshold), Int(comp.maskInteraction);
                Int(comp.spriteSortPoint), Int(comp.sortingLayerID), Int(comp.sortingOrder);
                Count(comp.materials.size());
                for (const Ref& material : comp.materials) WriteRef(material);
                Int(comp.shadowCastingMode), Bool(comp.receiveShadows), Int(comp.lightProbeUsage);
                // The mask is unsigned and goes straight to Put, as four bytes that ReadUInt takes
                // back.
                Int(comp.reflectionProbeUsage), Int(comp.rendererPriority), Put(comp.renderingLayerMask);
                Bool(comp.allowOcclusionWhenDynamic);
                break;
            case CompType::BoxCollider:
                ColliderBlock(comp);
                V2(comp.boxSize), Float(comp.edgeRadius), Bool(comp.autoTiling);
                break;
            case CompType::EdgeCollider:
                ColliderBlock(comp);
                Float(comp.edgeRadius);
                Count(comp.points.size());
                for (const Vec2& point : comp.points) V2(point);
                Bool(comp.useAdjacentStartPoint), Bool(comp.useAdjacentEndPoint);
                V2(comp.adjacentStartPoint), V2(comp.adjacentEndPoint);
                break;
            case CompType::CircleCollider:
                ColliderBlock(comp);
                Float(comp.radius);
                break;
            case CompType::Script: {
                Str(comp.typeName), Str(comp.json);
                // Only whole pairs are written: with 3 paths and 2 references the count is 2 and
                // the third path is dropped. The loop must use the same number as the count.
                const size_t count = std::min(comp.refPaths.size(), comp.refs.size());
                Count(count);
                for (size_t index = 0; index < count; ++index) Str(comp.refPaths[index]), WriteRef(comp.refs[index]);
                break;
            }
        }
    }

    void WriteOverride(const Override& change) {
        Path(change.path);
        Byte(static_cast<uint8_t>(change.op));
        // Each case mirrors the one in ReadOverride, and the members that the operation does not
        // use are not stored.
        switch (change.op) {
            case OverrideOp::SetActive: Bool(change.b); break;
            case OverrideOp::SetName:
            case OverrideOp::SetTag: Str(change.s); break;
            case OverrideOp::SetLayer: Int(change.i); break;
            case OverrideOp::SetPosition:
            case OverrideOp::SetScale: V3(change.v); break;
            case OverrideOp::SetRotation: Q(change.q); break;
            case OverrideOp::EnableComp: Int(change.comp), Bool(change.b); break;
            case OverrideOp::SetSortingLayer:
            case OverrideOp::SetSortingOrder: Int(change.comp), Int(change.i); break;
            case OverrideOp::ApplyComp: Int(change.comp), WriteComp(change.data); break;
            case OverrideOp::AddComp: WriteComp(change.data); break;
        }
    }

    void WriteRoom(const Room& room) {
        Count(room.nodes.size());
        for (const Node& node : room.nodes) {
            // Nodes are written in list order, because their place is the index by which others
            // refer to them.
            Int(node.parent), Bool(node.instance), Int(node.asset), Str(node.name), Bool(node.active);
            Int(node.layer), Str(node.tag), V3(node.pos), Q(node.rot), V3(node.scale);
            Count(node.comps.size());
            for (const Comp& comp : node.comps) WriteComp(comp);
            Count(node.overrides.size());
            for (const Override& change : node.overrides) WriteOverride(change);
        }
    }

    // Holds the rooms at first, then the file from its magic on.
    Bytes _out;
    std::unordered_map<std::string, int32_t> _indices;
    // A text's place here is the index that `_indices` holds for it. The pointers lead to the keys
    // of that map, so its entries must not be erased before the table is written.
    std::vector<const std::string*> _table;
};

}  // namespace

Result<Floor> Read(ByteView bytes) {
    try {
        // The floor owns copies of its texts and lists, so the bytes need not outlive this call.
        return Reader(bytes).ReadFloor();
    } catch (const DataError& error) {
        return Fail(std::string(error.what()));
    } catch (const std::bad_alloc&) {
        // Counts are checked against the bytes of the file, but an element can take more room in
        // memory than there, so an allocation may still fail. That too becomes a failed result and
        // does not reach the caller as an exception.
        return Fail(std::string("файл комнат данжа слишком велик"));
    }
}

Bytes Write(const Floor& floor) {
    // A new Writer for each call starts with an empty table, so the indices of one floor do not
    // carry over to the next.
    return Writer().WriteFloor(floor);
}

}  // namespace cinder::DungeonRoomData
