// The web client of the shared maps and items: what it sends, the one text that each kind of failure gives, the
// count of requests that run, the previews it keeps and the downloads it remembers.

#include "editor/maps/web/shared_maps_api.h"

#include <gtest/gtest.h>

#include "client/startup/loading/token_store.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/crypto/rsa.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/shared_web.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kMaps = "maps/shared_maps.php";

// Gives a blank picture of the wanted size as base64 text, the form in which a preview travels
// inside the JSON and the upload form.
std::string PngOf(int width, int height) {
    const std::string file = EncodePng(Bitmap(width, height));
    return ToBase64({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}

class SharedMapsWeb : public EditorPlay {
protected:
    void SetUp() override {
        // The count of running requests is static and would carry over from an earlier test, while
        // the tests here compare it with exact numbers.
        SharedMapsApi::SetPending(0);
        ASSERT_TRUE(OpenEditor());
    }
    // Without a saved token Post fails before it sends anything, so a test that expects traffic
    // calls this first.
    void SignIn() { TokenStore::Save(server.TokenFor("Путник")); }

    /// Starts a request on the editor and waits until it ends.
    void Send(SharedMapsApi::Fields fields, std::optional<KitTexts::Text> busy = std::nullopt,
              std::string script = std::string(kMaps)) {
        // Both results are cleared first, or the wait below would end at once on what an earlier
        // request left. Anything needed from an old reply must be copied before the next Send.
        reply.reset();
        error.reset();
        Editor().StartRoutine(SharedMapsApi::Post(
            Editor().Ui(), std::move(script), std::move(fields), std::move(busy),
            [this](SharedMapsApi::Response answer) { reply = std::move(answer); },
            [this](std::string text) { error = std::move(text); }));
        // The limit has to outlast the client's own time limit, since a reply that never comes
        // ends only through that. A failed ASSERT leaves just this helper and not the calling
        // test, so callers check reply or error themselves.
        ASSERT_TRUE(RunUntil([this] { return reply || error; }, 40s));
    }

    std::optional<SharedMapsApi::Response> reply;
    std::optional<std::string> error;
};

TEST_F(SharedMapsWeb, WithoutATokenEveryRequestFailsAtOnceAndSendsNothing) {
    TokenStore::Delete();
    bool failed = false;
    // The failure callback runs inside StartRoutine: the flag is checked right after it, with no
    // frame in between.
    Editor().StartRoutine(SharedMapsApi::Post(
        Editor().Ui(), {{"action", "list"}}, KitTexts::Plain("Загрузка карт…"), [](SharedMapsApi::Response) { FAIL(); },
        [&failed](std::string text) {
            EXPECT_EQ(text, "Нужен вход в аккаунт");
            failed = true;
        }));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    EXPECT_EQ(SharedMapsApi::Pending(), 0);
    // Gives a request that was sent by mistake the time to arrive, so that the empty record below
    // means something.
    RunFor(1s);
    EXPECT_TRUE(server.web.Received(kMaps).empty());
    EXPECT_FALSE(SharedMapsApi::HasAccount());
}

TEST_F(SharedMapsWeb, ARequestCarriesTheTokenAndEveryFieldAndShowsItsBusyNoticeWhileItRuns) {
    SignIn();
    // The two seconds of delay keep the request running long enough to see the busy notice and a
    // count of 1 after three frames.
    server.web.ReplyNext(std::string(kMaps), {.body = R"({"ok":true,"hasMore":true,"limit":3})", .delay = 2s});
    reply.reset();
    // A field without a value must still be sent, so the check on "note" looks for its presence
    // and not for a text. The failure callback may be null.
    Editor().StartRoutine(SharedMapsApi::Post(
        Editor().Ui(), {{"action", "list"}, {"sort", "top"}, {"note", std::nullopt}}, KitTexts::Plain("Загрузка карт…"),
        [this](SharedMapsApi::Response answer) { reply = std::move(answer); }, nullptr));
    RunFrames(3);
    EXPECT_EQ(SharedMapsApi::Pending(), 1);
    EXPECT_TRUE(player.Sees("Загрузка карт…"));
    ASSERT_TRUE(RunUntil([this] { return reply.has_value(); }, 10s));
    EXPECT_EQ(SharedMapsApi::Pending(), 0);
    EXPECT_FALSE(Editor().Ui()->ModalOpen());

    const auto sent = server.web.Received(kMaps);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["authorizationToken"], *TokenStore::Load());
    EXPECT_EQ(sent[0]["action"], "list");
    EXPECT_EQ(sent[0]["sort"], "top");
    EXPECT_TRUE(sent[0].fields.contains("note"));
    EXPECT_TRUE(reply->hasMore);
    EXPECT_EQ(reply->limit, 3);
    // Fields that the reply leaves out can be told from real values: the count of own maps is -1,
    // not 0, and the list of maps is unset, not empty.
    EXPECT_EQ(reply->myCount, -1);
    EXPECT_FALSE(reply->maps.has_value());
}

TEST_F(SharedMapsWeb, EachKindOfFailureHasItsOwnText) {
    SignIn();
    // The HTTP status is judged before the body: 404 and 500 each give a fixed text although their
    // bodies hold an error of their own. With a good status, a body that is no JSON object is
    // unintelligible, an object without "ok" or with an empty error gives the general text, and
    // only a filled error is shown word for word. A reply that never comes reads the same as
    // status 500.
    const struct {
        standin::WebReply reply;
        std::string_view text;
    } cases[] = {
        {{.body = R"({"ok":false,"error":"нет"})", .status = 404}, "Сервис пока недоступен"},
        {{.body = R"({"ok":false,"error":"Карта скрыта"})", .status = 500}, "Нет связи с сервером"},
        {{.body = "<html>не то</html>"}, "Сервер ответил непонятно"},
        {{.body = "null"}, "Сервер ответил непонятно"},
        {{.body = "{}"}, "Ошибка сервера"},
        {{.body = R"({"ok":false,"error":""})"}, "Ошибка сервера"},
        {{.body = R"({"ok":false,"error":"Лимит карт"})"}, "Лимит карт"},
        {{.body = "{}", .delay = standin::WebReply::kNever}, "Нет связи с сервером"},
    };
    for (const auto& each : cases) {
        server.web.ReplyNext(std::string(kMaps), each.reply);
        Send({{"action", "list"}});
        EXPECT_EQ(error.value_or("(a reply)"), each.text) << each.reply.body;
        EXPECT_EQ(SharedMapsApi::Pending(), 0);
    }
}

// Departs from counting a request out only when it ends: one whose host stops it would count for ever.
TEST_F(SharedMapsWeb, AStoppedRequestIsAbortedAndCountedOut) {
    SignIn();
    // The server never answers, so in this short test nothing but Stop can end the request.
    server.web.ReplyNext(std::string(kMaps), {.body = R"({"ok":true})", .delay = standin::WebReply::kNever});
    bool called = false;
    RoutineHandle running = Editor().StartRoutine(SharedMapsApi::Post(
        nullptr, {{"action", "list"}}, std::nullopt, [&called](SharedMapsApi::Response) { called = true; },
        [&called](std::string) { called = true; }));
    RunFrames(3);
    EXPECT_EQ(SharedMapsApi::Pending(), 1);
    running.Stop();
    // Checked before another frame runs: stopping must itself count the request out. The second
    // that follows shows that neither callback comes late.
    EXPECT_EQ(SharedMapsApi::Pending(), 0);
    RunFor(1s);
    EXPECT_FALSE(called);
}

TEST_F(SharedMapsWeb, APreviewIsFetchedOnceAndOneTooLargeByItsHeaderIsNoPicture) {
    SignIn();
    server.web.ReplyNext(std::string(kMaps), {.body = fmt::format(R"({{"ok":true,"png":"{}"}})", PngOf(320, 200))});
    Asset<Texture> picture;
    bool called = false;
    // Clears the flag and the picture before each call, so that both tell of this load alone. The
    // callback also runs when there is no picture, with an empty asset.
    const auto load = [&](int32_t id) {
        called = false;
        picture = nullptr;
        Editor().StartRoutine(SharedMapsApi::LoadPreview(id, [&](Asset<Texture> got) {
            picture = std::move(got);
            called = true;
        }));
    };
    load(7);
    ASSERT_TRUE(RunUntil([&] { return called; }, 10s));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 320);
    // The second load answers before any frame has run and leaves the record at one request, so
    // the picture came from the kept previews.
    load(7);
    EXPECT_TRUE(called);
    EXPECT_TRUE(picture);
    EXPECT_EQ(server.web.Received(kMaps).size(), 1u);
    EXPECT_EQ(server.web.Received(kMaps)[0]["action"], "preview");
    EXPECT_EQ(server.web.Received(kMaps)[0]["id"], "7");

    // Departs from decoding whatever size the picture claims: a preview is at most 320 by 200.
    for (const std::string& png : {PngOf(321, 200), PngOf(320, 201), std::string("AAAA"), std::string("не base64")}) {
        // Each round needs a fresh request for id 8, so a failure must not be kept. The pictures
        // are one pixel too wide, one pixel too high, valid base64 that is no PNG, and text that
        // is no base64.
        server.web.ReplyNext(std::string(kMaps), {.body = fmt::format(R"({{"ok":true,"png":"{}"}})", png)});
        load(8);
        ASSERT_TRUE(RunUntil([&] { return called; }, 10s));
        EXPECT_FALSE(picture) << png.substr(0, 12);
        EXPECT_FALSE(SharedMapsApi::Previews().contains(8));
    }
    SharedMapsApi::ForgetPreview(7);
    EXPECT_FALSE(SharedMapsApi::Previews().contains(7));
}

