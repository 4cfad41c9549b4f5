/*
 * Decides which language the player reads and remembers it in the preferences, while
 * LanguageTables holds the texts and the language in use. Bootstrap creates that service from the
 * stored code or, failing that, from the system's language. Later changes go through SetLanguage,
 * which switches the tables, stores the code and then tells the listeners.
 */
#include "client/shell/localization/localization_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/shell/localization/language_tables.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder::LocalizationManager {
namespace {

constexpr std::array<std::string_view, 8> RussianSpeakingIsoCodes{"ru", "be", "uk", "kk", "ky", "uz", "tg", "tk"};

// A service apart from the tables, so that listeners can subscribe before Bootstrap has run.
struct LanguageNews {
    Signal<> changed;
};

auto FindLanguage(std::string_view code) {
    return std::ranges::find(Languages, code, &Language::code);
}

/// The offered language that a speaker of `iso` reads best.
std::string_view NearestLanguage(std::string_view iso) {
    // The code must match whole, apart from case and outer spaces: "KK" gives Russian, "de" or an
    // empty code English.
    const bool readsRussian = std::ranges::count(RussianSpeakingIsoCodes, ToLower(TrimView(iso))) > 0;
    return readsRussian ? BaseLanguage : kEnglish;
}

}  // namespace

void Bootstrap() {
    if (FindService<LanguageTables>()) return;

    auto& preferences = Service<Preferences>();
    if (!IsSupported(preferences.GetString(LanguagePrefsKey))) {
        const Platform& platform = Service<Platform>();
        if (!platform.languageError.empty()) {
            Log::Warning("[Localization] Не удалось определить локаль ОС: {}", platform.languageError);
        }
        preferences.SetString(LanguagePrefsKey, NearestLanguage(platform.language));
    }
    // The code is a supported one by now, which CurrentLanguageIndex relies on: an unlisted code
    // would give an index past the end of Languages.
    ProvideService<LanguageTables>(preferences.GetString(LanguagePrefsKey));
}

std::string_view CurrentLanguage() {
    return Languages[CurrentLanguageIndex()].code;
}

int CurrentLanguageIndex() {
    const auto* tables = FindService<LanguageTables>();
    return tables ? static_cast<int>(FindLanguage(tables->Language()) - Languages.begin()) : 0;
}

std::string_view CurrentLanguageDisplay() {
    return Languages[CurrentLanguageIndex()].displayName;
}

bool IsSupported(std::string_view code) {
    return FindLanguage(code) != Languages.end();
}

void SetLanguage(std::string_view code) {
    // Makes sure that the tables exist before they are switched, even if this is the first call of
    // all.
    Bootstrap();
    if (!IsSupported(code) || code == CurrentLanguage()) return;

    Service<LanguageTables>().SwitchTo(code);
    Service<Preferences>().SetString(LanguagePrefsKey, code);
    // Raised last, so that listeners who ask for texts or the stored code already get the new
    // language.
    OnLanguageChanged().Raise();
}

void ApplyPortalLanguage(std::string_view iso) {
    // An empty code leaves the choice alone; NearestLanguage would turn it into English.
    if (!iso.empty()) SetLanguage(NearestLanguage(iso));
}

Signal<>& OnLanguageChanged() {
    return Service<LanguageNews>().changed;
}

std::optional<std::string> GetBase(std::string_view key) {
    const auto* tables = FindService<LanguageTables>();
    const std::string* text = tables ? tables->GetBase(key) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

}  // namespace cinder::LocalizationManager
