// The drawn items that players share, in the editor's windows: publishing an own drawing, the list with its kinds,
// rating and downloading into the downloaded items, and the downloads that are refused.

#include "editor/maps/shared_items/shared_items.h"

#include <vector>

#include "base/json.h"
#include "client/startup/loading/token_store.h"
#include "editor/core/workspace/map_editor_shared_items.h"
#include "editor/maps/items/custom_item_storage.h"
#include "editor/maps/play/destroy_hook.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/shared_web.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kScript = "maps/shared_items.php";

// Fills all four channels of the pixels with 180, so the picture is a plain, partly transparent
// square; 16 by 16 takes 1024 bytes. A new id on each call keeps two drawings with the same name
// apart.
CustomItem Drawing(std::string name, int32_t kind, int width = 16, int height = 16) {
    CustomItem item;
    item.id = CustomItem::NewId();
    item.name = std::move(name);
    item.kind = kind;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 180);
    item.png = CustomItem::Encode(rgba, width, height);
    return item;
}

// The checksum that PNG chunks carry: it starts from all ones, takes the low bit first and is
// inverted at the end.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        // The subtraction gives a mask of all ones when the lowest bit is set and zero when it is
        // not, so the polynomial is mixed in only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// Base64 of a small PNG whose header claims another size.
std::string ClaimingItsSize(uint32_t width, uint32_t height) {
    // The item holds its picture as Base64 text, so the raw file has to be restored before bytes
    // can be changed at fixed places.
    const std::optional<Bytes> bytes = FromBase64(Drawing("x", 1).png);
    std::string file(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // PNG keeps its numbers with the highest byte first: 30000 is 0x7530 and is written as 00 00
    // 75 30.
    const auto put = [&file](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width);  // After the signature, the chunk's length and its type.
    put(20, height);
    // The header's checksum covers the chunk's type and its 13 bytes of data, 17 bytes from offset
    // 12, and stands right behind them at 29. It has to be computed after both sizes are written;
    // with the old checksum a decoder could refuse the file for that and never come to the size.
    put(29, Crc32(std::string_view(file).substr(12, 17)));
    return ToBase64(AsBytes(file));
}

// Gives each test an open editor and a logged-in account. A fatal failure in SetUp keeps the
// test's body from running at all.
class SharedItemsInTheEditor : public EditorPlay {
protected:
    void SetUp() override {
        // The count of pending requests belongs to the API's class and outlives a test, so a
        // request left over from an earlier one must not be counted here.
        SharedMapsApi::SetPending(0);
        ASSERT_TRUE(OpenEditor());
        TokenStore::Save(server.TokenFor("Путник"));
    }

    // Waits for the third tab, since the window fills only after the first list has come. An
    // ASSERT in a helper leaves only the helper, so the calling test would go on after a timeout.
    void OpenBrowser() {
        Service<MapEditorSharedItemsOutlet>().Open(Editor(), [this] { ++changes; });
        ASSERT_TRUE(RunUntil([this] { return player.Finds("SharedItems/Tab3"); }, 40s));
    }

    /// Puts drawings up for everyone as `author`'s account, past the editor's windows.
    void Seed(const std::string& author, const std::vector<CustomItem>& items) {
        // The saved token decides whose account uploads, so it changes before the first post and
        // goes back only when the replies are in.
        TokenStore::Save(server.TokenFor(author));
        int left = static_cast<int>(items.size());
        for (const CustomItem& item : items) {
            // The loop only starts the posts; they are waited for together below.
            Editor().StartRoutine(SharedMapsApi::Post(
                nullptr, std::string(kScript),
                {{"action", "upload"},
                 {"title", item.name},
                 {"item", ToJson(item)},
                 {"character_name", author},
                 {"replace_id", "0"}},
                std::nullopt, [&left](SharedMapsApi::Response) { --left; },
                [&left](std::string error) {
                    // A failed post counts down as well, so the test reports its error at once and
                    // does not wait out the 60 seconds.
                    ADD_FAILURE() << error;
                    --left;
                }));
        }
        ASSERT_TRUE(RunUntil([&left] { return left == 0; }, 60s));
        TokenStore::Save(server.TokenFor("Путник"));
    }

    // Filters the requests afresh on each call, so it can be polled inside RunUntil. The order of
    // Received is kept, which lets back() stand for the latest request.
    std::vector<standin::WebRequest> Sent(std::string_view action) {
        std::vector<standin::WebRequest> sent;
        for (standin::WebRequest& request : server.web.Received(kScript)) {
            if (request["action"] == action) sent.push_back(std::move(request));
        }
        return sent;
    }

    // Counts the calls of the callback that OpenBrowser hands over: one is expected for a stored
    // download and none for refused ones.
    int changes = 0;
};

TEST_F(SharedItemsInTheEditor, AnOwnDrawingGoesUpAsItIsAfterAShortTitleIsRefused) {
    const CustomItem lamp = Drawing("Фонарь", 1);
    // The second argument picks the store: false is the player's own drawings, true the downloaded
    // ones.
    ASSERT_TRUE(CustomItemStorage::Save(lamp, false));
    OpenBrowser();
    EXPECT_EQ(player.Read("SharedItems/Tab3"), "Мои (0/20)");
    player.Click("Paging/Upload");
    EXPECT_TRUE(player.Sees("Ваши рисунки («Мои предметы»). Выложено: 0 из 20."));
    player.Click("Фонарь (предмет)");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Так предмет увидят другие игроки. Автор: Путник."); }, 40s));
    EXPECT_EQ(player.Read("Input"), "Фонарь");
    // The title is measured after trimming: "ab " has three characters but only two are left, so
    // it is refused.
    player.Fill("Input", "ab ").Click("Accept");
    EXPECT_TRUE(player.Sees("Название — от 3 символов."));
    player.Click("Ок");
    player.Fill("Input", " Лампа ").Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Read("SharedItems/Tab3") == "Мои (1/20)"; }, 40s));
    EXPECT_TRUE(player.Sees("«Лампа» выложен — его видят все игроки"));

    const auto uploads = Sent("upload");
    // The refused title must not have reached the service, so there is one upload and not two.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["title"], "Лампа");
    // The typed title travels in its own field; the drawing's JSON still carries the name
    // "Фонарь".
    EXPECT_EQ(uploads[0]["item"], ToJson(lamp)) << "the drawing's text as it is";
    EXPECT_EQ(player.Read("Content/Row[0]/Info"), "Путник · предмет · без оценок · скачиваний 0");
    EXPECT_TRUE(player.Finds("Content/Row[0]/Delete"));

    // The author who takes his own drawing back counts no download, on his line nor once the list comes again.
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == "Скачан"; }, 40s));
    EXPECT_EQ(player.Read("Content/Row[0]/Info"), "Путник · предмет · без оценок · скачиваний 0");
    // Earlier steps have loaded lists too, so the refresh is recognised by one more request than
    // before and not by a fixed number.
    const size_t lists = Sent("list").size();
    player.Click("Paging/Refresh");
    ASSERT_TRUE(RunUntil([&] { return Sent("list").size() == lists + 1; }, 40s));
    // The request is recorded before its reply is on screen. Without this second the check could
    // read the line from before the refresh.
    RunFor(1s);
    EXPECT_EQ(player.Read("Content/Row[0]/Info"), "Путник · предмет · без оценок · скачиваний 0");
}

