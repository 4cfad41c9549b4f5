/*
 * Picks a record's text for a language from its map of translations, with the base text as the
 * fallback. All three functions end in PickIn, unless the JSON cannot be read.
 */
#include "client/shell/localization/localized.h"

#include "base/json.h"
#include "client/shell/localization/localization_manager.h"

namespace cinder::Localized {

std::string Pick(std::string_view baseText, const Translations& translations) {
    return PickIn(LocalizationManager::CurrentLanguage(), baseText, translations);
}

std::string PickIn(std::string_view language, std::string_view baseText, const Translations& translations) {
    // Returns before the map is searched, so a Russian entry among the translations has no effect
    // here. A caller that wants it must pass it as the base text, as ItemNaming does.
    if (language == LocalizationManager::BaseLanguage) return std::string(baseText);

    const auto entry = translations.find(std::string(language));
    return entry == translations.end() || entry->second.empty() ? std::string(baseText) : entry->second;
}

std::string PickFromJson(std::string_view baseText, std::string_view translationsJson) {
    const auto translations = FromJson<Translations>(translationsJson);
    return translations ? Pick(baseText, *translations) : std::string(baseText);
}

}  // namespace cinder::Localized
