/*
 * Compares the window's rectangle with those of the watched HUD elements and fades out the ones it
 * meets. The elements are gathered once, on the first enable, and from then on Check runs every
 * late frame, after the frame's other movement. `hidden` pairs each faded element with the
 * CanvasGroup added to it, and comparing that map with the current overlap tells whether to fade,
 * restore or leave alone. Disabling restores them all and empties the map, while the gathered list
 * is kept.
 */
#include "client/items/inventory/inventory_hud_occlusion.h"

#include <algorithm>

#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_keep_clear.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

struct Bounds {
    float minX, minY, maxX, maxY;

    // Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
    // overlap.
    bool Overlaps(const Bounds& other) const {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
};

Bounds BoundsOf(const std::array<Vec3, 4>& corners) {
    // Starts from the first corner and not from zeros, which would stretch every box to the
    // origin. A rotated rectangle gets the upright box around it.
    Bounds bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec3& corner : corners) {
        bounds.minX = std::min(bounds.minX, corner.x);
        bounds.minY = std::min(bounds.minY, corner.y);
        bounds.maxX = std::max(bounds.maxX, corner.x);
        bounds.maxY = std::max(bounds.maxY, corner.y);
    }
    return bounds;
}

Object& TopOf(Object& object) {
    Object* top = &object;
    while (Object* parent = top->Parent()) top = parent;
    return *top;
}

}  // namespace

void InventoryHudOcclusion::Describe(TypeBuilder<InventoryHudOcclusion>& type) {
    type.Field("window", &InventoryHudOcclusion::window);
    type.Field("hud", &InventoryHudOcclusion::hud);
}

void InventoryHudOcclusion::OnEnable() {
    // Checked at once on the first enable; on later ones the next late frame does it.
    if (!_collected) {
        CollectButtons();
        Check();
    }
}

void InventoryHudOcclusion::CollectButtons() {
    _collected = true;
    Object& root = hud ? *hud : TopOf(Owner());
    const auto watch = [&](Object& object, bool control) {
        // Anything inside the window is left out, since it always overlaps the window and would be
        // faded with the HUD.
        if (window && object.IsWithin(window->Owner())) return;
        if (auto* rect = object.Get<UiRect>(); rect && control) buttons.emplace_back(*rect);
    };
    // Inactive elements are included because the list is built only once and they may be shown
    // later. One without a button on it or below it is not watched.
    for (HudCustomizable* element : root.FindAllInChildren<HudCustomizable>(Include::Inactive)) {
        Object& object = element->Owner();
        watch(object, object.Get<Button>() || !object.FindAllInChildren<Button>(Include::Inactive).empty());
    }
    // The parts that no layout moves, the sticks, the fire button and the frame of the quick slots, are pressed as
    // the buttons are, and go with them: else their edges and captions would hang out below the window.
    for (HudKeepClear* part : root.FindAllInChildren<HudKeepClear>(Include::Inactive)) watch(part->Owner(), true);
}

void InventoryHudOcclusion::OnLateFrame() {
    Check();
}

void InventoryHudOcclusion::Check() {
    if (!window) return;
    corners = window->WorldCorners();
    const Bounds covered = BoundsOf(corners);
    for (const Ref<UiRect>& button : buttons) {
        if (!button) continue;
        Object& element = button->Owner();
        const auto found = hidden.find(&element);
        // An inactive element counts as not overlapping, so one that is switched off while faded
        // gets its normal state back here.
        const bool overlaps = element.IsActive() && BoundsOf(button->WorldCorners()).Overlaps(covered);
        if (overlaps && found == hidden.end()) {
            CanvasGroup& fader = element.Add<CanvasGroup>();
            fader.SetAlpha(0);
            // Pointers pass, but the element stays interactable, so that its key (I closes the window) still works.
            fader.SetBlocksHits(false);
            hidden[&element] = fader;
        } else if (!overlaps && found != hidden.end()) {
            // The group may already be gone; the entry is erased all the same, so that the next
            // overlap adds a new one.
            if (found->second) Restore(element, *found->second);
            hidden.erase(found);
        }
    }
}

// Leaves the element without the added group, so a later overlap begins afresh in Check. The
// caller removes the entry from `hidden`.
void InventoryHudOcclusion::Restore(Object& /*element*/, CanvasGroup& fader) {
    fader.SetAlpha(1);
    fader.SetBlocksHits(true);
    fader.DestroyNow();
}

bool InventoryHudOcclusion::IsHidden(const Object& element) const {
    // The map's keys are non-const pointers; the cast serves the lookup only and nothing is
    // changed through it.
    return hidden.contains(const_cast<Object*>(&element));
}

void InventoryHudOcclusion::OnDisable() {
    for (auto& [element, fader] : hidden) {
        // The key is a raw pointer, so it is followed only when the group on that element is still
        // alive.
        if (fader) Restore(*element, *fader);
    }
    hidden.clear();
}

}  // namespace cinder
