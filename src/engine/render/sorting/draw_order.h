#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cinder {

class Object;
class Renderer;
class Sorted;
class SortingGroup;

/// A renderer that a camera sees.
struct VisibleRenderer {
    Renderer* renderer = nullptr;
    float depth = 0;
};

/// Puts renderers back to front: by sorting layer, order, then depth (smaller in front), and last by age.
/// All that lies under a sorting group takes the group's one place, and is sorted in the same way within it.
class DrawOrder {
public:
    DrawOrder();

    /// Hands out the numbers that order things of equal depth, so that they never swap places.
    uint32_t NextSerial() { return ++_lastSerial; }

    void Add(const SortingGroup& group);
    void Remove(const SortingGroup& group);

    /// Valid until the next call.
    std::span<Renderer* const> Sort(std::span<const VisibleRenderer> visible);
    /// The place (as `PlaceOf`) in which each renderer of the last `Sort` is drawn, in its order: a grouped one's is
    /// that of its outermost group. Valid until the next `Sort`.
    std::span<const uint32_t> Places() const { return _places; }
    /// Whether a sorting group gives the renderer its place.
    bool IsGrouped(Renderer& renderer);
    /// Whether the renderer is the only one under a sorting group that no other group holds and that takes the
    /// renderer's own place and depth, so that it is drawn where it would be drawn without the group.
    bool StandsForItsGroup(Renderer& renderer);
    /// Orders the places of ungrouped renderers, as `Sort` does before their depth: higher is in front.
    static uint32_t PlaceOf(const Sorted& sorted) { return static_cast<uint32_t>(KeyOf(sorted, 0) >> 32); }

private:
    /// A renderer or a group, among the members of the list `parent`. List 0 is the top level.
    struct Node {
        uint32_t parent = 0;
        uint32_t serial = 0;
        uint64_t key = 0;
        Renderer* renderer = nullptr;
        /// The list of a group's own members.
        uint32_t list = 0;
        /// A renderer's slot in the index.
        uint32_t slot = 0;
    };

    struct Group {
        const SortingGroup* group = nullptr;
        uint32_t serial = 0;
        /// `list` belongs to the sort with this number.
        uint64_t sort = 0;
        uint32_t list = 0;
    };

    /// Moves per item that sorting last frame's order again may take before it is sorted from scratch.
    static constexpr size_t kInsertionMoves = 4;

    static uint64_t KeyOf(const Sorted& sorted, float depth);
    /// The list of the nearest group above `renderer`, from what it remembers while the groups stay the same.
    uint32_t ListOf(Renderer& renderer);
    /// The nearest group above `renderer`, which it remembers while the groups stay the same.
    Group* GroupOf(Renderer& renderer);
    /// The list of the nearest group at or above `object`; adds the group's node when it is first met.
    uint32_t ListAbove(const Object* object);
    Group* NearestGroup(const Object* object);
    /// The list of `group`, whose node it adds when it is first met.
    uint32_t ListOfGroup(Group& group);
    /// Of a group's list, with the place of the group that takes it at the top level.
    void Flatten(uint32_t list, uint32_t place = 0);

    std::unordered_map<const Object*, Group> _groups;
    /// Changes whenever a group comes or goes, and so whatever renderers remember of the groups above them.
    uint32_t _groupsVersion;
    uint32_t _lastSerial = 0;
    uint64_t _sort = 0;
    uint32_t _lastList = 0;
    std::vector<Node> _nodes;
    /// A sort's order, kept for the next sorts. Each camera sees about its own number of things, by which the next
    /// sort of what it sees finds its order again: by what each node stood for where the renderers came as the index
    /// finds them, else where just as many came.
    struct Kept {
        /// Indices of the nodes in drawing order.
        std::vector<uint32_t> order;
        /// For each node, by its index, the renderer's slot in the index or a group's serial (`kGroupNode` set); none
        /// where the renderers did not come in the order of their slots.
        std::vector<uint64_t> nodes;
        /// The serial and index of each group's node, by serial.
        std::vector<std::pair<uint32_t, uint32_t>> groups;
    };
    static constexpr uint64_t kGroupNode = uint64_t{1} << 32;

    /// Sorts the nodes into a kept order that stood for about as many, from where those that it holds stood in it.
    void Translate(Kept& kept);
    /// Whether the node at `first` is drawn before that at `second`.
    bool Before(uint32_t first, uint32_t second) const;

    std::array<Kept, 4> _orders;
    size_t _order = 0;
    size_t _nextOrder = 0;
    /// What each node of the sort under way stands for, as `Kept` notes it, and whether that follows the slots.
    std::vector<uint64_t> _nodeIds;
    std::vector<std::pair<uint32_t, uint32_t>> _groupIds;
    bool _bySlots = false;
    /// For each node of a kept order, its index in the sort under way; and which of those were met.
    std::vector<uint32_t> _newIndices;
    std::vector<bool> _met;
    std::vector<uint32_t> _translated;
    std::vector<uint32_t> _newcomers;
    std::vector<Renderer*> _sorted;
    std::vector<uint32_t> _places;
};

}  // namespace cinder
