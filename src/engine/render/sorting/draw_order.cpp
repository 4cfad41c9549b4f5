#include "engine/render/sorting/draw_order.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>

#include "engine/render/renderers/renderer.h"
#include "engine/render/sorting/sorting_group.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

/// An integer that falls as `depth` grows. Unlike the float, it has a place for NaN.
uint32_t Nearness(float depth) {
    const auto bits = std::bit_cast<uint32_t>(depth + 0.0f);  // Adding zero turns -0 into 0.
    constexpr uint32_t kSign = 0x8000'0000;
    return bits & kSign ? bits : ~bits & ~kSign;
}

/// How many renderers ahead of the one whose place is being read the next ones are fetched: they lie all over memory.
constexpr size_t kRenderersAhead = 8;

/// Starts fetching what `Sort` reads of a renderer: its type, sorting layer and order, serial and group.
void PrefetchSorted(const Renderer* renderer) {
    const char* const first = reinterpret_cast<const char*>(renderer);
    constexpr ptrdiff_t kLine = 64;
    for (ptrdiff_t offset = 0; offset < static_cast<ptrdiff_t>(sizeof(Renderer)); offset += kLine) {
        __builtin_prefetch(first + offset);
    }
    __builtin_prefetch(first + sizeof(Renderer) - 1);
}

/// Unique among all orders, so that what a renderer remembers of one never passes for another's.
uint32_t NextGroupsVersion() {
    static uint32_t last = 0;
    return ++last;
}

/// Sorts `items` by insertion if that takes fewer than `budget` moves, which it does when they are nearly sorted
/// already. Otherwise it leaves them partly sorted and answers false.
template <class Less>
bool SortByInsertion(std::span<uint32_t> items, Less less, size_t budget) {
    for (size_t next = 1; next < items.size(); ++next) {
        const uint32_t item = items[next];
        size_t place = next;
        for (; place > 0 && less(item, items[place - 1]) && budget > 0; --place, --budget) {
            items[place] = items[place - 1];
        }
        items[place] = item;
        if (budget == 0) return false;
    }
    return true;
}

}  // namespace

DrawOrder::DrawOrder() : _groupsVersion(NextGroupsVersion()) {}

void DrawOrder::Add(const SortingGroup& group) {
    _groups[&group.Owner()] = {.group = &group, .serial = NextSerial()};
    _groupsVersion = NextGroupsVersion();
}

void DrawOrder::Remove(const SortingGroup& group) {
    const auto found = _groups.find(&group.Owner());
    if (found != _groups.end() && found->second.group == &group) {
        _groups.erase(found);
        _groupsVersion = NextGroupsVersion();
    }
}

std::span<Renderer* const> DrawOrder::Sort(std::span<const VisibleRenderer> visible) {
    ++_sort;
    _lastList = 0;
    _nodes.clear();
    _bySlots = true;
    uint32_t lastSlot = 0;
    for (size_t index = 0; index < visible.size(); ++index) {
        if (index + kRenderersAhead < visible.size()) PrefetchSorted(visible[index + kRenderersAhead].renderer);
        const auto [renderer, depth] = visible[index];
        const uint32_t parent = renderer->JoinsSortingGroups() ? ListOf(*renderer) : 0;
        const uint32_t slot = renderer->_slot;
        _bySlots = _bySlots && renderer->_index && (index == 0 || slot > lastSlot);
        lastSlot = slot;
        _nodes.push_back({parent, renderer->Serial(), KeyOf(*renderer, depth), renderer, 0, slot});
    }
    _nodeIds.clear();
    _groupIds.clear();
    if (_bySlots) {
        for (size_t index = 0; index < _nodes.size(); ++index) {
            const Node& node = _nodes[index];
            if (node.renderer) {
                _nodeIds.push_back(node.slot);
            } else {
                _nodeIds.push_back(kGroupNode | node.serial);
                _groupIds.emplace_back(node.serial, static_cast<uint32_t>(index));
            }
        }
        std::ranges::sort(_groupIds);
    }
    const auto before = [this](uint32_t first, uint32_t second) { return Before(first, second); };
    // What a camera sees now it mostly saw last time, in the same order, and it mostly stands where it stood then,
    // though some of a crowd may have come into view or left it. The order is total, so any way of sorting gives the
    // same result.
    const size_t count = _nodes.size();
    auto kept = _orders.end();
    if (_bySlots) {
        size_t nearest = count / 8 + 8;
        for (auto each = _orders.begin(); each != _orders.end(); ++each) {
            const size_t apart = each->order.size() > count ? each->order.size() - count : count - each->order.size();
            if (!each->nodes.empty() && apart <= nearest) {
                nearest = apart;
                kept = each;
            }
        }
    } else {
        kept = std::ranges::find_if(_orders,
                                    [&](const Kept& each) { return each.nodes.empty() && each.order.size() == count; });
    }
    if (kept != _orders.end()) {
        _order = kept - _orders.begin();
        if (_bySlots && !std::ranges::equal(kept->nodes, _nodeIds)) {
            Translate(*kept);
        } else if (!SortByInsertion(kept->order, before, count * kInsertionMoves)) {
            std::ranges::sort(kept->order, before);
        }
    } else {
        _order = _nextOrder;
        _nextOrder = (_nextOrder + 1) % _orders.size();
        std::vector<uint32_t>& order = _orders[_order].order;
        order.resize(count);
        // What the next sort of as many takes it from, so that a steady frame allocates nothing.
        _newIndices.reserve(count);
        _met.reserve(count);
        _translated.reserve(count);
        _newcomers.reserve(count);
        std::iota(order.begin(), order.end(), 0);
        std::ranges::sort(order, before);
    }
    _orders[_order].nodes.assign(_nodeIds.begin(), _nodeIds.end());
    _orders[_order].groups.assign(_groupIds.begin(), _groupIds.end());

    _sorted.clear();
    _places.clear();
    Flatten(0);
    return _sorted;
}

