// The character menu's players' maps and the publishing of a map: the list and its pages, rating, reporting,
// downloading under the service's signature, entering a downloaded map, and putting an own map up for everyone.

#include "editor/maps/browser/shared_maps_browser.h"

#include <algorithm>
#include <functional>

#include "base/json.h"
#include "client/shell/localization/l.h"
#include "client/startup/loading/token_store.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/destroy_hook.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/publish/shared_maps_publisher.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/input/key_code.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/raw_image.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/shared_web.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kScript = "maps/shared_maps.php";

// Has what publishing asks for, an object and a spawn point. Its measures come back in the list's
// lines as "40×30 · объектов 1".
MapEditorMap PlayableMap(std::string name) {
    MapEditorMap map;
    map.name = std::move(name);
    map.sizeX = 40;
    map.sizeY = 30;
    map.objects.push_back({.k = "Сарай", .x = 2, .y = 3});
    map.hasSpawn = true;
    return map;
}

// A plain picture of 32 by 20, the same proportions as the 320 by 200 preview that the client
// makes for its own uploads.
std::string SmallPng() {
    Bitmap picture(32, 20);
    for (uint8_t& channel : picture.rgba) channel = 200;
    return ToBase64(AsBytes(EncodePng(picture)));
}

// Leaves the way to the character menu to the tests, because some first save maps or set the
// language, and one starts in the editor.
class SharedMaps : public EditorPlay {
protected:
    void SetUp() override {
        // The count is kept by the class and not by a test, so it starts from zero here.
        SharedMapsApi::SetPending(0);
        // The stand-in numbers its maps from 1 again for each test.
        for (int32_t id = 1; id <= 40; ++id) SharedMapsApi::ForgetPreview(id);
    }
    void TearDown() override {
        // Puts an empty request in place of one to open a map that a test may have left, before
        // the base class takes the rest down.
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        EditorPlay::TearDown();
    }

    /// Puts maps up for everyone as `author`'s account, past the client's windows.
    void Seed(const std::string& author, const std::string& title, int count = 1, std::string preview = "") {
        // Saved before the posts start, so that they go up under the author's account.
        TokenStore::Save(server.TokenFor(author));
        Object& holder = Object::Create("Seed");
        // There is no editor open here to run the posts, so a passing object with a component is
        // made just to host them.
        auto& host = holder.Add<DestroyHook>();
        // Counts the posts still without an answer. The callbacks hold a reference to this local,
        // which is why the function waits for it to reach zero.
        int left = count;
        for (int i = 0; i < count; ++i) {
            host.StartRoutine(SharedMapsApi::Post(
                nullptr,
                {{"action", "upload"},
                 {"title", title},
                 {"map", PlayableMap(title).ToJson()},
                 {"character_name", author},
                 {"replace_id", "0"},
                 {"preview", preview}},
                std::nullopt, [&left](SharedMapsApi::Response) { --left; },
                [&left](std::string error) {
                    ADD_FAILURE() << error;
                    --left;
                }));
        }
        ASSERT_TRUE(RunUntil([&left] { return left == 0; }, 60s));
        // The posts run as this object's routines, so it goes only after the last of them has
        // answered.
        holder.Destroy();
        TokenStore::Save(server.TokenFor("Путник"));
    }

    void OpenBrowser() {
        player.Click("SharedMapsButton");
        // Both conditions are needed: the window already exists while its first list is loading or
        // has failed, and the tabs appear only with a list.
        ASSERT_TRUE(RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("SharedMaps/Tab3"); }, 40s));
    }

    // Looks through the requests anew on each call and keeps their order, so it serves both for
    // polling and for reading the latest one with back().
    std::vector<standin::WebRequest> Sent(std::string_view action) {
        std::vector<standin::WebRequest> sent;
        for (standin::WebRequest& request : server.web.Received(kScript)) {
            if (request["action"] == action) sent.push_back(std::move(request));
        }
        return sent;
    }

    // For use after OpenBrowser only: Current() is null while no browser is open.
    static SharedMapsBrowser& Browser() { return *SharedMapsBrowser::Current(); }
};

