// Renaming a character with a rename item: the web API renames it, and the game server hears of the new name.

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Measured after trimming and in UTF-16 units, so ten Cyrillic letters fit although they take
// twenty bytes in UTF-8.
constexpr int kLongestName = 10;

// The name is written only after the checks have passed, so a refused request leaves the character
// as it was.
WebReply Rename(StandIn& server, const WebRequest& request) {
    const Account* account = server.accounts.FindByToken(request["authToken"]);
    if (!account) return WebReply::Refusal("Сессия недействительна. Войдите снова.");
    Character* character = nullptr;
    for (Character* own : server.accounts.CharactersOf(*account)) {
        // Both names are case-folded, and the search stays within the account that the token
        // belongs to.
        if (FoldCase(own->name) == FoldCase(request["currentName"])) character = own;
    }
    if (!character) return WebReply::Refusal("Персонаж не найден.");
    const std::string name = Trim(request["newName"]);
    if (name.empty() || Utf16Length(name) > kLongestName) return WebReply::Refusal("Имя: от 1 до 10 символов.");
    // The character's own present name does not count as taken, so asking for it again succeeds.
    if (const Character* other = server.accounts.FindCharacter(name); other && other != character) {
        return WebReply::Refusal(fmt::format("Имя «{}» уже занято.", name));
    }
    character->name = name;
    return WebReply::Of(Json().Set("status", "success").Set("newName", name).Set("message", "Имя изменено."));
}

}  // namespace

void InstallRename(StandIn& server) {
    server.web.On("player/rename_player.php", [&](const WebRequest& request) { return Rename(server, request); });
    // The notice changes nothing here: the web request has set the name, and this handler just
    // logs what the client says.
    server.On<PlayerRenameNotify>([](Peer& player, const PlayerRenameNotify& notice) {
        Log::Info("[StandIn] Персонаж {} теперь зовётся {}", player.character->id, notice.newName);
    });
}

}  // namespace cinder::standin