void DrawOrder::Translate(Kept& kept) {
    constexpr uint32_t kGone = UINT32_MAX;
    // The renderers come in the order of their slots, then as now.
    _newIndices.assign(kept.nodes.size(), kGone);
    size_t now = 0;
    for (size_t then = 0; then < kept.nodes.size(); ++then) {
        const uint64_t id = kept.nodes[then];
        if (id & kGroupNode) continue;
        while (now < _nodeIds.size() && (_nodeIds[now] & kGroupNode || _nodeIds[now] < id)) ++now;
        if (now < _nodeIds.size() && _nodeIds[now] == id) _newIndices[then] = static_cast<uint32_t>(now++);
    }
    // The groups by their serials.
    auto group = _groupIds.begin();
    for (const auto& [serial, then] : kept.groups) {
        while (group != _groupIds.end() && group->first < serial) ++group;
        if (group != _groupIds.end() && group->first == serial) _newIndices[then] = group->second;
    }
    _met.assign(_nodeIds.size(), false);
    _translated.clear();
    for (const uint32_t then : kept.order) {
        const uint32_t index = _newIndices[then];
        if (index == kGone) continue;
        _translated.push_back(index);
        _met[index] = true;
    }
    // Those seen before are sorted from their order then, those not seen then on their own, and the two merged: a
    // newcomer would otherwise move past half of them, on average.
    const auto before = [this](uint32_t first, uint32_t second) { return Before(first, second); };
    if (!SortByInsertion(_translated, before, _translated.size() * kInsertionMoves)) {
        std::ranges::sort(_translated, before);
    }
    _newcomers.clear();
    for (uint32_t index = 0; index < _nodeIds.size(); ++index) {
        if (!_met[index]) _newcomers.push_back(index);
    }
    std::ranges::sort(_newcomers, before);
    kept.order.resize(_nodeIds.size());
    std::ranges::merge(_translated, _newcomers, kept.order.begin(), before);
}

bool DrawOrder::Before(uint32_t first, uint32_t second) const {
    const Node& a = _nodes[first];
    const Node& b = _nodes[second];
    if (a.parent != b.parent) return a.parent < b.parent;
    return a.key != b.key ? a.key < b.key : a.serial < b.serial;
}

uint64_t DrawOrder::KeyOf(const Sorted& sorted, float depth) {
    const auto rank = static_cast<uint64_t>(SortingLayers::RankOf(sorted.SortingLayerId()));
    const auto order = static_cast<uint64_t>(sorted.SortingOrder() - INT16_MIN);
    return rank << 48 | order << 32 | Nearness(depth);
}

bool DrawOrder::IsGrouped(Renderer& renderer) {
    return renderer.JoinsSortingGroups() && GroupOf(renderer);
}

bool DrawOrder::StandsForItsGroup(Renderer& renderer) {
    const Group* group = renderer.JoinsSortingGroups() ? GroupOf(renderer) : nullptr;
    if (!group) return false;
    const Object& owner = group->group->Owner();
    if (NearestGroup(owner.Parent()) ||
        KeyOf(*group->group, owner.Position().z) != KeyOf(renderer, renderer.SortDepth(renderer.WorldBounds()))) {
        return false;
    }
    int renderers = 0;
    owner.VisitTree(Include::Inactive, [&](const Object& object) {
        for (const Component& component : object.Components())
            renderers += dynamic_cast<const Renderer*>(&component) != nullptr;
        return renderers > 1;
    });
    return renderers == 1;
}

DrawOrder::Group* DrawOrder::GroupOf(Renderer& renderer) {
    if (renderer._groupsSeen != _groupsVersion) {
        renderer._group = NearestGroup(&renderer.Owner());
        renderer._groupsSeen = _groupsVersion;
    }
    return static_cast<Group*>(renderer._group);
}

uint32_t DrawOrder::ListOf(Renderer& renderer) {
    Group* group = GroupOf(renderer);
    return group ? ListOfGroup(*group) : 0;
}

uint32_t DrawOrder::ListAbove(const Object* object) {
    Group* group = NearestGroup(object);
    return group ? ListOfGroup(*group) : 0;
}

DrawOrder::Group* DrawOrder::NearestGroup(const Object* object) {
    for (; object; object = object->Parent()) {
        const auto found = _groups.find(object);
        if (found != _groups.end()) return &found->second;
    }
    return nullptr;
}

uint32_t DrawOrder::ListOfGroup(Group& group) {
    if (group.sort != _sort) {
        const Object& owner = group.group->Owner();
        group.sort = _sort;
        group.list = ++_lastList;
        const uint32_t parent = ListAbove(owner.Parent());
        _nodes.push_back({parent, group.serial, KeyOf(*group.group, owner.Position().z), nullptr, group.list});
    }
    return group.list;
}

void DrawOrder::Flatten(uint32_t list, uint32_t place) {
    const auto parentOf = [this](uint32_t index) { return _nodes[index].parent; };
    for (const uint32_t index : std::ranges::equal_range(_orders[_order].order, list, {}, parentOf)) {
        const Node& node = _nodes[index];
        const uint32_t at = list == 0 ? static_cast<uint32_t>(node.key >> 32) : place;
        if (node.renderer) {
            _sorted.push_back(node.renderer);
            _places.push_back(at);
        } else {
            Flatten(node.list, at);
        }
    }
}

}  // namespace cinder
