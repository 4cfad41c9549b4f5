#include "client/shell/localization/localization_manager.h"

#include <algorithm>

#include "base/text.h"
#include "client/shell/localization/language_tables.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder::LocalizationManager {
namespace {

constexpr std::array<std::string_view, 8> kRussianSpeakingIsoCodes{"ru", "be", "uk", "kk", "ky", "uz", "tg", "tk"};

struct LanguageNews {
    Signal<> changed;
};

auto FindLanguage(std::string_view code) {
    return std::ranges::find(kLanguages, code, &Language::code);
}

/// The offered language that a speaker of `iso` reads best.
std::string_view NearestLanguage(std::string_view iso) {
    const bool readsRussian = std::ranges::count(kRussianSpeakingIsoCodes, ToLower(TrimView(iso))) > 0;
    return readsRussian ? kBaseLanguage : kEnglish;
}

}  // namespace

void Bootstrap() {
    if (FindService<LanguageTables>()) return;

    auto& preferences = Service<Preferences>();
    if (!IsSupported(preferences.GetString(kLanguagePrefsKey))) {
        preferences.SetString(kLanguagePrefsKey, NearestLanguage(Service<Platform>().language));
    }
    ProvideService<LanguageTables>(preferences.GetString(kLanguagePrefsKey));
}

std::string_view CurrentLanguage() {
    return kLanguages[CurrentLanguageIndex()].code;
}

int CurrentLanguageIndex() {
    const auto* tables = FindService<LanguageTables>();
    return tables ? static_cast<int>(FindLanguage(tables->Language()) - kLanguages.begin()) : 0;
}

std::string_view CurrentLanguageDisplay() {
    return kLanguages[CurrentLanguageIndex()].displayName;
}

bool IsSupported(std::string_view code) {
    return FindLanguage(code) != kLanguages.end();
}

void SetLanguage(std::string_view code) {
    Bootstrap();
    if (!IsSupported(code) || code == CurrentLanguage()) return;

    Service<LanguageTables>().SwitchTo(code);
    Service<Preferences>().SetString(kLanguagePrefsKey, code);
    OnLanguageChanged().Raise();
}

void ApplyPortalLanguage(std::string_view iso) {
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