TEST_F(SharedMaps, AnOwnMapGoesUpTrimmedWithoutItsSignatureAndWithItsPreviewAfterAShortTitleIsRefused) {
    MapEditorMap map = PlayableMap("Поляна");
    map.protectionId = 5;  // It came signed from elsewhere.
    map.protectionSignature = "c2lnbg==";
    map.protectionHash = "ab";
    // Stored with its foreign signature in place, so the upload has something to strip.
    ASSERT_TRUE(MapEditorStorage::Save(map));
    ASSERT_TRUE(ReachCharacterMenu());
    OpenBrowser();
    EXPECT_EQ(player.Read("SharedMaps/Tab3"), "Мои (0/3)");
    EXPECT_TRUE(player.Sees("Здесь пока пусто. Будьте первым — выложите свою работу!"));

    player.Click("Paging/Upload");
    EXPECT_TRUE(player.Sees("Свои карты из редактора («Мои»). Выложено: 0 из 3."));
    player.Click("Поляна");
    // The account has one character, who signs without a question.
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Так карту увидят другие игроки. Автор: Путник."); }, 40s));
    EXPECT_EQ(player.Read("Input"), "Поляна");
    // Four characters as typed but two after trimming, so one short of the least length.
    player.Fill("Input", " ab ").Click("Accept");
    EXPECT_TRUE(player.Sees("Название — от 3 символов."));
    player.Click("Ок");
    EXPECT_EQ(player.Read("Input"), "Поляна") << "the same prompt again";
    // The spaces around the title are dropped before sending: the upload below carries "Лес".
    player.Fill("Input", "  Лес  ").Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Read("SharedMaps/Tab3") == "Мои (1/3)"; }, 40s));
    // The browser was opened on another tab; a successful upload moves it to the player's own
    // maps.
    EXPECT_EQ(Browser().Tab(), SharedMapsBrowser::kMineTab);
    // Departs from the toast's "(онлайн-меню → «Карты»)": the character menu's button that opens the players' maps
    // reads "Карты игроков", so the toast names it so.
    EXPECT_TRUE(player.Sees("«Лес» выложена — её видят все игроки (онлайн-меню → «Карты игроков»)"));
    EXPECT_EQ(player.Read("SharedMapsButton"), "Карты игроков");

    const std::vector<standin::WebRequest> uploads = Sent("upload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["title"], "Лес");
    EXPECT_EQ(uploads[0]["character_name"], "Путник");
    // Nothing of the player's was up yet, so no map has to make room and the id stays "0".
    EXPECT_EQ(uploads[0]["replace_id"], "0");
    // Read back into a map, so that single fields can be checked: the signature's three are
    // emptied while the object is still there.
    const auto sent = MapEditorMap::FromJson(uploads[0]["map"]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->protectionId, 0);
    EXPECT_EQ(sent->protectionSignature, "");
    EXPECT_EQ(sent->protectionHash, "");
    EXPECT_EQ(sent->objects.size(), 1u);
    const auto png = FromBase64(uploads[0]["preview"]);
    ASSERT_TRUE(png);
    const auto size = ReadBitmapSize(std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
    ASSERT_TRUE(size);
    // The preview's size does not follow the map's shape: 40 by 30 is 4 to 3, while the picture is
    // 8 to 5.
    EXPECT_EQ(size->width, 320);
    EXPECT_EQ(size->height, 200);
}

// Departs from the refusal of a map without a spawn point, which sends the player to the "Spawn" button "слева" (on
// the left) of the editor: that button stands on the right of the workspace, so the refusal says "справа".
TEST_F(SharedMaps, AMapWithoutASpawnPointIsRefusedWithTheSideWhereTheSpawnButtonStands) {
    ASSERT_TRUE(OpenEditor());
    PlaceFromPalette("Дома", "Сарай");
    player.Click("MapEditorWorkspace/Share").Click(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.no_spawn")); }, 10s));
    // Ties the sentence to the layout measured below: if the button moves to the other side, the
    // text has to change with it.
    EXPECT_NE(L::T("mappublish.no_spawn").find("«Спавн» справа"), std::string::npos);
    const float middle = player.Find("MapEditorWorkspace/TopBar").Require<UiRect>().ScreenArea().Center().x;
    // The button's left edge is compared, so the whole button lies to the right of the middle and
    // not just a part of it.
    EXPECT_GT(player.Find("Tools/Spawn").Require<UiRect>().ScreenArea().Min().x, middle);
    EXPECT_TRUE(server.web.Received(kScript).empty()) << "nothing is asked of the service";
}

TEST_F(SharedMaps, AtTheLimitOnlyReplacingOneOfTheOwnMapsPublishesAndACancelGoesBackToTheChoice) {
    // Dereferencing the pointer turns the temporary map into an lvalue that lives until the end of
    // the statement.
    ASSERT_TRUE(MapEditorStorage::Save(*std::make_unique<MapEditorMap>(PlayableMap("Поляна"))));
    ASSERT_TRUE(ReachCharacterMenu());
    // Three maps fill the account's limit, so one more can go up only in the place of another.
    Seed("Путник", "Старая", 3);
    OpenBrowser();
    // An empty map without a spawn point hears only of its emptiness, and the choice comes back.
    MapEditorMap empty;
    empty.name = "Пустая";
    ASSERT_TRUE(MapEditorStorage::Save(empty));
    player.Click("Paging/Upload").Click("Пустая");
    EXPECT_TRUE(player.Sees("Карта пустая — поставьте хотя бы один объект."));
    player.Click("Ок");
    // Works without pressing Upload again, because the refusal of the empty map led back to the
    // choice.
    player.Click("Поляна");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    // Accepting the suggested title leads on to the choice of a map to replace, as the limit is
    // reached.
    player.Click("Accept");
    EXPECT_TRUE(player.Sees("Выложено 3 из 3. Новая карта займёт место одной из этих"));
    player.Click("Cancel");
    EXPECT_TRUE(player.Sees("Какую карту выложить?")) << "a cancel leaves the publishing unfinished";

    player.Click("Поляна");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    player.Click("Accept").Click("Content/Row[1]");
    ASSERT_TRUE(RunUntil([this] { return !Sent("upload").empty(); }, 40s));
    const auto prepared = Sent("prepare");
    // One for each try with "Поляна", the cancelled one included, so the count and the limit are
    // asked afresh. The empty map was refused before anything was sent.
    ASSERT_EQ(prepared.size(), 2u);
    // The seeded maps have ids 1 to 3 and are listed as 3, 2, 1, so Row[1] is the map with id 2.
    EXPECT_EQ(Sent("upload").back()["replace_id"], "2") << "the second of the own maps, newest first";
}

TEST_F(SharedMaps, AnotherPlayersMapIsRatedReportedOnceDownloadedTwiceAndWalked) {
    ASSERT_TRUE(ReachCharacterMenu());
    // Two maps with the same title, so that the second download meets a file name already taken.
    Seed("Лиса", "Лес", 2, SmallPng());
    OpenBrowser();
    EXPECT_TRUE(player.Sees("Лиса ✓ · 40×30 · объектов 1 · без оценок · скачиваний 0"));
    // Each preview is asked for once, and the lines show them.
    ASSERT_TRUE(RunUntil([this] { return Sent("preview").size() == 2; }, 40s));
    // A request is recorded before its picture is back, so the previews need a moment more.
    RunFor(1s);
    for (const auto& line : Browser().Maps()) EXPECT_TRUE(SharedMapsApi::Previews().contains(line->id));
    EXPECT_TRUE(player.Find("Content/Row[0]/Preview").Require<RawImage>().IsEnabled());
    EXPECT_FALSE(player.Finds("Content/Row[0]/Delete"));

    player.Click("Content/Row[0]/Star4");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Оценка «Лес»: 4"); }, 40s));
    EXPECT_TRUE(player.Sees("оценка 4,0 (1)"));
    // The vote has changed the line by now, but the pictures are kept by id, so the count stays at
    // two.
    EXPECT_EQ(Sent("preview").size(), 2u) << "a picture already fetched is not asked for again";

    // The same report is made twice; the window opens both times and the second answer says that
    // the account has already complained.
    for (const std::string_view answer : {"Жалоба отправлена, спасибо", "Вы уже жаловались на эту карту"}) {
        player.Click("Content/Row[0]/Report");
        EXPECT_TRUE(player.Sees("Что не так с картой «Лес»?"));
        player.Click("Чужая карта (украдена)");
        ASSERT_TRUE(RunUntil([&] { return player.Sees(answer); }, 40s));
    }
    // The service is sent a fixed word for the reason and not the text on the button.
    EXPECT_EQ(Sent("report").back()["reason"], "stolen");

    for (const int row : {0, 1}) {
        player.Click(fmt::format("Content/Row[{}]/Action", row));
        // The button's new text is the sign that the download is over. Waiting for it before the
        // next row keeps the order of the files: row 0 takes "Лес" and row 1 "Лес (2)".
        ASSERT_TRUE(RunUntil([&] { return player.Read(fmt::format("Content/Row[{}]/Action", row)) == "Войти"; }, 40s));
    }
    EXPECT_TRUE(MapEditorStorage::Exists("Лес", true));
    EXPECT_TRUE(MapEditorStorage::Exists("Лес (2)", true));
    // Departs from the written toast, which left the button's name unclosed: "…жмите «Войти".
    EXPECT_TRUE(player.Sees("«Лес (2)» скачана — жмите «Войти»"));
    EXPECT_TRUE(player.Sees("скачиваний 1"));
    const auto stored = MapEditorStorage::Load("Лес (2)", true);
    ASSERT_TRUE(stored);
    // The copy under the numbered file name still loads as verified, so finding a free name does
    // not spoil the signature.
    EXPECT_TRUE(stored->protectionVerified);

    player.Click("Content/Row[1]/Action");
    // Row 1 is stored as "Лес (2)", yet the question names the map by its own title.
    // DownloadedTitle below gives that title as well.
    EXPECT_TRUE(player.Sees("«Погулять» — пройтись по «Лес» персонажем «Путник», в его вещах."));
    player.Click("Погулять");
    ASSERT_TRUE(player.Sees(L::T("maps.notice.title")));
    player.Click(L::T("maps.notice.accept"));
    // The controller's instance is tested first, since it is not there until the editor has
    // loaded, and Editor() is reached only after that.
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }, 40s));
    EXPECT_TRUE(static_cast<MapTestWalk&>(*Editor().Walk()).Visit());
    EXPECT_EQ(Editor().DownloadedTitle(), "Лес");
}

