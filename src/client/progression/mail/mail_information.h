#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {

class Image;
class Label;
class Sprite;

/// A row of the mail list: the letter it stands for, its date, and marks for unread and selected.
class MailInformation final : public Component {
public:
    static void Describe(TypeBuilder<MailInformation>& type);

    MailInformation();

    /// Writes the date, shows the unread mark as asked, and clears the selection.
    void RefreshPresentation(bool unread);
    void SetSelected(bool selected);

    Mail letter;

    Ref<Label> dateText;
    Ref<Object> unreadMark;
    Ref<Object> selectedMark;
    Color normalColor;
    Color selectedColor;
};

/// One attachment of a letter: its icon, name and count.
class MailItemView final : public Component {
public:
    static void Describe(TypeBuilder<MailItemView>& type);

    /// The name is made again when the player changes the language.
    void Set(const Asset<Sprite>& sprite, std::function<std::string()> itemName, int32_t count, int32_t paintColor);

    Ref<Image> icon;
    Ref<Label> nameText;
    Ref<Label> countText;
};

}  // namespace cinder
