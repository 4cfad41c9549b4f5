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
    for (size_t index = 0; index < visible.size(); ++index) {
        if (index + kRenderersAhead < visible.size()) PrefetchSorted(visible[index + kRenderersAhead].renderer);
        const auto [renderer, depth] = visible[index];
        const uint32_t parent = renderer->JoinsSortingGroups() ? ListOf(*renderer) : 0;
        _nodes.push_back({parent, renderer->Serial(), KeyOf(*renderer, depth), renderer});
    }
    const auto before = [this](uint32_t first, uint32_t second) {
        const Node& a = _nodes[first];
        const Node& b = _nodes[second];
        if (a.parent != b.parent) return a.parent < b.parent;
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    };
    // What a camera sees now it mostly saw last time, in the same order, and it mostly stands where it stood then. The
    // order is total, so any way of sorting gives the same result.
    const auto kept = std::ranges::find(_orders, _nodes.size(), &std::vector<uint32_t>::size);
    if (kept != _orders.end()) {
        _order = kept - _orders.begin();
        if (!SortByInsertion(_orders[_order], before, _nodes.size() * kInsertionMoves)) {
            std::ranges::sort(_orders[_order], before);
        }
    } else {
        _order = _nextOrder;
        _nextOrder = (_nextOrder + 1) % _orders.size();
        _orders[_order].resize(_nodes.size());
        std::iota(_orders[_order].begin(), _orders[_order].end(), 0);
        std::ranges::sort(_orders[_order], before);
    }

    _sorted.clear();
    _places.clear();
    Flatten(0);
    return _sorted;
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
    for (const uint32_t index : std::ranges::equal_range(_orders[_order], list, {}, parentOf)) {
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
