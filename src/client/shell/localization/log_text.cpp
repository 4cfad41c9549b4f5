/*
 * Gives texts and names in the log's fixed language by passing it explicitly to the tables and the
 * naming functions, so the player's current language is never consulted. Before the tables exist,
 * keys stand for themselves.
 */
#include "client/shell/localization/log_text.h"

#include <stdexcept>

#include "client/shell/localization/language_tables.h"
#include "client/shell/localization/naming.h"
#include "engine/scene/service.h"

namespace cinder::LogText {

std::string T(std::string_view key) {
    auto* tables = FindService<LanguageTables>();
    return std::string(tables ? tables->GetIn(Language, key) : key);
}

std::string TWithArgs(std::string_view key, std::span<const FormatArg> arguments) {
    auto* tables = FindService<LanguageTables>();
    if (!tables || arguments.empty()) return T(key);

    // The invariant culture is passed because the current one follows the player's language and
    // would change how numbers look in the log.
    auto text = TryFormat(tables->GetIn(Language, key), arguments, Culture::Invariant());
    if (!text) throw std::invalid_argument(fmt::format("The text '{}' does not fit its arguments", key));
    return *std::move(text);
}

std::string ItemName(const ItemDef& item) {
    return ItemNaming::GetDisplayNameIn(Language, item);
}

std::string CreatureName(std::string_view sentName) {
    return NpcNaming::GetDisplayNameIn(Language, sentName);
}

}  // namespace cinder::LogText
