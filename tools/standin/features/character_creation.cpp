// Characters made from the character menu, over the game connection before any login.

#include <fmt/format.h>

#include "base/text.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/missions.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Turns one registration request into one JSON reply. Create goes through its checks in order and
// answers with the first that fails; the account gains a character only after all have passed. The
// peer has no character yet, so the account is found by the token in the request alone.
constexpr int kMaxCharacters = 3;
constexpr int kLongestName = 10;

// Has the same `success` and `message` keys as the reply to a created character, so a client can
// read either in one way.
std::string Refusal(std::string_view message) {
    return Json().Set("success", false).Set("message", message).ToString();
}

std::string Create(StandIn& server, const RegisterUserRequestMsg& request) {
    const Account* account = server.accounts.FindByToken(request.token);
    if (!account) return Refusal("Недействительный токен.");
    const std::string name = Trim(request.namePlayer);
    // Measured after trimming and in UTF-16 units, not bytes: ten Cyrillic letters take 20 bytes
    // in UTF-8 but count as 10 and pass.
    if (name.empty() || Utf16Length(name) > kLongestName) return Refusal("Имя: от 1 до 10 символов.");
    if (server.accounts.FindCharacter(name)) return Refusal(fmt::format("Имя «{}» уже занято.", name));
    // With three characters already on the account, a fourth is refused.
    if (server.accounts.CharactersOf(*account).size() >= kMaxCharacters)
        return Refusal("Больше персонажей создать нельзя.");

    Character& character = server.accounts.AddCharacter(*account, name);
    character.look = request.look.value_or(std::string());
    BeginStoryAtFirstMission(character);
    return Json()
        .Set("success", true)
        .Set("message", fmt::format("Персонаж «{}» создан.", name))
        .Set("character", Json()
                              .Set("player_id", character.id)
                              .Set("name", character.name)
                              .Set("level", character.level)
                              .Set("coins", character.money)
                              .Set("scene", std::to_string(character.scene))
                              // The starting kit is on him from the first: the menu's figure wears it.
                              .Set("ammunitions", ToJsonValue(WornBy(character))))
        .ToString();
}

}  // namespace

void InstallCharacterCreation(StandIn& server) {
    server.OnAnyPeer<RegisterUserRequestMsg>([&](Peer& peer, const RegisterUserRequestMsg& request) {
        peer.Send(RegisterUserResponseMsg{.info = Create(server, request)});
    });
}

}  // namespace cinder::standin
