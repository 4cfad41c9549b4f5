/*
 * Builds a label's text from a key and string arguments, and builds it again on enabling, on Init
 * and on a language change. Refresh does all the work from the public fields, so code that changes
 * a field directly has to call it afterwards.
 */
#include "client/economy/donations/shop_label.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/plural.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ShopLabel::Describe(TypeBuilder<ShopLabel>& type) {
    type.Field("key", &ShopLabel::key);
    type.Field("arguments", &ShopLabel::arguments);
    type.Field("counted", &ShopLabel::counted);
}

void ShopLabel::Init(std::string value, std::vector<std::string> args) {
    key = std::move(value);
    arguments = std::move(args);
    Refresh();
}

void ShopLabel::Refresh() {
    Label* label = Owner().Get<Label>();
    if (!label) return;
    // A whole number in its plain writing goes to the text as a number, so that the text may group it ("{0:N0}").
    std::vector<FormatArg> values;
    // One place more than the arguments, for the counted noun.
    values.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        int64_t number = 0;
        const char* end = argument.data() + argument.size();
        const auto [stop, error] = std::from_chars(argument.data(), end, number);
        // Writing the number back must give the same string: "15" goes as a number, while "007",
        // "-0" and "3d" stay text.
        if (error == std::errc{} && stop == end && std::to_string(number) == argument) {
            values.emplace_back(number);
        } else {
            values.emplace_back(argument);
        }
    }
    std::string noun;
    if (!counted.empty() && !arguments.empty()) {
        int64_t count = 0;
        const std::string& first = arguments.front();
        // A first argument that does not start with a number leaves the count at 0. The noun goes
        // last, so with one argument it is {1}.
        std::from_chars(first.data(), first.data() + first.size(), count);
        noun = CountedWord(count, counted);
        values.emplace_back(noun);
    }
    label->SetText(L::TWithArgs(key, values));
}

void ShopLabel::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] { Refresh(); });
    Refresh();
}

}  // namespace cinder