TEST_F(SharedItemsInTheEditor, AtTheLimitAReplaceIsChosenAndALimitOfZeroCountsAsTwenty) {
    const CustomItem lamp = Drawing("Фонарь", 1);
    server.web.ReplyNext(
        std::string(kScript),
        standin::WebReply::Of(Json()
                                  .Set("ok", true)
                                  .Set("characters", Json(Json::Array{Json(std::string("Путник"))}))
                                  .Set("myCount", 20)
                                  .Set("limit", 0)
                                  .Set("items", Json(Json::Array{Json().Set("id", 7).Set("title", "Старый")}))));
    bool published = false;
    Service<MapEditorSharedItemsOutlet>().Publish(Editor(), lamp, nullptr, [&published](bool ok) { published = ok; });
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    player.Click("Accept");
    // The reply gives a limit of 0, which is read as 20, so 20 published items fill it and the
    // choice of a replacement appears.
    EXPECT_TRUE(player.Sees("Выложено 20 из 20. Новый предмет займёт место одного из этих"));
    player.Click("Заменить «Старый»");
    ASSERT_TRUE(RunUntil([this] { return !Sent("upload").empty(); }, 40s));
    // The id of the chosen item goes out; an upload that replaces nothing sends "0".
    EXPECT_EQ(Sent("upload").back()["replace_id"], "7");
}

// Departs from the choice of the author, the choice list "(no hint)" that "with no names ... offers only its cancel
// button": an account without characters met an empty window that said nothing, so the list says why.
TEST_F(SharedItemsInTheEditor, AnAccountWithoutCharactersIsToldThatAnItemGoesUpInACharactersName) {
    TokenStore::Save(server.accounts.AddAccount("nobody", "password").IssueToken());
    // An optional tells a callback that reported false from one that never ran: the comparison
    // with false below fails if it is still empty.
    std::optional<bool> published;
    Service<MapEditorSharedItemsOutlet>().Publish(Editor(), Drawing("Фонарь", 1), nullptr,
                                                  [&published](bool ok) { published = ok; });
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("shareditems.no_characters")); }, 40s));
    EXPECT_FALSE(player.Finds("MapChoiceList/Content/Row")) << "there is no one to choose";
    player.Click("MapChoiceList/Cancel");
    EXPECT_EQ(published, false);
    EXPECT_TRUE(Sent("upload").empty());
}

