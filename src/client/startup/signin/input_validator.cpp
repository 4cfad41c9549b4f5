#include "client/startup/signin/input_validator.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"

namespace cinder {

void InputValidator::Describe(TypeBuilder<InputValidator>& type) {
    type.Field("inputField", &InputValidator::_inputField);
    type.Method("ValidateInput", &InputValidator::ValidateInput);
}

std::string InputValidator::Filter(std::string_view text) {
    std::string kept;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = NextCodePoint(text, offset);
        if (AllowedCharacters.find(character) != std::u32string_view::npos) AppendCodePoint(kept, character);
    }
    return kept;
}

void InputValidator::OnStart() {
    if (!_inputField) {
        Log::Error("[InputValidator] The input field to check is not set on {}.", Owner().Path());
        return;
    }
    _inputField->SetContentType(ContentType::Plain);
    _inputField->OnValueChanged.Subscribe(*this, &InputValidator::ValidateInput);
}

void InputValidator::OnDestroy() {
    if (_inputField) _inputField->OnValueChanged.Unsubscribe(*this);
}

void InputValidator::ValidateInput(const std::string& input) {
    if (!_inputField) {
        Log::Error("[InputValidator] The input field to check is not set on {}.", Owner().Path());
        return;
    }
    if (input.empty()) return;
    // Setting the text raises another change, which finds nothing left to remove.
    if (std::string kept = Filter(input); kept != input) _inputField->SetText(kept);
}

char32_t NoSpaceInputField::ValidateInput(std::string_view /*text*/, int /*charIndex*/, char32_t addedChar) {
    return addedChar == U' ' ? U'\0' : addedChar;
}

void NoSpaceInputField::OnCreate() {
    _inputField = Owner().Get<InputField>();
    if (!_inputField) Log::Error("{} {} has no input field.", LogPrefix, Owner().Path());
}

void NoSpaceInputField::OnEnable() {
    if (!_inputField) {
        Log::Error("{} {} has no input field to guard.", LogPrefix, Owner().Path());
        return;
    }
    _inputField->validate = &NoSpaceInputField::ValidateInput;
}

void NoSpaceInputField::OnDisable() {
    if (_inputField) _inputField->validate = nullptr;
}

}  // namespace cinder
