#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/editor_outlet.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/figure/bare_body.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/services/error_reporter.h"
#include "engine/platform/desktop.h"
#include "engine/render/resources/material.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/startup/sign_in_test.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/played_time.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kLogin = "Путник";
constexpr std::string_view kPassword = "secret";

class CharacterMenu : public SignInTest {
protected:
    /// An account of the stand-in with these characters, signed in by password.
    void OpenWith(std::initializer_list<std::string> names) {
        // The account has to exist before the sign-in below. Scene 3 is what the world entry later
        // asks a route for.
        standin::Account& account = server.accounts.AddAccount(std::string(kLogin), kPassword);
        for (const std::string& name : names) server.accounts.AddCharacter(account, name).scene = 3;
        OpenSignIn();
        SignIn(kLogin, kPassword);
        // A failed assertion leaves this helper but not the calling test, which goes on and may
        // report further failures.
        ASSERT_TRUE(ReachesScene("Menu_Online_1"));
        player.WaitFor("CharacterList");
    }

    // Found by its object name, which stays the same while its caption changes between free places
    // and a full account.
    Object& LimitCell() { return player.Find("Лимит персонажей"); }
    MenyOnline_1& Menu() { return *MenyOnline_1::Instatnce; }

    /// Answers a creation request as the game server would, with this text.
    void Answer(std::string info) { server.Client().Send(RegisterUserResponseMsg{.info = std::move(info)}); }

    /// From the limit cell, naming the character in the appearance window.
    void ConfirmCreation(std::string_view name) {
        player.Click("Лимит персонажей").Fill("appearancePanel/NameInput", name).Click("appearancePanel/ConfirmButton");
        // The question quotes the name as the field kept it, so callers must pass a name that the
        // field's filter leaves unchanged.
        EXPECT_EQ(player.Read("CreateConfirm/Question"), fmt::format("Создать персонажа «{}»?", name));
        player.Click("CreateConfirm/Confirm");
    }

    /// Chooses the character, and expects its figure in the kit's jacket, trousers and boots.
    void ExpectDressed(const std::string& name) {
        player.Click(name);
        // Gives the preview time to change its figure after the click.
        RunFrames(2);
        Doll* doll = Scenes::FindComponent<Doll>();
        ASSERT_TRUE(doll);
        for (const BodyPart part : {BodyPart::Torso, BodyPart::Pelvis, BodyPart::LeftBoot}) {
            const Image* image = doll->Figure()[part];
            ASSERT_TRUE(image);
            EXPECT_TRUE(image->GetSprite());
            // A sprite alone proves nothing, since an undressed part shows the bare body's sprite.
            // It has to be a different one.
            EXPECT_NE(image->GetSprite(), BareBody::Current(part)) << name << ", part " << static_cast<int>(part);
        }
    }
};

TEST_F(CharacterMenu, TheChosenCharacterGoesIntoTheWorldOnItsScenesServer) {
    OpenWith({"Волк", "Лиса"});
    EXPECT_TRUE(player.Sees("Создать персонажа (2/3)"));
    // The limit cell stays the last child, after the characters' rows.
    EXPECT_EQ(LimitCell().SiblingIndex(), LimitCell().Parent()->ChildCount() - 1);
    EXPECT_FALSE(player.Finds("panelPlayer"));
    // Nobody is chosen yet, so starting the game must send no login request. The frames below give
    // a wrongly sent one time to arrive.
    Menu().GameStart();
    RunFrames(3);
    EXPECT_TRUE(server.Received<LoginUserRequest>().empty());

    player.Click("Лиса");
    const int32_t id = server.accounts.FindCharacter("Лиса")->id;
    EXPECT_TRUE(player.Finds(fmt::format("Character {}/Mark", id)));
    EXPECT_FALSE(player.Finds(fmt::format("Character {}/Mark", server.accounts.FindCharacter("Волк")->id)));
    EXPECT_EQ(player.Read("descriptionPlayer"), "Лиса\nУровень: 1\nВ игре: 00:00:00\nМонеты: 0");
    EXPECT_EQ(player.Read("textIdPlayer"), std::to_string(id));
    EXPECT_EQ(Menu().SelectedPlayerId(), id);
    player.Click("CopyId").WaitFor(fmt::format("ID {} скопирован.", id));
    // The clipboard gets the bare number, while the notice puts "ID" before it.
    EXPECT_EQ(Service<Desktop>().Clipboard(), std::to_string(id));
    player.Click("Information/Ok");

    player.Click("PlayButton");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<LoginUserRequest>().empty(); }));
    EXPECT_EQ(server.Received<LoginUserRequest>().at(0).NameUser, "Лиса");
    // The route was asked for scene 3, which OpenWith gave to the character, and not for some
    // default scene.
    EXPECT_FALSE(server.web.Received("/api/route/scene/3").empty());
}

