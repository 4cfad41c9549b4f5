/*
 * Finds buttons and labels within rows and cards by walking their objects, and gives null when
 * nothing fits.
 */
#include "client/social/groups/invite_buttons.h"

#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

Button* FindChildButton(const Object& row, std::initializer_list<std::string_view> names) {
    // The names form the outer loop, so an earlier name wins over an earlier child. A child that
    // has the name but no button does not end the search.
    for (const std::string_view name : names) {
        for (const Object& child : row.Children()) {
            if (child.Name() != name) continue;
            if (auto* button = child.Get<Button>()) return button;
        }
    }
    return nullptr;
}

Button* FindInviteButton(const Object* root, std::initializer_list<std::string_view> names) {
    if (!root) return nullptr;
    for (const std::string_view name : names) {
        if (const Object* child = root->Find(name)) {
            if (auto* button = child->Get<Button>()) return button;
        }
    }
    // Reached only when no path led to a button. Here the order of the tree decides, not that of
    // the names: an "Accept" that stands first wins over a later "Кнопка принять".
    for (Button* button : root->FindAllInChildren<Button>(Include::Inactive)) {
        for (const std::string_view name : names) {
            if (button->Owner().Name() == name) return button;
        }
    }
    return nullptr;
}

Label* FirstTextOf(const Object& row) {
    return row.FindInChildren<Label>(Include::Inactive);
}

Label* FirstActiveTextOf(const Object& card) {
    return card.FindInChildren<Label>(Include::ActiveOnly);
}

}  // namespace cinder