// Escape closes the list, as it closes the game's own windows, and the character menu stays.
TEST_F(SharedMaps, EscapeClosesTheList) {
    ASSERT_TRUE(ReachCharacterMenu());
    OpenBrowser();
    player.Press(KeyCode::Escape);
    // Lets the closing take effect before Current() is read.
    RunFrames(2);
    EXPECT_EQ(SharedMapsBrowser::Current(), nullptr);
    EXPECT_TRUE(player.Finds("SharedMapsButton"));
}

TEST_F(SharedMaps, AMapAlteredAfterSigningIsNotStored) {
    ASSERT_TRUE(ReachCharacterMenu());
    Seed("Лиса", "Лес");
    OpenBrowser();
    // Switched on only after the upload and the list, so that it is the download that arrives
    // altered.
    server.State<standin::SharedWebFaults>().tamper = true;
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Подпись карты недействительна — скачивание отменено"); }, 40s));
    EXPECT_TRUE(MapEditorStorage::List(true).empty());
    // The line goes back to offering the download, so the player can try again.
    EXPECT_EQ(player.Read("Content/Row[0]/Action"), "Скачать");
}

TEST_F(SharedMaps, AFirstListThatFailsOffersRetryWhichRecovers) {
    ASSERT_TRUE(ReachCharacterMenu());
    // Pairs a spoiled reply with the message it should bring. "<html>" is not JSON and counts as
    // unreadable, while "{}" can be read but lacks the "ok" of a good reply and counts as the
    // server's error. The reply that never comes is given up by the client within the 40 seconds
    // waited for.
    const struct {
        standin::WebReply reply;
        std::string_view shown;
    } cases[] = {
        {{"", 404}, "Сервис пока недоступен"},
        {{"", 500}, "Нет связи с сервером"},
        {{"<html>", 200}, "Сервер ответил непонятно"},
        {{"{}", 200}, "Ошибка сервера"},
        {{.body = "{}", .delay = standin::WebReply::kNever}, "Нет связи с сервером"},  // 30 s of silence.
    };
    for (const auto& [reply, shown] : cases) {
        server.web.ReplyNext(std::string(kScript), reply);
        player.Click("SharedMapsButton");
        ASSERT_TRUE(RunUntil([&] { return player.Sees(shown); }, 40s)) << shown;
        player.Click("Повторить");
        ASSERT_TRUE(RunUntil([this] { return player.Finds("SharedMaps/Tab3"); }, 40s)) << shown;
        // Closed in each round, because the next case needs a browser whose very first list fails.
        player.Click("Paging/Close");
        ASSERT_TRUE(RunUntil([] { return SharedMapsBrowser::Current() == nullptr; })) << shown;
    }
}

