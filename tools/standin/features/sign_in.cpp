// Signing an account in by login and password, or by the token of an earlier sign-in, with its characters.

#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

struct CharacterEntry {
    const Character* character = nullptr;

    static void Fields(auto& field, auto& self) {
        field("player_id", self.character->id);
        field("name", self.character->name);
        field("level", self.character->level);
        field("coins", self.character->money);
        field("idScene", self.character->scene);
        field("look", self.character->look);
    }
};

Json Refusal(std::string_view code, std::string_view error) {
    return Json().Set("code", code).Set("error", error);
}

WebReply SignIn(StandIn& server, const WebRequest& request) {
    Account* account = nullptr;
    std::string token;
    if (!request["loginUser"].empty()) {
        account = server.accounts.FindAccount(request["loginUser"]);
        if (!account || !account->HasPassword(request["loginPass"])) {
            return WebReply::Of(Refusal("wrong_credentials", "Неверный логин или пароль."));
        }
        token = account->IssueToken();
    } else if (!request["authToken"].empty()) {
        account = server.accounts.FindByToken(request["authToken"]);
        if (!account) return WebReply::Of(Refusal("invalid_token", "Недействительный токен. Войдите снова."));
        token = request["authToken"];
    } else {
        return WebReply::Of(Refusal("missing_credentials", "Необходим токен или логин с паролем."));
    }

    std::vector<CharacterEntry> characters;
    for (const Character* character : server.accounts.CharactersOf(*account)) characters.push_back({character});
    return WebReply::Of(Json()
                            .Set("code", "ok")
                            .Set("token", token)
                            .Set("email", account->email)
                            .Set("is_guest", account->isGuest ? 1 : 0)
                            .Set("max_characters", 3)
                            .Set("characters", ToJsonValue(characters)));
}

}  // namespace

void InstallSignIn(StandIn& server) {
    server.web.On("authorization/AuthorizationAccount.php",
                  [&](const WebRequest& request) { return SignIn(server, request); });
}

}  // namespace cinder::standin