TEST_F(CharacterMenu, TheDescriptionTellsHowLongTheCharacterHasPlayed) {
    standin::Account& account = server.accounts.AddAccount(std::string(kLogin), kPassword);
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, shown as 01:02:05. The value
    // is set before the sign-in that delivers it.
    server.accounts.AddCharacter(account, "Лиса").State<standin::PlayedTime>().seconds = 3725;
    OpenSignIn();
    SignIn(kLogin, kPassword);
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    player.WaitFor("CharacterList").Click("Лиса");
    EXPECT_EQ(player.Read("descriptionPlayer"), "Лиса\nУровень: 1\nВ игре: 01:02:05\nМонеты: 0");
}

TEST_F(CharacterMenu, ThePreviewWearsTheCharactersClothes) {
    OpenWith({"Волк"});
    ExpectDressed("Волк");
}

// The list tells each worn item's paint with it, so the figure wears what was painted as the world shows it.
TEST_F(CharacterMenu, ThePreviewWearsThePaintOfEachPiece) {
    constexpr int kRed = 1;
    constexpr int kGreen = 5;
    standin::Account& account = server.accounts.AddAccount(std::string(kLogin), kPassword);
    auto& worn = standin::BelongingsOf(server.accounts.AddCharacter(account, "Волк")).equipment;
    // Slot 0 gets a new item together with its paint, while slot 4 keeps the item of the starting
    // kit and has its metadata changed. They appear as the figure's hat and weapon.
    worn[0] = {.item = "Противогаз", .amount = 1, .metadata = EquipmentPaint::Metadata(kRed)};
    worn[4].metadata = EquipmentPaint::Metadata(kGreen);
    server.accounts.AddCharacter(account, "Лиса");
    OpenSignIn();
    SignIn(kLogin, kPassword);
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    player.WaitFor("CharacterList").Click("Волк");
    RunFrames(2);
    Doll* doll = Scenes::FindComponent<Doll>();
    ASSERT_TRUE(doll);
    // A missing image yields no material and therefore counts as unpainted instead of crashing the
    // check.
    const auto paintOf = [&](const Image* image) { return image ? image->GetMaterial() : nullptr; };
    const auto painted = [&](const Image* image) {
        const Asset<Material> material = paintOf(image);
        return material && material->Name().starts_with("EquipmentPaint_");
    };
    // Without this the comparison below could pass for nothing: a missing material would equal the
    // missing material of an unpainted image.
    ASSERT_TRUE(EquipmentPaintVisuals::Material(kRed, true));
    EXPECT_EQ(paintOf(doll->Figure().hat.Get()), EquipmentPaintVisuals::Material(kRed, true));
    EXPECT_EQ(paintOf(doll->Figure().weapon.Get()), EquipmentPaintVisuals::Material(kGreen, true));
    // Paint belongs to the piece that carries it, so the unpainted jacket must not pick up a
    // neighbour's material.
    EXPECT_FALSE(painted(doll->Figure()[BodyPart::Torso]));

    // Another character's fur hat and gun, unpainted, take their own material back.
    player.Click("Лиса");
    RunFrames(2);
    // The same doll is dressed again for the second character, so paint left over from the first
    // would show here.
    EXPECT_FALSE(painted(doll->Figure().hat.Get()));
    EXPECT_FALSE(painted(doll->Figure().weapon.Get()));
}

// The server's reply tells what the new character wears, so its figure is dressed before any new sign-in.
TEST_F(CharacterMenu, ANewCharacterShowsInItsKitAtOnce) {
    OpenWith({});
    ConfirmCreation("Ёжик");
    // The notice has to be closed first, since it lies over the list that ExpectDressed clicks in.
    player.WaitFor("Персонаж «Ёжик» создан.").Click("Information/Ok");
    ExpectDressed("Ёжик");
}