TEST_F(SharedItemsInTheEditor, AnotherPlayersItemIsFilteredRatedReportedOnceAndDownloadedIntoTheDownloadedItems) {
    Seed("Лиса", {Drawing("Бочка", 0), Drawing("Ключ", 1)});
    OpenBrowser();
    player.Click("SharedItems/Kind2");
    // One list for opening the browser and one for the filter. The button's number is one above
    // the kind it sends, so Kind2 asks for "1".
    ASSERT_TRUE(RunUntil([this] { return Sent("list").size() == 2; }, 40s));
    EXPECT_EQ(Sent("list").back()["kind"], "1");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Лиса · предмет · без оценок · скачиваний 0"); }, 40s));
    EXPECT_FALSE(player.Sees("Бочка"));

    player.Click("Content/Row[0]/Star3");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Оценка «Ключ»: 3"); }, 40s));
    // Both rounds go through the same window and reason; only the answer differs, since an
    // account's second report on an item is turned down.
    for (const std::string_view answer : {"Жалоба отправлена, спасибо", "Вы уже жаловались на этот предмет"}) {
        player.Click("Content/Row[0]/Report");
        EXPECT_TRUE(player.Sees("Что не так с предметом «Ключ»?"));
        player.Click("Чужой рисунок (украден)");
        ASSERT_TRUE(RunUntil([&] { return player.Sees(answer); }, 40s));
    }
    EXPECT_EQ(Sent("report").back()["reason"], "stolen");
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == "Скачан"; }, 40s));
    EXPECT_TRUE(player.Sees("«Ключ» скачан — ищите во вкладке «Мои предметы»"));
    EXPECT_TRUE(player.Sees("скачиваний 1"));
    EXPECT_EQ(changes, 1);
    const std::vector<CustomItem> downloaded = CustomItemStorage::List(true);
    // Asserted, so that the next line does not read the first element of an empty list.
    ASSERT_EQ(downloaded.size(), 1u);
    EXPECT_EQ(downloaded[0].name, "Ключ");

    // A preference whose file is gone leaves the row to download again.
    CustomItemStorage::Delete(downloaded[0].id, true);
    player.Click("Paging/Refresh");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == "Скачать"; }, 40s));
}

TEST_F(SharedItemsInTheEditor, ADamagedDownloadStoresNothing) {
    Seed("Лиса", {Drawing("Ключ", 1)});
    OpenBrowser();
    // Builds an item that is whole apart from what the caller passes. The default id keeps the
    // picture cases from turning on the id.
    const auto withPng = [](std::string png, std::string id = "abc123") {
        CustomItem item = Drawing("Ключ", 1);
        item.id = std::move(id);
        item.png = std::move(png);
        return ToJson(item);
    };
    // Two bad ids with a good picture, then three bad pictures: text that is not Base64, a side of
    // 65 pixels, and a header claiming 30000 by 30000, which would unpack to 3.6 billion bytes. An
    // id such as "../x" used as a file name would lead out of its folder.
    const std::vector<std::string> damaged = {
        withPng(Drawing("x", 1).png, "../x"), withPng(Drawing("x", 1).png, "ABC"),    withPng("не base64"),
        withPng(Drawing("x", 1, 65, 10).png), withPng(ClaimingItsSize(30000, 30000)),
    };
    for (const std::string& item : damaged) {
        server.web.ReplyNext(std::string(kScript),
                             standin::WebReply::Of(Json().Set("ok", true).Set("item", item).Set("title", "Ключ")));
        player.Click("Content/Row[0]/Action");
        ASSERT_TRUE(RunUntil([this] { return player.Sees("Файл предмета повреждён"); }, 40s)) << item;
        // Gives the message time to go. One still on screen would satisfy the next round's wait
        // before its own reply had come.
        RunFor(5s);
    }
    EXPECT_TRUE(CustomItemStorage::List(true).empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(SharedItemsInTheEditor, AnOwnDrawingIsTakenDownAfterAFailureAndKeepsItsFile) {
    const CustomItem lamp = Drawing("Фонарь", 1);
    ASSERT_TRUE(CustomItemStorage::Save(lamp, false));
    // An ASSERT inside Seed ends only Seed; the wrapper ends the test as well, which makes no
    // sense without the uploaded drawing.
    ASSERT_NO_FATAL_FAILURE(Seed("Путник", {lamp}));
    OpenBrowser();
    player.Click("SharedItems/Tab3");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Content/Row[0]/Delete"); }, 40s));
    EXPECT_EQ(player.Read("SharedItems/Tab3"), "Мои (1/20)");

    // The service fails once: the list comes back at its top with the reason, and the drawing stays up.
    player.Click("Content/Row[0]/Delete");
    EXPECT_TRUE(player.Sees("Убрать «Фонарь» из общего доступа?"));
    // Queued between the question and its answer: the first press only asks, and the request that
    // takes this failure goes out on confirming.
    server.web.ReplyNext(std::string(kScript), {"", 500});
    player.Click("Удалить");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Нет связи с сервером"); }, 40s));
    EXPECT_TRUE(player.Finds("Content/Row[0]/Delete"));

    player.Click("Content/Row[0]/Delete");
    player.Click("Удалить");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("«Фонарь» удалён из общего доступа"); }, 40s));
    ASSERT_TRUE(RunUntil([this] { return player.Read("SharedItems/Tab3") == "Мои (0/20)"; }, 40s));
    EXPECT_FALSE(player.Finds("Content/Row[0]/Delete"));
    // The failed attempt reached the service too, so both confirmations are counted.
    EXPECT_EQ(Sent("delete").size(), 2u);
    EXPECT_TRUE(CustomItemStorage::Find(lamp.id, false).has_value()) << "the drawing in the editor is gone";
}

