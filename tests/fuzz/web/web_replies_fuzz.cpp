// A hostile web API: its replies, as the client reads them. The first byte of an input picks the reply, the rest is
// its text, read as the part of the client that asked reads it, and then handled as far as that part does without a
// window: the texts that it shows are taken out, and a created character becomes a record of the menu.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "client/progression/mail/game_mail_ui.h"
#include "client/progression/profile/profile_info.h"
#include "client/shell/settings/sync/character_settings_snapshot.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/characters/server_register_response.h"
#include "client/startup/connection/account_reply.h"
#include "client/startup/connection/server_status.h"
#include "client/startup/entry/world_entry.h"
#include "client/startup/rename_player_panel.h"
#include "client/startup/signin/sign_in_replies.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/fuzz/support/seed_corpus.h"

namespace cinder {
namespace {

// For replies where the parse is all there is to exercise. Each instantiation has the signature of
// Reader, so it can stand in the table beside the handwritten ones.
template <class Reply>
void Read(std::string_view text) {
    (void)FromJson<Reply>(text);
}

void StatusReply(std::string_view text) {
    (void)FromJson<ServerStatusResponse>(text);
    const std::string message = ServerStatus::TryExtractStatusServerMessage(text);
    (void)ServerStatus::IsClientTooNewMessage(message);
    (void)ServerStatus::IsUnsupportedClientVersionMessage(message);
}

// All three calls take the raw text, so one that is no JSON at all still reaches the masking and
// the token check.
void SignInReply(std::string_view text) {
    std::optional<SignInReplies::VerifyResponse> verified;
    (void)SignInReplies::TryParseApiResponse(text, verified);
    (void)SignInReplies::MaskTokens(text);
    (void)SignInReplies::LooksLikeToken(text);
}

void CreatedCharacter(std::string_view text) {
    const auto reply = FromJson<ServerRegisterResponse>(text);
    // Two things may be absent: the whole reply, when the text does not parse, and the character
    // inside a reply that did.
    if (!reply || !reply->character) return;
    (void)NewCharacterRecord(*reply->character);
}

void SceneRoute(std::string_view text) {
    if (const auto route = FromJson<SceneRouteResponse>(text)) {
        // Starts from a blank character, so the scene id read back depends on nothing but the
        // server id of this reply.
        CharacterData character;
        TryAssignSceneToCharacter(character, route->serverId);
        (void)WorldEntry::ExtractSceneId(&character);
    }
}

void MailList(std::string_view text) {
    (void)GameMailUI::TryParseMailList(text);
    (void)GameMailUI::TryReadClaimResult(text);
    (void)GameMailUI::TryLegacyTextFallback(text);
    (void)GameMailUI::ParseGold(text);
}

void ProfileInfo(std::string_view text) {
    const auto info = ProfileRules::ParseProfileInfo(text);
    // The ammunition is read from the same text a second time, with the parsed profile beside it,
    // so a text that gives no profile stops before this.
    if (info) (void)ProfileRules::ReadAmmunition(text, *info);
}

/// Settings that another device saved, as the text the cloud keeps: normalised alone, and merged as the remote side
/// of the text before the first line feed and after it.
void CloudSettings(std::string_view text) {
    const std::string normal = CharacterSettingsSnapshot::Normalize(text);
    // Normalising must settle in one pass: a second pass over its own result has to change
    // nothing. The abort turns a difference into a crash that the fuzzer reports; the other
    // readers here compare no values.
    if (CharacterSettingsSnapshot::Normalize(normal) != normal) std::abort();
    (void)CharacterSettingsSnapshot::DefaultsSpeaking(text);
    // In the last seed the part before the line feed sets the language to "en" and the part after
    // it to "ru". A text without a line feed is only normalised.
    const size_t split = text.find('\n');
    if (split != std::string_view::npos)
        (void)CharacterSettingsSnapshot::Merge(normal, text.substr(0, split), text.substr(split + 1));
}

using Reader = void (*)(std::string_view);

// The position is part of the input format: the first byte modulo 16 picks the entry, so 15 is
// CloudSettings, 16 is StatusReply again and 200 is entry 8. Reordering, or inserting before the
// end, changes what the seeds and any saved corpus mean. The size is written out, and an entry
// left without an initialiser would be a null pointer, so it must grow together with the list.
constexpr std::array<Reader, 16> kReplies = {
    StatusReply,
    SignInReply,
    CreatedCharacter,
    SceneRoute,
    Read<SignInReplies::GuestResponse>,
    Read<SignInReplies::SimpleServerResponse>,
    Read<SignInReplies::RegistrationResponse>,
    Read<AmmunitionsRaw>,
    Read<CharacterAuthResponseRaw>,
    Read<AccountAuthResponseRaw>,
    Read<MenyOnline_1::TwoFaSettingsResponse>,
    Read<MenyOnline_1::BindingResponse>,
    Read<RenamePlayerPanel::RenameResponse>,
    MailList,
    ProfileInfo,
    CloudSettings,
};

// The inverse of what LLVMFuzzerTestOneInput takes apart: Seed(4, "{}") gives the three bytes 04
// 7B 7D.
Bytes Seed(uint8_t reply, std::string_view text) {
    Bytes seed = {reply};
    seed.insert(seed.end(), text.begin(), text.end());
    return seed;
}

// The numbers are positions in kReplies and must follow it. Every entry has at least one seed; the
// status reply has one for an allowed and one for a refused connection, and the mail reader has a
// list and a claim result.
std::vector<Bytes> Seeds() {
    return {
        Seed(0, R"({"allowConnect":true,"message":"","gameHost":"127.0.0.1","gamePort":7777})"),
        Seed(0, R"({"allowConnect":false,"message":"Техработы до 12:00"})"),
        Seed(1, R"({"status":"success","token":"abc.def.ghi","message":"Готово"})"),
        Seed(2, R"({"status":"success","character":{"name":"Путник","scene":"3","level":1}})"),
        Seed(3, R"({"allowConnect":true,"gameHost":"127.0.0.1","gamePort":7778,"sceneId":4})"),
        Seed(4, R"({"token":"abc"})"),
        Seed(5, R"({"status":"error","code":"rate","message":"Подождите","error":"x"})"),
        Seed(6, R"({"status":"ok","message":"Проверьте почту"})"),
        Seed(7, R"({"ammo":[{"name":"9x18","count":30}]})"),
        Seed(8, R"({"success":true,"characters":[{"name":"Путник","scene":3}],"message":""})"),
        Seed(9, R"({"success":true,"token":"t","login":"a","email":"a@b.c"})"),
        Seed(10, R"({"status":"success","enabled":true})"),
        Seed(11, R"({"status":"success","message":"Привязано"})"),
        Seed(12, R"({"status":"success","newName":"Бродяга","message":""})"),
        Seed(13, R"({"mails":[{"id":5,"sender":"Торговец","title":"Посылка","text":"Держи","gold":10,"read":false}]})"),
        Seed(13, R"({"code":"ok","message":"Получено"})"),
        Seed(14, R"({"name":"Путник","level":4,"rank":2,"ammunition":[{"name":"knife","slot":1}]})"),
        Seed(15, R"({"language":"en","musicVolume":0.5,"sound":true})"
                 "\n"
                 R"({"language":"ru"})"),
    };
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The seeds are cheap literals, so they are built at every start, even when the corpus is then
    // left alone.
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a reader with. An input of one byte is still run, with an
    // empty text.
    if (size == 0) return 0;
    // The view points into the fuzzer's buffer and no terminating zero follows it, so a reader
    // must go by its length and keep no reference to it after the call.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    cinder::kReplies[data[0] % cinder::kReplies.size()](text);
    return 0;
}