TEST_F(CharacterMenu, AFullAccountCannotCreateMore) {
    OpenWith({"Волк", "Лиса", "Ёж"});
    EXPECT_TRUE(player.Sees("Все места заняты (3/3)"));
    // At 3 of 3 the cell remains visible but is dimmed to 0.6 and cannot be clicked.
    EXPECT_FALSE(LimitCell().Require<Button>().IsInteractable());
    EXPECT_FLOAT_EQ(LimitCell().Require<CanvasGroup>().Alpha(), 0.6f);
}

TEST_F(CharacterMenu, ACreatedCharacterGetsARowBeforeTheLimitCell) {
    OpenWith({"Волк", "Лиса"});
    ConfirmCreation("Ёжик");
    // The request needs some frames to reach the server, and at(0) below would throw on an empty
    // list.
    ASSERT_TRUE(RunUntil([&] { return !server.Received<RegisterUserRequestMsg>().empty(); }));
    const auto sent = server.Received<RegisterUserRequestMsg>().at(0);
    EXPECT_EQ(sent.namePlayer, "Ёжик");
    EXPECT_FALSE(sent.token.empty());
    // A request without a look is parsed as empty text, so it fails this check and does not go
    // unnoticed.
    EXPECT_TRUE(CharacterLook::FromNetString(sent.look.value_or(""))) << "the look chosen in the appearance window";

    player.WaitFor("Персонаж «Ёжик» создан.");
    EXPECT_TRUE(player.Sees("Все места заняты (3/3)"));
    EXPECT_FLOAT_EQ(LimitCell().Require<CanvasGroup>().Alpha(), 0.6f);
    ASSERT_EQ(LocalEntrance::Instatnce->charactersList.size(), 3u);
    // New characters are appended, so the last entry is the one just created.
    const CharacterData& created = LocalEntrance::Instatnce->charactersList.back();
    EXPECT_EQ(created.idScene, 3);
    EXPECT_EQ(LimitCell().SiblingIndex(), LimitCell().Parent()->ChildCount() - 1);
    // The name is a child of its row, so the row's position is the parent's. It must be directly
    // before the limit cell.
    EXPECT_EQ(player.Find("Ёжик").Parent()->SiblingIndex(), LimitCell().SiblingIndex() - 1);
    // A departure from the rule that a created character only gets its row.
    EXPECT_EQ(Menu().SelectedPlayerId(), created.player_id) << "the new character is the one chosen";
}

TEST_F(CharacterMenu, TheHintAsksForAFirstCharacterUntilThereIsOneToChoose) {
    OpenWith({});
    EXPECT_EQ(player.Read("ChooseHint"), "Персонажей пока нет.\nСоздайте первого кнопкой слева.");
    ConfirmCreation("Ёжик");
    player.WaitFor("Персонаж «Ёжик» создан.");
    // The hint changes with the list itself, with no new sign-in or reopened menu in between.
    EXPECT_EQ(player.Read("ChooseHint"), "Выберите персонажа слева или создайте нового.");
}

TEST_F(CharacterMenu, TheAppearanceWindowEndsAboveTheBottomBarWithItsButtonsInLine) {
    OpenWith({});
    player.Click("Лимит персонажей");
    // The window's layout needs frames to settle before its screen area can be measured.
    RunFrames(2);
    const Rect window = player.Find("appearancePanel/Window").Require<UiRect>().ScreenArea();
    const Object& bar = player.Find("BottomBar");
    for (int i = 0; i < bar.ChildCount(); ++i) {
        const Object& button = bar.Child(i);
        // A hidden button still has a rectangle, which could overlap the window without the player
        // seeing it.
        if (!button.IsActive()) continue;
        EXPECT_FALSE(window.Overlaps(button.Require<UiRect>().ScreenArea())) << button.Name();
    }
    // The button under the figure lines up with the answers on the right.
    const Rect random = player.Find("appearancePanel/RandomButton").Require<UiRect>().ScreenArea();
    const Rect create = player.Find("appearancePanel/ConfirmButton").Require<UiRect>().ScreenArea();
    // Both lower and upper edges are compared, so the two buttons agree in height as well as in
    // position. One unit of difference is allowed.
    EXPECT_NEAR(random.Min().y, create.Min().y, 1);
    EXPECT_NEAR(random.Max().y, create.Max().y, 1);
}