TEST_F(SharedMaps, AFailedListSaysWhyInEnglishInAnEnglishClient) {
    // Set before the menu is reached, so that the windows are built with English texts.
    Service<Platform>().language = "en";
    ASSERT_TRUE(ReachCharacterMenu());
    for (const standin::WebReply& reply : {standin::WebReply{"", 404}, {"", 500}, {"<html>", 200}, {"{}", 200}}) {
        server.web.ReplyNext(std::string(kScript), reply);
        player.Click("SharedMapsButton");
        ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("sharedmaps.retry")); }, 40s)) << reply.status;
        const std::string shown = player.Read("Body");
        // Checks no fixed wording: the message must be there and hold no Cyrillic letter, which
        // would show a text left untranslated.
        EXPECT_FALSE(shown.empty() || HasCyrillic(shown)) << shown;
        player.Click(L::T("sharedmaps.retry"));
        ASSERT_TRUE(RunUntil([this] { return player.Finds("SharedMaps/Tab3"); }, 40s)) << shown;
        player.Click("Paging/Close");
        ASSERT_TRUE(RunUntil([] { return SharedMapsBrowser::Current() == nullptr; })) << shown;
    }
}

// In English the line's button that goes into a downloaded map is "Enter", the name of a key too: the toast says that
// it is the button that opens the map, where "press "Enter"" sent a player to the keyboard's key, which the list
// does not hear.
TEST_F(SharedMaps, AnEnglishDownloadPointsToTheButtonThatEntersTheMapAndNotToAKey) {
    Service<Platform>().language = "en";
    ASSERT_TRUE(ReachCharacterMenu());
    Seed("Лиса", "Лес");
    OpenBrowser();
    player.Click("Content/Row[0]/Action");
    // The button's text is waited for first, since the toast below has to quote the same word.
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == "Enter"; }, 40s));
    EXPECT_TRUE(player.Sees("\"Лес\" is downloaded: the \"Enter\" button opens it"));
}

