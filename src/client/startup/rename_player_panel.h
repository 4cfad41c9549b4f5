#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Button;
class InputField;
class Label;

/// Renames the character with a rename item: the player types the new name, the web API renames the character, and
/// every place that knows the name follows. The item is used up only once the rename is confirmed. It sits in the
/// world's interface, on a holder that stays active.
class RenamePlayerPanel final : public Component {
public:
    /// The warehouse pages whose names follow the character to its new name.
    static constexpr int MaxSkladPagesToMigrate = 32;

    /// The web API's answer.
    struct RenameResponse {
        std::string status;
        std::string newName;
        std::string message;

        static void Fields(auto& field, auto& self) {
            field("status", self.status);
            field("newName", self.newName);
            field("message", self.message);
        }
    };

    /// The first panel made; null while the world's interface is not there.
    static inline Ref<RenamePlayerPanel> Instance;

    static void Describe(TypeBuilder<RenamePlayerPanel>& type);

    /// Opens the panel for the rename item in this slot.
    void Show(SlotType slotType, int32_t slotId, int32_t amount);
    void Hide();
    void OnConfirm();

    /// Moves the preferences kept under a character's name to its new name.
    static void MigrateNickPrefs(std::string_view oldNick, std::string_view newNick);
    static void MoveString(const std::string& oldKey, const std::string& newKey);
    static std::string GetUrl();

private:
    void OnCreate() override;

    Routine SendRenameRequest(std::string newName);
    /// Says on the status line what `make` gives, made again when the player changes the language.
    void ShowStatus(std::function<std::string()> make);
    void SetConfirmUsable(bool usable);

    Ref<Object> _panel;
    Ref<InputField> _inputField;
    Ref<Button> _confirmButton;
    Ref<Button> _cancelButton;
    Ref<Label> _descriptionText;
    Ref<Label> _statusText;

    SlotType _slotType{};
    int32_t _slotId = 0;
    int32_t _amount = 0;
};

}  // namespace cinder