TEST_F(CharacterMenu, ARefusalAsksAgainWithTheNameKept) {
    OpenWith({"Волк"});
    ConfirmCreation("Волк");
    player.WaitFor("appearancePanel/Hint");
    // The refusal appears twice, as a hint inside the reopened window and as a notice over it. The
    // notice is closed before the window is used again.
    EXPECT_EQ(player.Read("appearancePanel/Hint"), "Имя «Волк» уже занято.");
    EXPECT_EQ(player.Read("InformationMessage"), "Имя «Волк» уже занято.");
    player.Click("Information/Ok");
    EXPECT_EQ(player.Read("appearancePanel/NameInput"), "Волк");
    player.Click("appearancePanel/ConfirmButton");
    EXPECT_EQ(player.Read("nameUsersNew"), "Волк");
    EXPECT_EQ(player.Read("CreateConfirm/Question"), "Создать персонажа «Волк»?");

    player.Fill("nameUsersNew", "Волк №2");
    // The field drops "№" as it is typed, so "Волк №2" becomes "Волк 2".
    EXPECT_EQ(player.Read("nameUsersNew"), "Волк 2");
    player.Click("CreateConfirm/Cancel");
    EXPECT_FALSE(player.Finds("CreateConfirm"));
    player.Click("Лимит персонажей");
    EXPECT_EQ(player.Read("appearancePanel/NameInput"), "Волк");  // The name that was sent last.
}

TEST_F(CharacterMenu, EnterAnswersYesToTheNewCharactersQuestionAndItsMessageAndEscapeNo) {
    OpenWith({"Волк"});
    // Opens the question and leaves it unanswered, unlike ConfirmCreation, so that the keys can be
    // tried on it.
    const auto ask = [&](std::string_view name) {
        player.Click("Лимит персонажей").Fill("appearancePanel/NameInput", name).Click("appearancePanel/ConfirmButton");
        ASSERT_TRUE(player.Finds("CreateConfirm"));
    };
    ask("Ёжик");
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("CreateConfirm"));
    // Lets a request that was sent by mistake reach the server before its absence is checked.
    RunFrames(2);
    EXPECT_TRUE(server.Received<RegisterUserRequestMsg>().empty());

    ask("Ёжик");
    player.Press(KeyCode::Return).WaitFor("Персонаж «Ёжик» создан.");
    ASSERT_EQ(server.Received<RegisterUserRequestMsg>().size(), 1u);
    // Enter takes the message that tells of it away too, and the next click reaches the list behind it.
    player.Press(KeyCode::Return);
    // One press has already answered the question, and the second press goes to the notice.
    EXPECT_FALSE(player.Sees("Персонаж «Ёжик» создан."));

    // Enter in the editor's name field confirms the look as its button does.
    player.Click("Лимит персонажей").Fill("appearancePanel/NameInput", "Ёж").Press(KeyCode::Return);
    ASSERT_TRUE(player.Finds("CreateConfirm"));
    EXPECT_EQ(player.Read("CreateConfirm/Question"), "Создать персонажа «Ёж»?");
    player.Press(KeyCode::Escape);

    // Typed into the question's own field, the name is sent once, by the field.
    ask("Лис");
    player.Fill("nameUsersNew", "Лиса").Press(KeyCode::Return).WaitFor("Персонаж «Лиса» создан.");
    // If the field and the question both answered the same Enter, the duplicate request would
    // arrive in these frames. Two requests in all are expected: one for Ёжик and one for Лиса.
    RunFrames(2);
    ASSERT_EQ(server.Received<RegisterUserRequestMsg>().size(), 2u);
    EXPECT_EQ(server.Received<RegisterUserRequestMsg>().back().namePlayer, "Лиса");
}