// Departs from the list's paging as first written, where a press changed the tab or page even when its load was
// ignored or failed.
TEST_F(SharedMaps, PressesWhileAListLoadsAreIgnoredAndAFailedLoadKeepsThePageOnScreen) {
    ASSERT_TRUE(ReachCharacterMenu());
    // Nine maps, three of each account at most.
    for (const char* author : {"Лиса", "Волк", "Сова"}) Seed(author, "Лес", 3);
    OpenBrowser();
    EXPECT_FALSE(player.Find("Paging/Previous").Require<Button>().AcceptsInput());

    server.State<standin::SharedWebFaults>().delay = 5s;
    player.Click("Paging/Next");
    // Makes sure that the load is still under way; otherwise the presses below would test nothing.
    ASSERT_TRUE(Browser().ListLoading());
    player.Click("SharedMaps/Tab1").Click("Paging/Previous");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Paging/Page") == "Страница 2"; }, 40s));
    EXPECT_EQ(Browser().Tab(), 0);
    // One list for opening and one for Next. The two presses in between sent no request and were
    // not kept for later.
    EXPECT_EQ(Sent("list").size(), 2u);
    EXPECT_FALSE(player.Find("Paging/Next").Require<Button>().AcceptsInput());

    // Replaces all the faults at once, so the five seconds' delay is gone and only the failure is
    // left.
    server.State<standin::SharedWebFaults>() = {.status = 500};
    player.Click("SharedMaps/Tab2");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Нет связи с сервером"); }, 40s));
    EXPECT_EQ(Browser().Tab(), 0);
    // Page() counts from zero, so 1 goes with "Страница 2" on screen. The failed load of Tab2 has
    // changed neither the tab nor the page.
    EXPECT_EQ(Browser().Page(), 1);
    EXPECT_EQ(player.Read("Paging/Page"), "Страница 2");
}

