#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/color.h"
#include "client/shell/theme/ui_theme_color.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Image;
class Label;
class Sprite;

/// A row of the profile's statistics, or a badge of its showcase: a caption, a figure and, when pinned, a mark.
class ProfileEntryView final : public Component {
public:
    using Click = std::function<void(const std::string& pin, int64_t value)>;

    static void Describe(TypeBuilder<ProfileEntryView>& type);

    void Bind(std::string pin, int64_t rawValue, const std::string& caption, const std::string& displayValue,
              const std::optional<std::string>& tierLabel, bool marked, Click onClick);
    /// A section's header: a caption in the title's colour, and nothing to click.
    void BindSection(const std::string& caption);
    void SetEmblem(const Asset<Sprite>& portrait, Color tint);
    void SetPinned(bool pinned);
    void SelectEntry();

    const std::string& PinId() const { return _pin; }
    int64_t Value() const { return _value; }

private:
    void OnCreate() override;

    Ref<Label> title;
    Ref<Label> number;
    Ref<Label> tier;
    Ref<Object> pinMark;
    Ref<Button> button;
    Ref<Image> emblem;
    Asset<Sprite> defaultEmblem;
    Ref<Image> emblemBackground;
    UIThemeColor normalTitleRole = UIThemeColor::Text;

    /// Whether the title wears the colour of a section's header, which the next `Bind` takes off.
    bool sectionTitle = false;
    std::string _pin;
    int64_t _value = 0;
    Click clicked;
};

}  // namespace cinder
