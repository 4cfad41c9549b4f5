#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "engine/text/text_style.h"

namespace cinder {

class Object;

/// The Christmas parcel drawn in code: its card on the donation shop's battle pass page and its confirmation, over the
/// shop or over the whole screen at login. Its texts are fixed in Russian, English and Kazakh.
namespace DecemberParcelView {

inline constexpr std::array<int32_t, 4> ItemIds{245, 214, 280, 269};
inline constexpr std::array<int32_t, 4> Amounts{1, 10, 25, 2};
inline constexpr float FrameWidth = 710;
inline constexpr float FrameHeightWithToggle = 512;
inline constexpr float FrameHeight = 468;

/// English for "en", Kazakh for "kk", Russian for every other language.
std::string T(std::string_view ru, std::string_view en, std::string_view kk);
/// A text that is chosen again whenever the player changes the language.
using Words = std::function<std::string()>;
Words Say(std::string_view ru, std::string_view en, std::string_view kk);
/// Index 3 and every one above it name the last item. The compact form is the same.
std::string ItemName(int index, bool compact = false);
std::string Title();
std::string Price();
/// Whether all four items have an icon.
bool HasItemArt();

/// The card beside the shop's gift cards; a click on it runs `open`.
Object& Card(Object& parent, std::function<void()> open);
/// The confirmation, on a layer that dims and blocks `shop`. With `hideChanged`, it has the box not to be shown again
/// at login, whose changes it reports.
Object& Confirm(Object& shop, std::function<void()> cancel, std::function<void()> purchase,
                std::function<void(bool)> hideChanged = {});
/// The frame's scale inside a shop page of this size: it never grows, and never shrinks below a tenth.
float FrameScale(float shopWidth, float shopHeight, bool withToggle);

// The building blocks, with positions from the parent's top left corner and y growing downwards.
Object& Part(std::string name, Object& parent, float x, float y, float width, float height);
Object& Panel(std::string name, Object& parent, float x, float y, float width, float height, Color color);
Object& Label(Object& parent, Words value, float x, float y, float width, float height, float size, Color color,
              Alignment alignment);
/// Nothing when the item has no icon.
Object* ItemArt(Object& parent, int index, float x, float y, float size);
Object& Benefit(Object& parent, float x, Words name, std::string_view value);
Object& ActionButton(Object& parent, float x, float y, float width, Words value, bool pay,
                     std::function<void()> callback);
Object& AddHideToggle(Object& panel, std::function<void(bool)> changed);

}  // namespace DecemberParcelView
}  // namespace cinder