TEST_F(SharedMaps, AVoteOnALineFarDownKeepsTheListWhereItWas) {
    ASSERT_TRUE(ReachCharacterMenu());
    for (const char* author : {"Лиса", "Волк", "Сова"}) Seed(author, "Лес", 3);
    OpenBrowser();
    // Row[7] is the last line of the first page and out of view at first, so the list is scrolled
    // to it before the press.
    player.ScrollTo("Content/Row[7]/Star2").Click("Content/Row[7]/Star2");
    const float before = Browser().CurrentScroll();
    // Guards the test's premise: the list really stands far down, where a jump back to the top
    // would show in the comparison below.
    ASSERT_LT(before, 0.5f);
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Оценка «Лес»: 2"); }, 40s));
    // The vote changes the line, so a few frames pass for the layout to settle before the position
    // is read again.
    RunFrames(3);
    EXPECT_NEAR(Browser().CurrentScroll(), before, 0.01f);
    EXPECT_TRUE(player.Sees("оценка 2,0 (1)"));
}

// Departs from the replies as first written, which showed the list over whatever window of the browser was open.
TEST_F(SharedMaps, ALateVoteLeavesTheChoiceOfAMapToPublishOpen) {
    ASSERT_TRUE(MapEditorStorage::Save(*std::make_unique<MapEditorMap>(PlayableMap("Поляна"))));
    ASSERT_TRUE(ReachCharacterMenu());
    Seed("Лиса", "Лес");
    OpenBrowser();
    // Keeps the vote's answer away until the choice of a map is open over the list.
    server.State<standin::SharedWebFaults>().delay = 3s;
    player.Click("Content/Row[0]/Star5").Click("Paging/Upload");
    EXPECT_TRUE(player.Sees("Какую карту выложить?"));
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Оценка «Лес»: 5"); }, 40s));
    EXPECT_TRUE(player.Sees("Какую карту выложить?"));
    // The answer is written into the line's data even while the list is not on screen.
    EXPECT_EQ(Browser().Maps().front()->myVote, 5);
    server.State<standin::SharedWebFaults>().delay = {};
    player.Click("Cancel");
    // The stars must work again after the cancel: the vote ended while another window was open,
    // and the line must not stay locked by it.
    EXPECT_TRUE(player.Find("Content/Row[0]/Star5").Require<Button>().AcceptsInput());
    EXPECT_TRUE(player.Sees("оценка 5,0 (1)"));
}

