#include "client/shell/localization/language_tables.h"

#include "base/json_value.h"
#include "base/log.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/resources.h"

namespace cinder {
namespace {

constexpr std::string_view ResourcesFolder = "Localization";

Result<Json> ParseTable(std::string_view text) {
    auto table = Json::Parse(text);
    if (table && !table->IsObject() && !table->IsNull()) return Fail("an object was expected");
    return table;
}

}  // namespace

LanguageTables::LanguageTables(std::string_view language) : _base(&LoadTable(LocalizationManager::BaseLanguage)) {
    SwitchTo(language);
}

void LanguageTables::SwitchTo(std::string_view language) {
    _language = language;
    _current = &LoadTable(language);
}

std::string_view LanguageTables::Get(std::string_view key) const {
    for (const Table* table : {_current, _base}) {
        if (const std::string* text = table->Find(key); text && !text->empty()) return *text;
    }
    return key;
}

std::string LanguageTables::Srv(std::string_view text) {
    if (text.empty() || _current == _base) return std::string(text);

    if (!_serverTexts) _serverTexts.emplace(*_base);
    const auto match = _serverTexts->Find(text);
    return match ? match->Fill(Get(match->key)) : std::string(text);
}

const LanguageTables::Table& LanguageTables::LoadTable(std::string_view language) {
    const auto [entry, isNew] = _tables.try_emplace(std::string(language));
    Table& table = entry->second;
    if (!isNew) return table;

    const auto text = Resources::ReadText(fmt::format("{}/{}", ResourcesFolder, language));
    if (!text) {
        Log::Error("[Localization] Не найден файл Resources/Localization/{}.json", language);
    } else if (const auto parsed = ParseTable(*text); !parsed) {
        Log::Error("[Localization] Ошибка разбора {}.json: {}", language, parsed.error());
    } else {
        for (const auto& [key, value] : parsed->Members()) table.insert_or_assign(key, value.AsString().value_or(""));
    }
    return table;
}

}  // namespace cinder