TEST_F(CharacterMenu, RefusalsReachThePlayerAndLeaveTheListAlone) {
    OpenWith({"Волк"});
    // Refusals come back in the appearance window, and a reply that makes no sense in a notice.
    // Refusals with words also say them in a notice; an empty one only opens the editor again.
    struct Case {
        std::string reply, shown;
        bool refusal;
    };
    // The first row names Case, which gives the whole list its type; the others can then be plain
    // braces.
    for (const auto& [reply, shown, refusal] : {
             // A refusal may come as JSON or as plain text, whose outer spaces are trimmed. An
             // empty object is a refusal without words. Success without a character cannot be
             // used, so it is reported as a server error.
             Case{R"({"success":false,"message":"Имя занято"})", "Имя занято", true},
             {"  Слишком много попыток  ", "Слишком много попыток", true},
             {"{}", "", true},
             {R"({"success":true})", "Ошибка сервера. Попробуйте позже.", false},
         }) {
        // No request was sent beforehand, so the menu handles such a reply whether or not it is
        // waiting for one.
        Answer(reply);
        if (refusal) {
            player.WaitFor("appearancePanel/Hint");
            EXPECT_EQ(player.Read("appearancePanel/Hint"), shown);
            if (shown.empty()) {
                EXPECT_FALSE(player.Finds("Information/Ok"));
            } else {
                EXPECT_EQ(player.Read("InformationMessage"), shown);
                player.Click("Information/Ok");
            }
            // Closing the window returns to the same starting point, so the next row's wait cannot
            // be met by the hint of this one.
            player.Click("appearancePanel/CancelButton");
        } else {
            player.WaitFor(shown);
            player.Click("Information/Ok");
        }
    }
    // The reply that makes no sense is logged with its full text, and that entry is expected here.
    EXPECT_TRUE(TakeError("Ответ сервера: {\"success\":true}"));
    // None of the replies may add a row, not even the one that claimed success.
    EXPECT_EQ(LocalEntrance::Instatnce->charactersList.size(), 1u);
    EXPECT_TRUE(player.Sees("Создать персонажа (1/3)"));
}

TEST_F(CharacterMenu, SilenceEndsInATimeOutButALateAnswerStillCounts) {
    OpenWith({"Волк"});
    // Replaced without a handler, so the request gets no answer at all.
    server.Replace(MessageId::RegisterUserRequest);
    ConfirmCreation("Ёжик");
    // Nothing may be shown after 19 seconds, and the message must come within 5 more, which places
    // the limit between 19 and 24 seconds.
    RunFor(19s);
    EXPECT_FALSE(player.Sees("Сервер не ответил"));
    player.WaitFor("Сервер не ответил. Попробуйте создать персонажа ещё раз.", 5s);

    // The scene comes as the text "12" and has to end up as the number 12. The character is added
    // although the menu has already given up waiting.
    Answer(R"({"success":true,"message":"Готово","character":{"player_id":77,"name":"Ёжик","level":1,"scene":"12"}})");
    player.WaitFor("Создать персонажа (2/3)");
    EXPECT_EQ(LocalEntrance::Instatnce->charactersList.back().idScene, 12);
}

TEST_F(CharacterMenu, AReportFromTheMenuNamesTheChosenCharacter) {
    ErrorReporter::SetConsent(true);
    OpenWith({"Волк", "Лиса"});
    player.Click("Лиса");
    ErrorReporter::Report("hang", "Создание персонажа: нет ответа сервера за 20 с");
    // Reports are not sent at once, so time has to pass before the server's list is read.
    RunFor(6s);
    const auto sent = server.web.Received("diagnostics/SubmitReport.php");
    // Other reports may have been sent as well, so this one is picked by its kind and not by its
    // position.
    const auto hang =
        std::ranges::find_if(sent, [](const standin::WebRequest& report) { return report["kind"] == "hang"; });
    ASSERT_NE(hang, sent.end());
    EXPECT_EQ((*hang)["character_name"], "Лиса");
}

TEST_F(CharacterMenu, ARefusedLoginShowsTheServersWords) {
    OpenWith({"Волк"});
    // The login itself is refused with Ok = 0, so the words shown must come from this reply's
    // Info.
    server.Replace(MessageId::LoginUserRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(LoginUserResponse{.Ok = 0, .Info = "Сервер на обслуживании"});
    });
    player.Click("Волк").Click("PlayButton");
    player.WaitFor("panelYvedMeny");
    EXPECT_EQ(player.Read("textYvedInformationMeny"), "Сервер на обслуживании");
    player.Click("NoticeOk");
    EXPECT_FALSE(player.Finds("panelYvedMeny"));
}

// Departs from the world entry, which shows "Ошибка входа: ..." for a login that fails to be sent, over the notice in
// which the menu already shows the server's words for the same failure: a refused challenge shows those words once.
TEST_F(CharacterMenu, ARefusedChallengeShowsTheServersWordsAlone) {
    OpenWith({"Волк"});
    // Here the refusal comes at the challenge, a different message from the login that the
    // previous test refuses.
    server.Replace(MessageId::AuthChallengeRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(AuthChallengeResponse{.Ok = 0, .Info = "Слишком много попыток входа"});
    });
    player.Click("Волк").Click("PlayButton");
    player.WaitFor("panelYvedMeny");
    // The text that must not appear could follow the notice a little later, so its absence is
    // checked after a second.
    RunFor(1s);
    EXPECT_EQ(player.Read("textYvedInformationMeny"), "Слишком много попыток входа");
    EXPECT_FALSE(player.Sees("Ошибка входа: Слишком много попыток входа"));
    player.Click("NoticeOk");
    EXPECT_FALSE(player.Sees("Слишком много попыток входа"));
}

