/*
 * Looks texts up in the LanguageTables service, which each call finds anew, so nothing here holds
 * state or depends on when the tables appear. Without them a key or a server's text comes back
 * unchanged.
 */
#include "client/shell/localization/l.h"

#include <stdexcept>

#include "client/shell/localization/catalog_names.h"
#include "client/shell/localization/language_tables.h"
#include "engine/scene/service.h"

namespace cinder::L {

std::string T(std::string_view key) {
    const auto* tables = FindService<LanguageTables>();
    return std::string(tables ? tables->Get(key) : key);
}

std::string TWithArgs(std::string_view key, std::span<const FormatArg> arguments) {
    const auto* tables = FindService<LanguageTables>();
    // Without arguments the text skips the formatter, so its markers and stray braces cannot make
    // it throw.
    if (!tables || arguments.empty()) return T(key);

    auto text = TryFormat(tables->Get(key), arguments);
    // The message names the key, not the text, so that the faulty entry can be found in the
    // tables.
    if (!text) throw std::invalid_argument(fmt::format("The text '{}' does not fit its arguments", key));
    return *std::move(text);
}

std::string Srv(std::string_view text) {
    auto* tables = FindService<LanguageTables>();
    return tables ? tables->Srv(text) : std::string(text);
}

std::string SrvWithNames(std::string_view text) {
    auto* tables = FindService<LanguageTables>();
    return tables ? tables->SrvWithNames(text, Service<CatalogNames>()) : std::string(text);
}

}  // namespace cinder::L