TEST_F(SharedMaps, AnOwnMapIsRemovedFromTheServiceAndKeepsItsFile) {
    ASSERT_TRUE(ReachCharacterMenu());
    Seed("Путник", "<b>Лес</b>");  // A title shows as it was typed.
    OpenBrowser();
    player.Click("SharedMaps/Tab3");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Content/Row[0]/Delete"); }, 40s));
    // A player neither rates nor reports his own map, so the line offers only its removal.
    EXPECT_FALSE(player.Finds("Content/Row[0]/Votes"));
    EXPECT_FALSE(player.Finds("Content/Row[0]/Report"));
    player.Click("Content/Row[0]/Delete");
    EXPECT_TRUE(player.Sees("Убрать «<b>Лес</b>» из общего доступа?"));
    player.Click("Удалить");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("«<b>Лес</b>» удалена из общего доступа"); }, 40s));
    EXPECT_TRUE(player.Sees("Вы ещё ничего не выложили. Выберите свою работу кнопкой внизу."));
    EXPECT_EQ(player.Read("SharedMaps/Tab3"), "Мои (0/3)");

    // A list that does not tell the count leaves the count and the limit as they were.
    Seed("Путник", "Поле");
    // The reply gives a limit of 9 but no count. The limit is taken over only together with a
    // count, so "0/3" stays and "0/9" does not appear.
    server.web.ReplyNext(std::string(kScript), {.body = R"({"ok":true,"limit":9})"});
    player.Click("Paging/Refresh");
    // Opening, the third tab, the reload after the removal and this refresh make four lists.
    ASSERT_TRUE(RunUntil([this] { return Sent("list").size() == 4; }, 40s));
    RunFor(1s);
    EXPECT_EQ(player.Read("SharedMaps/Tab3"), "Мои (0/3)");
    EXPECT_EQ(player.Read("Paging/Upload"), "Выложить карту (0/3)");
}

// The author who takes his own map back counts no download, on his line nor once the list comes again.
TEST_F(SharedMaps, AnAuthorsOwnDownloadIsCountedNeitherOnHisLineNorByTheService) {
    ASSERT_TRUE(ReachCharacterMenu());
    Seed("Путник", "Поле");
    OpenBrowser();
    // Kept once and compared three times: before the download, after it, and after a fresh list
    // from the service.
    const std::string info = "Путник ✓ · 40×30 · объектов 1 · без оценок · скачиваний 0";
    EXPECT_EQ(player.Read("Content/Row[0]/Info"), info);
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == "Войти"; }, 40s));
    EXPECT_EQ(player.Read("Content/Row[0]/Info"), info);
    // Taken just before the refresh, so that its request shows as one more.
    const size_t lists = Sent("list").size();
    player.Click("Paging/Refresh");
    ASSERT_TRUE(RunUntil([&] { return Sent("list").size() == lists + 1; }, 40s));
    // The request is counted before its reply is drawn; without the pause the old line could be
    // read.
    RunFor(1s);
    EXPECT_EQ(player.Read("Content/Row[0]/Info"), info);
}

TEST_F(SharedMaps, DownloadsAreNumberedAndNeverReplaceAFile) {
    ASSERT_TRUE(ReachCharacterMenu());
    MapEditorMap map = PlayableMap("Лес");
    ASSERT_TRUE(MapEditorStorage::Save(map, "Лес", true));
    EXPECT_EQ(SharedMapsBrowser::FreeDownloadName("Лес"), "Лес (2)");
    // Takes the names from "Лес (2)" up to the last number allowed, so that none is free and the
    // result is empty and not an overwritten file.
    for (int number = 2; number <= SharedMapsBrowser::kLastCopyNumber; ++number)
        ASSERT_TRUE(MapEditorStorage::Save(map, fmt::format("Лес ({})", number), true));
    EXPECT_EQ(SharedMapsBrowser::FreeDownloadName("Лес"), std::nullopt);
    EXPECT_EQ(SharedMapsBrowser::FreeDownloadName("Поле"), "Поле");

    // A number that the longest file name would cut off is no free name.
    const std::string longest(MapEditorStorage::kLongestName, 'x');
    ASSERT_TRUE(MapEditorStorage::Save(map, longest, true));
    // Cut to the longest length, this title becomes the name already taken. A " (2)" behind it
    // would be cut off too and give the same name again, so there is none to offer.
    EXPECT_EQ(SharedMapsBrowser::FreeDownloadName(longest + "yz"), std::nullopt);
}

