#pragma once

#include <initializer_list>
#include <string_view>

namespace cinder {

class Button;
class Label;
class Object;

/// The names under which a row or an invitation card carries its buttons, in the order in which they are tried.
namespace InviteButtonNames {
inline constexpr std::initializer_list<std::string_view> Accept = {"Кнокпа принять", "Кнопка принять", "Accept",
                                                                   "ButtonAccept"};
inline constexpr std::initializer_list<std::string_view> Reject = {"Кнокпа отклонить", "Кнопка отклонить", "Reject",
                                                                   "ButtonReject"};
inline constexpr std::initializer_list<std::string_view> Withdraw = {"Кнопка отклонить", "Кнокпа отклонить", "Reject",
                                                                     "ButtonReject"};
inline constexpr std::initializer_list<std::string_view> Unblock = {"Кнопка разблокировать", "ButtonUnblock"};
}  // namespace InviteButtonNames

/// The first direct child of `row` that is named as one of `names`, in their order, and carries a button.
Button* FindChildButton(const Object& row, std::initializer_list<std::string_view> names);

/// The button of an invitation card: a child at one of the paths, in their order; else, of all buttons under the card
/// in the order of the tree, hidden ones included, the first whose object bears one of the names.
Button* FindInviteButton(const Object* root, std::initializer_list<std::string_view> names);

/// The first text of a row, hidden ones included.
Label* FirstTextOf(const Object& row);
/// The first text of a card that shows.
Label* FirstActiveTextOf(const Object& card);

}  // namespace cinder
