/*
 * Calls SceneLoader directly and checks its loading, busy and information panels, the menu light
 * it looks after and the sign-in token it reads. The fixture gets past the agreements and runs two
 * frames before a test touches the loader. Status and Bar read the loader's own label and bar,
 * while player looks up what is on the screen. Some closings wait for a later frame, so the order
 * of calls and the frames run between them are part of what is tested.
 */
#include <tuple>

#include "base/log.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/loading/token_store.h"
#include "client/world/seasonal/pack_download.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "tests/client/startup/startup_test.h"

namespace cinder {
namespace {

class LoadingScreen : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        AcceptAgreements();
        RunFrames(2);
    }

    static SceneLoader& Loader() { return *SceneLoader::Instatnce; }
    // Reads the label itself, so it also works while the loading panel is hidden.
    static std::string Status() { return Loader().textDiscription->Text(); }
    static float Bar() { return Loader().progressBar->Value(); }
};

TEST_F(LoadingScreen, APanelThatStaysUpKeepsItsTip) {
    Loader().LoadSceneEn("Первый шаг", 0.1f);
    const std::string tip = player.Read("TipText");
    const int index = Loader().LoadingTipIndex();
    // The index starts at zero and the counter at one: index 0 reads "1 из 50".
    EXPECT_EQ(player.Read("TipCounter"), fmt::format("{} из 50", index + 1));
    // A second call while the panel is up changes only the status and the bar, so the player can
    // finish reading the tip.
    Loader().LoadSceneEn("Второй шаг", 0.6f);
    EXPECT_EQ(Loader().LoadingTipIndex(), index);
    EXPECT_EQ(player.Read("TipText"), tip);
    EXPECT_EQ(Status(), "Второй шаг");
    EXPECT_FLOAT_EQ(Bar(), 0.6f);

    player.Click("NextTip");
    // The tip on show may be the last one, so index 49 has to lead to 0.
    EXPECT_EQ(Loader().LoadingTipIndex(), (index + 1) % 50);
}

TEST_F(LoadingScreen, TipsWrapAndStartFromTheFirst) {
    Loader().NextLoadingTip();
    EXPECT_EQ(Loader().LoadingTipIndex(), 1);
    // From 1, three steps back give -2, which wraps to 48. The plain remainder in C++ would stay
    // negative.
    Loader().ChangeLoadingTip(-3);
    EXPECT_EQ(Loader().LoadingTipIndex(), 48);
    Loader().NextLoadingTip();
    Loader().NextLoadingTip();
    EXPECT_EQ(Loader().LoadingTipIndex(), 0);
    Loader().PreviousLoadingTip();
    EXPECT_EQ(Loader().LoadingTipIndex(), 49);
}

TEST_F(LoadingScreen, HidingWaitsForTheEndOfTheNextFrameAndLeavesALaterShowUp) {
    Loader().LoadSceneEn("Шаг", 0.4f);
    // This only asks for the panel to be hidden. The show that follows in the same frame withdraws
    // the request.
    Loader().LoadSceneEx();
    Loader().LoadSceneEn("Снова", 0.5f);
    RunFrames(3);
    EXPECT_TRUE(Loader().IsLoadingShown()) << "the hide asked for before it";
    EXPECT_EQ(Status(), "Снова");

    // With no show after it the hide goes through, and it also resets the bar to zero and the
    // status to its default text.
    Loader().LoadSceneEx();
    RunFrames(2);
    EXPECT_FALSE(Loader().IsLoadingShown());
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_EQ(Status(), "Что-то пошло не так. Попробуйте ещё раз.");
}

TEST_F(LoadingScreen, AMessageClosesALoadingPanelRaisedJustAfterIt) {
    Loader().InformationPanel("Сервер недоступен");
    // Unlike a plain hide, a message wins over a loading panel raised after it, which would
    // otherwise cover it.
    Loader().LoadSceneEn("Шаг", 0.4f);
    RunFrames(2);
    EXPECT_FALSE(Loader().IsLoadingShown());
    EXPECT_EQ(player.Read("InformationMessage"), "Сервер недоступен");
}