TEST(SharedMapsPublisher, TheAuthorAndTheLimitNeedNoQuestionWhenTheyAreClear) {
    using Names = std::vector<std::string>;
    // Two names would need a question, but the preferred one is among them and settles it.
    EXPECT_EQ(SharedMapsPublisher::ClearAuthor({"Лиса", "Путник"}, "Путник"), "Путник");
    EXPECT_EQ(SharedMapsPublisher::ClearAuthor({"Лиса"}, "Волк"), "Лиса") << "an unknown preference is ignored";
    // Neither way out applies: there is more than one name and the preference matches none, so the
    // player has to be asked.
    EXPECT_EQ(SharedMapsPublisher::ClearAuthor({"Лиса", "Путник"}, "Волк"), std::nullopt);
    EXPECT_EQ(SharedMapsPublisher::ClearAuthor(Names{}, std::nullopt), std::nullopt);
    EXPECT_EQ(SharedMapsPublisher::ClearAuthor({"Лиса", "Путник"}, "путник"), std::nullopt) << "an exact match only";
    SharedMapsApi::Response preparation;
    // A preparation that names no limit counts as three; a limit that it does name is used as it
    // is.
    EXPECT_EQ(SharedMapsPublisher::EffectiveLimit(preparation), 3);
    preparation.limit = 5;
    EXPECT_EQ(SharedMapsPublisher::EffectiveLimit(preparation), 5);
}

// Keeps the base set-up unchanged, since these tests start in the editor and never open the
// browser.
class EditorPublishing : public EditorPlay {};

TEST_F(EditorPublishing, TheEditorsShareForEveryoneChecksTheSpawnPointThenTheAccountThenPublishes) {
    ASSERT_TRUE(OpenEditor());
    // One refused attempt: shares the map, expects the given reason and closes it, so that the
    // next attempt starts from the workspace again.
    const auto publish = [this](std::string_view expected) {
        player.Click("MapEditorWorkspace/Share");
        player.Click("Для всех");
        EXPECT_TRUE(player.Sees(expected)) << expected;
        player.Click("Ок");
    };
    PlaceFromPalette("Дома", "Сарай");
    // No account is logged in at this point either, so this message shows that the spawn point is
    // checked first.
    publish("Сначала поставьте точку появления игрока: кнопка «Спавн» справа в редакторе карт.");
    Editor().TrySetSpawn(Editor().Catalog().CornerToWorld(-60.5f, -60.5f));
    // Setting the spawn point is only an attempt. Without this check a refused place would look
    // like a fault in the next message.
    ASSERT_TRUE(Editor().Map().hasSpawn);
    publish("Чтобы выложить карту для всех, войдите в аккаунт: «Играть» в главном меню.");

    TokenStore::Save(server.TokenFor("Путник"));
    player.Click("MapEditorWorkspace/Share").Click("Для всех");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Так карту увидят другие игроки. Автор: Путник."); }, 40s));
    player.Fill("Input", "Сарай у дороги").Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("«Сарай у дороги» выложена"); }, 40s));
    // The preparation and the upload. The two refused attempts above have sent nothing.
    ASSERT_EQ(server.web.Received(kScript).size(), 2u);
    EXPECT_EQ(server.web.Received(kScript).back()["action"], "upload");
}

// Departs from the choice of the author, "a choice list ... without hint" that "with no names ... offers only its
// cancel button": an account without characters met an empty window that said nothing, so the list says why.
TEST_F(EditorPublishing, AnAccountWithoutCharactersIsToldThatAMapGoesUpInACharactersName) {
    // The map has an object and a spawn point, so it passes the map's own checks and the missing
    // characters are the only thing left to stop it.
    MapEditorMap glade = PlayableMap("Поляна");
    ASSERT_TRUE(MapEditorStorage::Save(glade));
    TokenStore::Save(server.accounts.AddAccount("nobody", "password").IssueToken());
    ASSERT_TRUE(OpenEditor());
    Editor().OpenMap("Поляна", false);
    player.Click("MapEditorWorkspace/Share").Click("Для всех");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.no_characters")); }, 40s));
    EXPECT_EQ(ModalName(), "MapChoiceList");
    EXPECT_FALSE(player.Finds("MapChoiceList/Content/Row")) << "there is no one to choose";
    player.Click("MapChoiceList/Cancel");
    EXPECT_EQ(ModalName(), "");
    EXPECT_EQ(server.web.Received(kScript).size(), 1u) << "only the preparation was asked";
}

}  // namespace
}  // namespace cinder