TEST_F(SharedMapsWeb, TheStandInKeepsAPublishedMapListsItAndSignsItsDownload) {
    SignIn();
    const std::string document = R"({"name":"Лес","sizeX":40,"sizeY":30,"objects":[{"key":"Береза"}]})";
    Send({{"action", "upload"},
          {"title", "Лес"},
          {"map", document},
          {"character_name", "Путник"},
          {"replace_id", "0"},
          {"preview", PngOf(320, 200)}},
         KitTexts::Plain("Выкладываем карту…"));
    ASSERT_TRUE(reply) << error.value_or("");

    Send({{"action", "list"}, {"sort", "mine"}, {"mine", "1"}, {"page", "0"}});
    ASSERT_TRUE(reply && reply->maps) << error.value_or("");
    ASSERT_EQ(reply->maps->size(), 1u);
    // A copy, because each later Send destroys the reply that holds the list, while the id is
    // needed to the end.
    const SharedMapsApi::MapInfo line = reply->maps->at(0);
    EXPECT_EQ(line.title, "Лес");
    EXPECT_EQ(line.author, "Путник");
    EXPECT_EQ(line.sizeX, 40);
    EXPECT_EQ(line.objects, 1);
    EXPECT_TRUE(line.mine);
    EXPECT_TRUE(line.hasPreview);
    EXPECT_EQ(reply->myCount, 1);
    EXPECT_EQ(reply->limit, 3);
    EXPECT_FALSE(reply->hasMore);

    Send({{"action", "get"}, {"id", std::to_string(line.id)}});
    ASSERT_TRUE(reply && reply->map) << error.value_or("");
    EXPECT_EQ(*reply->map, document);
    EXPECT_EQ(reply->protectionVersion, 1);
    EXPECT_EQ(reply->protectionId, line.id);
    const auto digest = Sha256({reinterpret_cast<const uint8_t*>(document.data()), document.size()});
    EXPECT_EQ(reply->protectionHash.value_or(""), ToHex(digest));
    // Rebuilds the signed text: the fixed first line, then map id, account id, player id, time of
    // creation and the digest in hex, joined by single line feeds with none at the end. One
    // differing byte makes Verify fail. The map itself is covered only through its digest.
    const std::string signedText =
        fmt::format("CINDERBARROW_MAP_V1\n{}\n{}\n{}\n{}\n{}", reply->protectionId, reply->protectionAccountId,
                    reply->protectionPlayerId, reply->protectionCreated, ToHex(digest));
    const auto signature = FromBase64(reply->protectionSignature.value_or(""));
    ASSERT_TRUE(signature);
    EXPECT_TRUE(
        server.Key().Verify({reinterpret_cast<const uint8_t*>(signedText.data()), signedText.size()}, *signature));

    // A tampered download no longer matches its digest.
    server.State<standin::SharedWebFaults>().tamper = true;
    Send({{"action", "get"}, {"id", std::to_string(line.id)}});
    ASSERT_TRUE(reply && reply->map);
    EXPECT_NE(*reply->map, document);
    // The hash still belongs to the untouched document, and that is how a reader can notice the
    // change.
    EXPECT_EQ(reply->protectionHash.value_or(""), ToHex(digest));

    Send({{"action", "rate"}, {"id", std::to_string(line.id)}, {"stars", "4"}});
    EXPECT_EQ(error.value_or(""), "Свою карту оценивать нельзя");
}

TEST_F(SharedMapsWeb, ADownloadIsRememberedWhileItsFileIsThere) {
    MapEditorMap map;
    map.name = "Лес";
    ASSERT_TRUE(MapEditorStorage::Save(map, "Лес", true));
    SharedMapsApi::RememberDownload(5, "Лес");
    // Only id 5 has a file in the downloaded folder; id 6 names one that was never saved.
    SharedMapsApi::RememberDownload(6, "Пропавшая");
    EXPECT_EQ(SharedMapsApi::DownloadedFile(5).value_or(""), "Лес");
    EXPECT_FALSE(SharedMapsApi::DownloadedFile(6));
    // The lookup of id 6 found no file, and afterwards no preference remains for it. Id 9 was
    // never remembered and gives the same empty answer.
    EXPECT_FALSE(Service<Preferences>().Has("SharedMap.File.6"));
    EXPECT_FALSE(SharedMapsApi::DownloadedFile(9));
}

}  // namespace
}  // namespace cinder