TEST_F(LoadingScreen, DownloadsFillTheBarFromAThirdToFourFifths) {
    // A total of zero means the size is not known yet. The bytes received are ignored and the bar
    // rests at 0.3, where downloads begin.
    Loader().ShowSceneDownload(5, 0, 0, 3);
    EXPECT_EQ(Status(), "Определяем размер карты…");
    EXPECT_FLOAT_EQ(Bar(), 0.3f);
    Loader().ShowSceneOpening();
    EXPECT_EQ(Status(), "Открываем карту…");

    // The download fills the bar from 0.3 to 0.8, so half of it gives 0.3 + 0.5 * 0.5 = 0.55. A
    // megabyte is a million bytes here.
    Loader().ShowSceneDownload(1'500'000, 3'000'000, 0, 3);
    EXPECT_EQ(Status(), "Загрузка карты: 1,5 из 3,0 МБ");
    EXPECT_FLOAT_EQ(Bar(), 0.55f);
    // Bytes beyond the total are cut to it: 9 of 3 MB reads as 3,0 of 3,0 and the bar stops at
    // 0.8. The third argument is the number of the retry, and zero means the first try.
    Loader().ShowSceneDownload(9'000'000, 3'000'000, 2, 3);
    EXPECT_EQ(Status(), "Повторная загрузка (2 из 3): 3,0 из 3,0 МБ");
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
    // Now that a size is known, the opening text keeps it on a second line, without the words
    // about the retry.
    Loader().ShowSceneOpening();
    EXPECT_EQ(Status(), "Открываем карту…\nЗагрузка карты: 3,0 из 3,0 МБ");

    // Starts afresh, so that the local map's text does not carry the size of the download before
    // it.
    Loader().BeginSceneContentLoading();
    Loader().ShowLocalSceneOpening();
    EXPECT_EQ(Status(), "Открываем карту с устройства · скачивание не требуется");
    EXPECT_FLOAT_EQ(Bar(), 0.85f);
}

TEST_F(LoadingScreen, AnOpeningMapSaysWhatCameInEnglishWithoutSayingItStillDownloads) {
    LocalizationManager::SetLanguage("en");
    Loader().BeginSceneContentLoading();
    Loader().ShowSceneDownload(0, 0, 0, 3);
    EXPECT_EQ(Status(), "Checking map download size…");
    // English writes the decimal sign as a point, where Russian has a comma.
    Loader().ShowSceneDownload(1'000'000, 1'900'000, 0, 3);
    EXPECT_EQ(Status(), "Map download: 1.0 of 1.9 MB");
    Loader().ShowSceneDownload(1'900'000, 1'900'000, 1, 3);
    EXPECT_EQ(Status(), "Retrying the download (1 of 3): 1.9 of 1.9 MB");
    Loader().ShowSceneOpening();
    EXPECT_EQ(Status(), "Opening the map…\nMap download: 1.9 of 1.9 MB");
    EXPECT_FLOAT_EQ(Bar(), 0.85f);
    Loader().BeginSceneContentLoading();
    Loader().ShowLocalSceneOpening();
    EXPECT_EQ(Status(), "Opening a local map · no download needed");
}

