/*
 * Loads one table of texts per language, keeps it for the life of the object and answers lookups
 * from the current one with Russian behind it. ParseAhead may start on a table before the object
 * exists, and LoadTable later takes that result if the text has not changed. Sentences from a
 * server go the other way: an index over the Russian table finds their key, and the text of that
 * key is filled with the captured values. Switching the language also switches the culture by
 * which numbers are written.
 */
#include "client/shell/localization/language_tables.h"

#include <future>

#include "base/culture.h"
#include "base/json_value.h"
#include "base/log.h"
#include "client/shell/localization/catalog_names.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/resources.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr std::string_view ResourcesFolder = "Localization";

using Table = OrderedMap<std::string, std::string>;

Result<Table> ParseTable(std::string_view text) {
    const auto parsed = Json::Parse(text);
    if (!parsed) return Fail(parsed.error());
    if (!parsed->IsObject() && !parsed->IsNull()) return Fail("an object was expected");
    Table table;
    // A value that does not read as a string is kept as an empty text, which GetFrom then passes
    // over.
    for (const auto& [key, value] : parsed->Members()) table.insert_or_assign(key, value.AsString().value_or(""));
    return table;
}

/// How the language's readers write numbers: Russian puts narrow no-break spaces between the groups of thousands
/// and a comma before the fraction, English commas between the groups and a point before the fraction.
Culture CultureOf(std::string_view language) {
    if (language == LocalizationManager::BaseLanguage) return {.decimalSeparator = ",", .groupSeparator = "\u202F"};
    return {.decimalSeparator = ".", .groupSeparator = ","};
}

std::optional<std::string> ReadTable(std::string_view language) {
    return Resources::ReadText(fmt::format("{}/{}", ResourcesFolder, language));
}

/// Tables that are being parsed on threads of their own, by language, with the text that each is parsed from.
struct TablesAhead {
    // The order of the members matters: they are destroyed in reverse, and a future from
    // std::async waits for its thread, so the text outlives the thread that reads it.
    struct Parsing {
        std::string text;
        std::future<Result<Table>> table;
    };
    std::map<std::string, Parsing, std::less<>> parsing;
};

}  // namespace

void LanguageTables::ParseAhead(std::string_view language) {
    auto text = ReadTable(language);
    if (!text) return;
    auto& parsing = Service<TablesAhead>().parsing[std::string(language)];
    parsing.text = std::move(*text);
    // The thread reads the text by reference from the map's node, which stays in place when other
    // languages are added.
    parsing.table = std::async(std::launch::async, [&text = parsing.text] { return ParseTable(text); });
}

// Calling LoadTable this early works because _tables is declared before _base and is already
// constructed. SwitchTo then sets the remaining state.
LanguageTables::LanguageTables(std::string_view language) : _base(&LoadTable(LocalizationManager::BaseLanguage)) {
    SwitchTo(language);
}

LanguageTables::~LanguageTables() {
    Culture::SetCurrent(std::nullopt);
}

void LanguageTables::SwitchTo(std::string_view language) {
    _language = language;
    _current = &LoadTable(language);
    Culture::SetCurrent(CultureOf(language));
}

std::string_view LanguageTables::Get(std::string_view key) const {
    return GetFrom(*_current, key);
}

std::string_view LanguageTables::GetIn(std::string_view language, std::string_view key) {
    return GetFrom(LoadTable(language), key);
}

// An empty text counts as missing. The result views either a table or the caller's own key, so the
// key must outlive it.
std::string_view LanguageTables::GetFrom(const Table& table, std::string_view key) const {
    for (const Table* in : {&table, _base}) {
        if (const std::string* text = in->Find(key); text && !text->empty()) return *text;
    }
    return key;
}

std::string LanguageTables::Srv(std::string_view text) {
    // The sentence is already Russian, so no search is needed. Comparing addresses is enough
    // because LoadTable returns the same table for the same language.
    if (text.empty() || _current == _base) return std::string(text);

    const auto match = ServerTexts().Find(text);
    return match ? match->Fill(Get(match->key)) : std::string(text);
}

std::string LanguageTables::SrvWithNames(std::string_view text, CatalogNames& names) {
    // In Russian too: a name may have come in another language.
    const auto match = text.empty() ? std::nullopt : ServerTexts().Find(text);
    if (!match) return std::string(text);
    return match->Fill(Get(match->key), [&](std::string_view number, std::string value) {
        return names.ValueIn(_language, match->key, number, std::move(value));
    });
}

void LanguageTables::ForEachBase(std::string_view prefix,
                                 const std::function<void(std::string_view key, std::string_view text)>& each) const {
    for (const auto& [key, text] : *_base) {
        if (key.starts_with(prefix)) each(key, text);
    }
}

const ServerTextIndex& LanguageTables::ServerTexts() {
    // Built on first use, as it compiles a pattern for each server text with markers. The Russian
    // table does not change once loaded, so the index stays valid.
    if (!_serverTexts) _serverTexts.emplace(*_base);
    return *_serverTexts;
}

const LanguageTables::Table& LanguageTables::LoadTable(std::string_view language) {
    // The entry is made before the file is read, so a failed load leaves an empty table and is
    // neither retried nor logged again. Nodes of a std::map do not move, which keeps _base and
    // _current valid as more languages load.
    const auto [entry, isNew] = _tables.try_emplace(std::string(language));
    Table& table = entry->second;
    if (!isNew) return table;

    const auto text = ReadTable(language);
    if (!text) {
        Log::Error("[Localization] Не найден файл Resources/Localization/{}.json", language);
        return table;
    }
    // A table parsed ahead counts only if the text is still the same, as another pack may have been mounted since.
    std::optional<Result<Table>> parsed;
    auto& ahead = Service<TablesAhead>().parsing;
    if (const auto found = ahead.find(language); found != ahead.end()) {
        // Waits for the thread if it is still parsing. When the texts differ, the erase below does
        // the waiting and the table is parsed here instead.
        if (found->second.text == *text) parsed = found->second.table.get();
        ahead.erase(found);
    }
    if (!parsed) parsed = ParseTable(*text);
    if (!*parsed) {
        Log::Error("[Localization] Ошибка разбора {}.json: {}", language, parsed->error());
    } else {
        table = std::move(**parsed);
    }
    return table;
}

}  // namespace cinder
