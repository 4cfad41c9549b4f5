/*
 * Turns the server's answer to a character creation into a CharacterData record, reading the scene
 * id from text.
 */
#include "client/startup/characters/server_register_response.h"

#include <charconv>

#include "base/text.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {

void TryAssignSceneToCharacter(CharacterData& record, std::string_view sceneValue) {
    if (IsBlank(sceneValue)) return;
    std::string_view number = TrimView(sceneValue);
    // from_chars takes a minus sign but no plus, so one is dropped here: "+12" reads as 12.
    if (number.starts_with('+')) number.remove_prefix(1);
    int32_t scene = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), scene);
    // The number must fill the whole text: "12a" gives 0, not 12, as does a value too large for
    // int32_t.
    record.idScene = error == std::errc() && end == number.data() + number.size() ? scene : 0;
}

CharacterData NewCharacterRecord(const CharacterResponseData& created) {
    CharacterData record;
    record.name = created.name;
    record.level = created.level;
    record.coins = created.coins;
    record.player_id = created.player_id;
    record.time_game = 0;
    auto& worn = record.ammunitions.emplace();
    for (const AmmunitionsRaw& raw : created.ammunitions) worn.emplace_back(raw.item);
    TryAssignSceneToCharacter(record, created.scene);
    return record;
}

}  // namespace cinder