TEST_F(LoadingScreen, ADownloadsTextAndBarFollowTheBytesAtTheirPace) {
    constexpr int64_t kTotal = 2'000'000;
    PackProgressPacer pacer;
    // The time is passed in by hand, so the pace is tested without waiting. Nothing is shown when
    // the pacer holds the progress back.
    const auto showAt = [&](double now) {
        if (const auto due = pacer.Due(now)) PackDownload::ShowOnLoadingPanel(*due);
    };
    pacer.Note({0, kTotal, 0});
    showAt(0.0);
    EXPECT_EQ(Status(), "Загрузка карты: 0,0 из 2,0 МБ");
    EXPECT_FLOAT_EQ(Bar(), 0.3f);

    // Bytes that came between two report times are shown at the next one, though nothing follows them.
    pacer.Note({1'000'000, kTotal, 0});
    showAt(0.05);
    EXPECT_EQ(Status(), "Загрузка карты: 0,0 из 2,0 МБ");
    // No new bytes were noted since 0.05, but the ones held back then are due now.
    showAt(0.1);
    EXPECT_EQ(Status(), "Загрузка карты: 1,0 из 2,0 МБ");
    EXPECT_FLOAT_EQ(Bar(), 0.55f);

    pacer.Note({1'500'000, kTotal, 1});
    showAt(0.25);
    EXPECT_EQ(Status(), "Повторная загрузка (1 из 2): 1,5 из 2,0 МБ");
    // Three quarters of the bytes: 0.3 + 0.5 * 0.75 = 0.675.
    EXPECT_FLOAT_EQ(Bar(), 0.675f);
    // This empty answer still uses up a report time, which is why the bytes noted next are not yet
    // due at 0.42.
    EXPECT_FALSE(pacer.Due(0.4)) << "nothing new";

    // The last bytes are shown when the download ends, before the next report time.
    pacer.Note({kTotal, kTotal, 1});
    showAt(0.42);
    EXPECT_EQ(Status(), "Повторная загрузка (1 из 2): 1,5 из 2,0 МБ");
    // Final does not wait for a report time. It hands over what was held back once, and the next
    // call has nothing left.
    const auto last = pacer.Final();
    ASSERT_TRUE(last);
    PackDownload::ShowOnLoadingPanel(*last);
    EXPECT_EQ(Status(), "Повторная загрузка (1 из 2): 2,0 из 2,0 МБ");
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
    EXPECT_FALSE(pacer.Final());
}

TEST_F(LoadingScreen, MessagesCloseTheBusyAndLoadingPanels) {
    Loader().StartLoadingInfo("Отправляем", 70);
    RunFrames(3);
    EXPECT_TRUE(player.Finds("BusyText"));
    // A rotation other than the identity shows that the circle has begun to turn.
    EXPECT_NE(player.Find("BusyCircle").LocalRotation(), Quat());
    // The loading panel takes the place of the busy one at once, with no frame in between.
    Loader().LoadSceneEn("Шаг", 0.2f);
    EXPECT_FALSE(player.Finds("BusyText"));

    Loader().StartLoadingInfo("Отправляем", 50);
    Loader().InformationPanel("Готово");
    EXPECT_FALSE(player.Finds("BusyText"));
    EXPECT_FALSE(Loader().IsLoadingShown());
    EXPECT_EQ(player.Read("InformationMessage"), "Готово");

    // The first call opens the version box and the second closes it.
    Loader().InformationPanelNewVersionEn();
    EXPECT_TRUE(player.Finds("Version/Site"));
    Loader().InformationPanelNewVersionEx();
    EXPECT_FALSE(player.Finds("Version/Site"));
}

// A text of ours is said again in the language the player changes to, and a server's is translated again.
TEST_F(LoadingScreen, TheLoadingBusyAndInformationPanelsFollowTheLanguage) {
    Loader().StartLoadingInfo(NoticeText::Of("login.sending_new_password"), 70);
    RunFrames(2);
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(player.Read("BusyText"), "Saving the new password…");

    // What the connection says while it loads a location.
    Service<LoadingScreenOutlet>().Show(NoticeText::Of("login.loading_new_location"), 0.5f);
    EXPECT_EQ(Status(), "Loading the new location…");
    // No frame runs before the check, so the change of language itself must rewrite the text.
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(Status(), "Загрузка новой локации…");
    LocalizationManager::SetLanguage("en");

    // One text comes from a key and the other is the server's own Russian. Each round starts and
    // ends in English, so the next notice is also raised in that language.
    for (const auto& [told, english, russian] : {
             std::tuple{NoticeText::Of("login.status_fetch_failed_default"),
                        "Could not get the server status. Check your internet connection.",
                        "Не удалось узнать состояние сервера. Проверьте подключение к интернету."},
             std::tuple{NoticeText("Недействительный токен."), "Invalid token.", "Недействительный токен."},
         }) {
        Loader().InformationPanel(told);
        EXPECT_EQ(player.Read("InformationMessage"), english);
        LocalizationManager::SetLanguage("ru");
        EXPECT_EQ(player.Read("InformationMessage"), russian);
        LocalizationManager::SetLanguage("en");
        EXPECT_EQ(player.Read("InformationMessage"), english);
    }
}