// Stands in for the editor and records each call as text, so that order and arguments can be
// compared at once.
struct MapBrowsers : EditorOutlet {
    bool OffersMapBrowsers() const override { return true; }
    void OpenSharedMaps(const std::string& characterName, const CharacterData* hero) override {
        // "-" marks a call without a hero, while a hero whose name is not set leaves the part
        // after the slash empty.
        opened.push_back(characterName + "/" + (hero ? hero->name.value_or("") : "-"));
    }
    void OpenSingleplayer(const CharacterData* hero) override {
        opened.push_back("single/" + (hero ? hero->name.value_or("") : "-"));
    }
    std::vector<std::string> opened;
};

TEST_F(CharacterMenu, MapBrowsersTakeTheChosenCharacterElseTheFirst) {
    OpenWith({"Волк"});
    EXPECT_TRUE(player.Finds("SharedMapsButton")) << "the editor offers the players' maps";

    session.Restart();
    // Installed after the restart, which starts the session over, and before any frames run, so
    // the menu meets this service from the beginning.
    auto& browsers = ProvideService<EditorOutlet, MapBrowsers>();
    // Added on the server between two sessions, so the new sign-in brings a list of two.
    server.accounts.AddCharacter(*server.accounts.FindAccount(kLogin), "Лиса");
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);  // With the saved token.
    player.Click("SharedMapsButton").Click("SingleplayerButton").Click("Лиса").Click("SharedMapsButton");
    // With nobody chosen, both buttons take Волк, the first in the list. After the click on Лиса
    // the shared maps button passes her, as name and as hero.
    EXPECT_EQ(browsers.opened, (std::vector<std::string>{"Волк/Волк", "single/Волк", "Лиса/Лиса"}));
}

TEST_F(CharacterMenu, TheConnectionLabelShowsTheRoundTripAndTheLoss) {
    OpenWith({});
    // The label shows a dash until a first round trip has been measured, so the loss is read only
    // after a number is there.
    ASSERT_TRUE(RunUntil([&] {
        return player.Read("PingAndPlayer").starts_with("Пинг: ") &&
               !player.Read("PingAndPlayer").starts_with("Пинг: —");
    }));
    EXPECT_TRUE(player.Read("PingAndPlayer").ends_with(" | Потери: 0%"));
}

// The figures change only with a measure: a pong, or the menu's own round. Unanswered pings count as lost at the next
// one, which the label does not show until its next round.
TEST_F(CharacterMenu, AChangeOfLanguageSaysAgainTheFiguresLastShown) {
    OpenWith({});
    ASSERT_TRUE(RunUntil([&] { return !player.Read("PingAndPlayer").starts_with("Пинг: —"); }));
    // Pings are received and left unanswered from here on, so the round trip already shown stays
    // the last one measured.
    server.Replace(MessageId::Ping, [](standin::Peer&, PayloadView) {});
    TcpGameClient::Instatnce->SendPing();
    RunFor(7s);
    TcpGameClient::Instatnce->SendPing();
    // The client's own loss must be above zero while the label still says 0%. Otherwise the test
    // could not tell repeated figures from freshly read ones.
    ASSERT_GT(TcpGameClient::Instatnce->PacketLossPercent(), 0);
    const std::string russian = player.Read("PingAndPlayer");
    ASSERT_TRUE(russian.ends_with(" | Потери: 0%")) << russian;
    // Cuts out the number between the prefix and the unit. find and size both count bytes, so the
    // Cyrillic letters do not shift the cut.
    const std::string rtt = russian.substr(0, russian.find(" мс")).substr(std::string_view("Пинг: ").size());

    LocalizationManager::SetLanguage("en");
    // Still 0%, although the client would now report more: a change of language repeats the
    // figures last shown in new words.
    EXPECT_EQ(player.Read("PingAndPlayer"), "Ping: " + rtt + " ms | Loss: 0%");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(player.Read("PingAndPlayer"), russian);
}

}  // namespace
}  // namespace cinder
