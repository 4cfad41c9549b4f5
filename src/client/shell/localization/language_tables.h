#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "client/shell/localization/server_text_index.h"

namespace cinder {

class CatalogNames;

/// The loaded key tables and the language in use: the service behind `L` and `LocalizationManager`.
class LanguageTables {
public:
    /// Numbers are written for the player as the language's readers write them while the tables exist.
    explicit LanguageTables(std::string_view language);
    ~LanguageTables();

    /// Starts parsing a language's table on a thread of its own, for the tables that are made later to take.
    static void ParseAhead(std::string_view language);

    const std::string& Language() const { return _language; }
    /// A table is loaded once; one that is missing or broken stays empty.
    void SwitchTo(std::string_view language);

    /// The current language's text, else the Russian one, else the key.
    std::string_view Get(std::string_view key) const;
    /// The same in another language, whose table is loaded on first use.
    std::string_view GetIn(std::string_view language, std::string_view key);
    const std::string* GetBase(std::string_view key) const { return _base->Find(key); }
    std::string Srv(std::string_view text);
    /// As `Srv`, with each value that names a thing of the catalogs put in in the current language.
    std::string SrvWithNames(std::string_view text, CatalogNames& names);
    /// Each key of the Russian table that begins with `prefix`, with its text, in the table's order.
    void ForEachBase(std::string_view prefix,
                     const std::function<void(std::string_view key, std::string_view text)>& each) const;

private:
    using Table = OrderedMap<std::string, std::string>;

    const Table& LoadTable(std::string_view language);
    std::string_view GetFrom(const Table& table, std::string_view key) const;
    const ServerTextIndex& ServerTexts();

    std::map<std::string, Table, std::less<>> _tables;
    std::string _language;
    const Table* _base = nullptr;
    const Table* _current = nullptr;
    std::optional<ServerTextIndex> _serverTexts;
};

}  // namespace cinder
