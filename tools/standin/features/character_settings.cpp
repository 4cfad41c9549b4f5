// Each character's settings, with a revision that refuses a write made from an older state.

#include "tools/standin/features/character_settings.h"

#include "base/parse.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Serves reading and writing through one web page: a request with a `settings` field writes, one
// without it reads, and both get the state as it then stands. From the saved settings the code
// also derives the language, for a single character in ReadsEnglish and for the client heard last
// in ClientReadsEnglish. An accepted write that changes the language of a character in play is
// passed on to his connection at once.
constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kConflict = 409;
/// The entry of the settings that names the client's language, and its English.
constexpr std::string_view kLanguageKey = "settings_language";
constexpr std::string_view kEnglish = "en";

struct SavedSettings {
    static constexpr std::string_view kSavedAs = "settings";

    // Null until the first accepted write, which the reply reports as `exists` being false.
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
        // Puts the settings and the revision beside the reply's other fields, not in an object of
        // their own.
        SavedSettings::Fields(field, self.saved);
        field("error", self.error);
    }
};

/// The language among the settings, which list entries of a key, a type and a value.
std::string LanguageIn(const Json& settings) {
    const Json* values = settings.IsObject() ? settings.Find("values") : nullptr;
    if (!values || !values->IsArray()) return {};
    for (const Json& entry : values->Items()) {
        const Json* key = entry.IsObject() ? entry.Find("key") : nullptr;
        const Json* value = key ? entry.Find("value") : nullptr;
        if (value && key->AsString() == kLanguageKey) return value->AsString().value_or("");
    }
    return {};
}

WebReply Answer(StandIn& server, const WebRequest& request) {
    Accounts& accounts = server.accounts;
    const Account* account = accounts.FindByToken(request["authToken"]);
    Character* character = accounts.FindCharacter(request["characterName"]);
    // An unknown token, an unknown character and a character of another account all get the same
    // answer.
    if (!account || !character || character->accountId != account->id) {
        return WebReply::Of(SettingsReply{"forbidden"}, kForbidden);
    }

    auto& saved = character->State<SavedSettings>();
    if (request.fields.contains("settings")) {
        const auto settings = Json::Parse(request["settings"]);
        if (!settings) return WebReply::Of(SettingsReply{"bad_settings"}, kBadRequest);
        // The writer names the revision he started from. With 4 stored, a write naming 4 is kept
        // as 5; a second one still naming 4 is refused and gets the settings of revision 5 back. A
        // missing or unreadable number matches nothing and is refused too.
        if (ParseInt64(request["revision"]) != saved.revision) {
            return WebReply::Of(SettingsReply{"conflict", character->id, saved}, kConflict);
        }
        // Has to be read before the next line replaces the settings it is read from.
        const bool wasEnglish = ReadsEnglish(*character);
        saved = {*settings, saved.revision + 1};
        server.State<HeardLanguage>().english = ReadsEnglish(*character);
        Peer* player = server.FindPlayer(character->name);
        // Only a real change of language, for the character now being played, retells the names;
        // other settings leave the connection alone.
        if (player && player->character == character && ReadsEnglish(*character) != wasEnglish) {
            RetellNames(server, *player);
            server.OnLanguageChanged.Raise(*player);
        }
    }
    return WebReply::Of(SettingsReply{"", character->id, saved});
}

}  // namespace

bool ReadsEnglish(Character& character) {
    return LanguageIn(character.State<SavedSettings>().settings) == kEnglish;
}

bool ClientReadsEnglish(StandIn& server) {
    return server.State<HeardLanguage>().english;
}

void InstallCharacterSettings(StandIn& server) {
    server.web.On("player/character_settings.php",
                  [&server](const WebRequest& request) { return Answer(server, request); });
}

}  // namespace cinder::standin