TEST_F(LoadingScreen, TheMenuLightFadesToItsLevelAndDuplicatesGoOut) {
    Light& menuLight = Loader().lightObj->Require<Light>();
    // Long enough for the fade to reach its level of 0.4.
    RunFor(1.3s);
    EXPECT_FLOAT_EQ(menuLight.intensity, 0.4f);

    Object& other = Show(R"(<object name="Other"><Light kind="Global"/></object>)");
    RunFrames(2);
    EXPECT_TRUE(other.Require<Light>().IsEnabled());  // Only a scene load looks again.
    // Turned up so that the fade after the load has some way to go: two frames later it is below
    // 1, and after 1.3 s it is back at 0.4.
    menuLight.intensity = 1;
    // An additive load leaves the other light's object in place, so its state can be checked
    // afterwards.
    Scenes::Load("Menu_Online", LoadMode::Additive);
    RunFrames(2);
    EXPECT_FALSE(other.Require<Light>().IsEnabled());
    EXPECT_LT(menuLight.intensity, 1);
    RunFor(1.3s);
    EXPECT_FLOAT_EQ(menuLight.intensity, 0.4f);
}

TEST_F(LoadingScreen, WithTheMenuLightOffTheFirstRunningGlobalLightStaysOnAndTheLogNamesIt) {
    // With its own light off, the loader has to choose another to keep, and must not leave the
    // scene dark by disabling both.
    Loader().lightObj->SetActive(false);
    Object& first = Show(R"(<object name="First"><Light kind="Global"/></object>)");
    Object& second = Show(R"(<object name="Second"><Light kind="Global"/></object>)");
    std::vector<std::string> lines;
    const Log::Hook hook([&](LogLevel, std::string_view message) {
        if (message.find("[SceneLoader]") != std::string_view::npos) lines.emplace_back(message);
    });
    Scenes::Load("Menu_Online", LoadMode::Additive);
    RunFrames(2);
    EXPECT_TRUE(first.Require<Light>().IsEnabled());
    EXPECT_FALSE(second.Require<Light>().IsEnabled());
    // One line covers the whole check, with the number of lights put out and the name of the one
    // kept.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("Disabled 1 duplicate Global Light 2D object(s); active='First'.")) << lines[0];
}

TEST_F(LoadingScreen, TheTokenIsKeptEncryptedAndAnOldPlainOneStillReads) {
    TokenStore::Save("секрет");
    // The stored form is kept here and used again below to build a damaged one.
    const std::string stored = Service<Preferences>().GetString(TokenStore::kKey);
    EXPECT_TRUE(SecretStore::IsProtected(stored));
    EXPECT_EQ(Loader().LoadToken(), "секрет");

    // A value that is not in the protected form is returned as it stands.
    Service<Preferences>().SetString(TokenStore::kKey, "старый");
    EXPECT_EQ(Loader().LoadToken(), "старый");

    // Blanks count as no token, and reading them also removes the key.
    Service<Preferences>().SetString(TokenStore::kKey, "   ");
    EXPECT_EQ(Loader().LoadToken(), "");
    EXPECT_FALSE(Service<Preferences>().Has(TokenStore::kKey));

    // One letter too many makes the protected value undecipherable. It is treated like a blank
    // one: nothing is returned and the key is dropped.
    Service<Preferences>().SetString(TokenStore::kKey, stored + "x");
    EXPECT_EQ(Loader().LoadToken(), "");
    EXPECT_FALSE(Service<Preferences>().Has(TokenStore::kKey));
    // The key is already gone, so this also shows that deleting a missing token does not throw.
    Loader().DeleteToken();
}

}  // namespace
}  // namespace cinder