TEST_F(SharedItemsInTheEditor, WithoutAnAccountTheBrowserAsksForOne) {
    TokenStore::Save("");
    Service<MapEditorSharedItemsOutlet>().Open(Editor(), nullptr);
    EXPECT_TRUE(player.Sees("Чтобы смотреть и скачивать предметы игроков, войдите в аккаунт"));
    // The message is there without any wait, because the account is checked before anything is
    // sent.
    EXPECT_TRUE(server.web.Received(kScript).empty());
}

// Departs from the list's filters as first written, where a press changed the tab, kind or page even when its load
// was ignored or failed.
TEST_F(SharedItemsInTheEditor, PressesWhileAListLoadsAreIgnoredAndAFailedLoadKeepsTheKind) {
    OpenBrowser();
    // Holds the reply back long enough for the second and third press below to fall into the load
    // that the first one starts.
    server.State<standin::SharedWebFaults>().delay = 3s;
    player.Click("SharedItems/Kind1").Click("SharedItems/Kind2").Click("SharedItems/Tab2");
    // Opening and Kind1 make two lists. Waiting for nothing to be pending as well would let a
    // press that was merely put off show up as a third.
    ASSERT_TRUE(RunUntil([this] { return SharedMapsApi::Pending() == 0 && Sent("list").size() == 2; }, 40s));
    EXPECT_EQ(Sent("list").size(), 2u);
    EXPECT_EQ(Sent("list").back()["kind"], "0");

    // Assigning a whole new value also drops the delay set above, so the failure comes without the
    // three seconds.
    server.State<standin::SharedWebFaults>() = {.status = 500};
    player.Click("SharedItems/Kind2");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Нет связи с сервером"); }, 40s));
    player.Click("SharedItems/Tab1");
    // The fourth list after opening, Kind1 and the failed Kind2. It fails as well, but only the
    // kind it asks for matters: still "0", from the last load that succeeded.
    ASSERT_TRUE(RunUntil([this] { return Sent("list").size() == 4; }, 40s));
    RunFor(1s);
    EXPECT_EQ(Sent("list").back()["kind"], "0") << "the kind of the rows on screen";
}

// The limit holds for each side and not for the area: 65 by 10 is refused with 650 pixels, while
// 64 by 64 passes with 4096.
TEST(SharedItemsPictures, OnlyPicturesOfUpToSixtyFourPixelsASideAreDecoded) {
    const auto png = [](int width, int height) {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 90);
        return CustomItem::Encode(rgba, width, height);
    };
    EXPECT_TRUE(SharedItems::DecodePng(png(64, 64)));
    EXPECT_FALSE(SharedItems::DecodePng(png(65, 10)));
    EXPECT_FALSE(SharedItems::DecodePng("не base64"));
    EXPECT_FALSE(SharedItems::DecodePng(""));
    EXPECT_FALSE(SharedItems::DecodePng(ClaimingItsSize(30000, 30000)));
    EXPECT_FALSE(SharedItems::DecodePng(ClaimingItsSize(64, 65)));
}

}  // namespace
}  // namespace cinder
