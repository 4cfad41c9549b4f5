#include "engine/render/sorting/draw_order.h"

#include <algorithm>
#include <bit>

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

}  // namespace

void DrawOrder::Add(const SortingGroup& group) {
    _groups[&group.Owner()] = {.group = &group, .serial = NextSerial()};
}

void DrawOrder::Remove(const SortingGroup& group) {
    const auto found = _groups.find(&group.Owner());
    if (found != _groups.end() && found->second.group == &group) _groups.erase(found);
}

std::span<Renderer* const> DrawOrder::Sort(std::span<const VisibleRenderer> visible) {
    ++_sort;
    _lastList = 0;
    _nodes.clear();
    for (const auto [renderer, depth] : visible) {
        const uint32_t parent = renderer->JoinsSortingGroups() ? ListAbove(&renderer->Owner()) : 0;
        _nodes.push_back({parent, renderer->Serial(), KeyOf(*renderer, depth), renderer});
    }
    std::ranges::sort(_nodes, [](const Node& a, const Node& b) {
        if (a.parent != b.parent) return a.parent < b.parent;
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });

    _sorted.clear();
    Flatten(0);
    return _sorted;
}

uint64_t DrawOrder::KeyOf(const Sorted& sorted, float depth) {
    const auto rank = static_cast<uint64_t>(SortingLayers::RankOf(sorted.SortingLayerId()));
    const auto order = static_cast<uint64_t>(sorted.SortingOrder() - INT16_MIN);
    return rank << 48 | order << 32 | Nearness(depth);
}

uint32_t DrawOrder::ListAbove(const Object* object) {
    for (; object; object = object->Parent()) {
        const auto found = _groups.find(object);
        if (found == _groups.end()) continue;

        Group& group = found->second;
        if (group.sort != _sort) {
            group.sort = _sort;
            group.list = ++_lastList;
            const uint32_t parent = ListAbove(object->Parent());
            _nodes.push_back({parent, group.serial, KeyOf(*group.group, object->Position().z), nullptr, group.list});
        }
        return group.list;
    }
    return 0;
}

void DrawOrder::Flatten(uint32_t list) {
    for (const Node& node : std::ranges::equal_range(_nodes, list, {}, &Node::parent)) {
        if (node.renderer) {
            _sorted.push_back(node.renderer);
        } else {
            Flatten(node.list);
        }
    }
}

}  // namespace cinder
