#pragma once

#include <string>
#include <string_view>

#include "shared/catalogs/translations.h"

/// Chooses among the translations that a catalog record carries beside its Russian text.
namespace cinder::Localized {

/// The current language's entry; `baseText` in Russian, and when that entry is missing or empty.
std::string Pick(std::string_view baseText, const Translations& translations);
/// The same in another language.
std::string PickIn(std::string_view language, std::string_view baseText, const Translations& translations);
/// The same for translations written as a JSON object. Malformed text silently gives `baseText`.
std::string PickFromJson(std::string_view baseText, std::string_view translationsJson);

}  // namespace cinder::Localized
