// Each character's settings, with a revision that refuses a write made from an older state.

#include "base/parse.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kConflict = 409;

struct SavedSettings {
    static constexpr std::string_view kSavedAs = "settings";

    Json settings;
    int64_t revision = 0;

    static void Fields(auto& field, auto& self) {
        field("settings", self.settings);
        field("revision", self.revision);
    }
};

struct SettingsReply {
    std::string error;
    int32_t playerId = 0;
    SavedSettings saved;

    static void Fields(auto& field, auto& self) {
        field("ok", self.error.empty());
        field("exists", !self.saved.settings.IsNull());
        field("playerId", self.playerId);
        SavedSettings::Fields(field, self.saved);
        field("error", self.error);
    }
};

WebReply Answer(Accounts& accounts, const WebRequest& request) {
    const Account* account = accounts.FindByToken(request["authToken"]);
    Character* character = accounts.FindCharacter(request["characterName"]);
    if (!account || !character || character->accountId != account->id) {
        return WebReply::Of(SettingsReply{"forbidden"}, kForbidden);
    }

    auto& saved = character->State<SavedSettings>();
    if (request.fields.contains("settings")) {
        const auto settings = Json::Parse(request["settings"]);
        if (!settings) return WebReply::Of(SettingsReply{"bad_settings"}, kBadRequest);
        if (ParseInt64(request["revision"]) != saved.revision) {
            return WebReply::Of(SettingsReply{"conflict", character->id, saved}, kConflict);
        }
        saved = {*settings, saved.revision + 1};
    }
    return WebReply::Of(SettingsReply{"", character->id, saved});
}

}  // namespace

void InstallCharacterSettings(StandIn& server) {
    server.web.On("player/character_settings.php",
                  [&server](const WebRequest& request) { return Answer(server.accounts, request); });
}

}  // namespace cinder::standin
