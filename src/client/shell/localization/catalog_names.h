#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"
#include "shared/catalogs/translations.h"

namespace cinder {

/// The names that the game's catalogs give its items, creatures and locations in every language, found by any of
/// them: a server puts such a name into a sentence in the language of its reader, and a sentence told again in
/// another language takes the name in that one.
class CatalogNames {
public:
    /// A catalog that gives its names with `Add`, read when a name is first looked up after this.
    void AddSource(std::function<void(CatalogNames&)> source);
    /// A thing whose Russian name is `russian`, found too by `key` where something else identifies it. Of two things
    /// found by one name the first added wins.
    void Add(std::string_view russian, const Translations& translations, std::string_view key = {});

    /// The name in `language` of the thing that `name` names in any language; none where no catalog gives that name.
    std::optional<std::string> NameIn(std::string_view language, std::string_view name);

    /// Says that the value "{number}" of the server's text of `key` names a thing of the catalogs, or with a
    /// `separator` a list of such names joined by it. No other value is taken for one: a player may be called as an
    /// item or a creature is.
    void ValueNames(std::string_view key, std::string_view number, std::string_view separator = {});
    /// The value "{number}" of the text of `key` in `language`: each name that it was said to hold as the catalogs
    /// give it there, and any other value as it stands.
    std::string ValueIn(std::string_view language, std::string_view key, std::string_view number, std::string value);

private:
    struct Named {
        std::string russian;
        Translations translations;
    };

    void Index(std::string_view name, size_t entry);

    std::vector<std::function<void(CatalogNames&)>> _unread;
    std::vector<Named> _named;
    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> _byName;
    /// The separator of each value that names things, empty where it names one.
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> _namingValues;
};

class LanguageTables;

/// Adds the text of `key` as a thing's name in every language, found by `alias` too.
void AddTextAsName(CatalogNames& names, LanguageTables& tables, std::string_view key, std::string_view alias = {});

/// The names that the localisation knows by itself: the creatures' of their catalog and the locations', which are
/// texts of the "location." keys.
void AddCreatureAndLocationNames(CatalogNames& names);

}  // namespace cinder
