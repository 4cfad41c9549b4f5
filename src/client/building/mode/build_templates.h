#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/grid/grid_frame.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

/// One part of a build template: an item at a cell offset from the template's anchor.
struct BuildTemplateEntryData {
    std::string itemName;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    bool flipX = false;

    bool operator==(const BuildTemplateEntryData&) const = default;

    static void Fields(auto& field, auto& self) {
        field("itemName", self.itemName);
        field("offsetX", self.offsetX);
        field("offsetY", self.offsetY);
        field("flipX", self.flipX);
    }
};

struct BuildTemplateData {
    std::string name;
    /// In the order in which they were added.
    std::vector<BuildTemplateEntryData> entries;

    static void Fields(auto& field, auto& self) {
        field("name", self.name);
        field("entries", self.entries);
    }
};

/// The template slots, as the device keeps them.
struct BuildTemplateStore {
    std::vector<BuildTemplateData> slots;

    static void Fields(auto& field, auto& self) { field("slots", self.slots); }
};

/// A part that fits where the template is being built.
struct TemplatePlacementCandidate {
    BuildTemplateEntryData entry;
    GridCell entryGrid{0, 0};
    std::vector<GridCell> cells;
};

/// One item to install, with where it is taken from: a plain slot (content index −1) or a backpack's cell.
struct TemplateBuildRequest {
    std::string itemName;
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    int32_t contentIndex = -1;
    bool flipX = false;
    Vec2 worldPos{0};
};

}  // namespace cinder
