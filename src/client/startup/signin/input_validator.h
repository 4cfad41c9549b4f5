#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

class InputField;

/// Keeps only Latin and Russian letters, digits, the space and a few punctuation marks in an input field, whatever
/// was typed, pasted or set.
class InputValidator final : public Component {
public:
    static constexpr std::u32string_view AllowedCharacters =
        U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,?!_-+=:?*()! "
        U"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

    static void Describe(TypeBuilder<InputValidator>& type);

    /// The text without the characters that are not allowed.
    static std::string Filter(std::string_view text);

    void ValidateInput(const std::string& input);

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<InputField> _inputField;
};

/// Refuses a typed or pasted space in the input field of its object. Text set by code keeps its spaces.
class NoSpaceInputField final : public Component {
public:
    static constexpr std::string_view LogPrefix = "[NoSpaceInputField]";

    /// The character to insert, or U+0000 to refuse it.
    static char32_t ValidateInput(std::string_view text, int charIndex, char32_t addedChar);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<InputField> _inputField;
};

}  // namespace cinder
