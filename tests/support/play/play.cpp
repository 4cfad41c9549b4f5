/*
 * Plays the whole game from a test: signs a character in, moves it about, talks to camp characters
 * and checks what the screen and the server hold. The sign-in steps build on each other, from
 * ReadyToSignIn through ReachCharacterMenu and PlayAs to EnterTheWorld. Movement is ordered on the
 * server's side, and frames then run until the client shows it. Logged errors gather in one list,
 * from which a test takes those it expects before TearDown reports the rest.
 */
#include "tests/support/play/play.h"

#include <iostream>
#include <stdexcept>

#include <fmt/format.h>

#include "base/enum_names.h"
#include "base/json.h"
#include "base/text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "engine/assets/resources.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tools/standin/features/tutorial.h"

namespace cinder {
namespace {

/// Where the open dialogue lists its answers.
constexpr std::string_view kAnswers = "DialogueOptionsScroll/Viewport/Content";

}  // namespace

bool HasLocalPlayer() {
    return PlayerClientRegistry::LocalPlayerView() != nullptr;
}

PlayerView& LocalPlayer() {
    PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!view) throw std::logic_error("the local player has not entered a location");
    return *view;
}

// The player is checked first, since the active scene alone does not show that the character has
// entered it.
bool StandsIn(int32_t scene) {
    return HasLocalPlayer() && Scenes::Active().BuildIndex() == scene;
}

// Stricter than StandsIn: the character can already be there while the loading screen still covers
// it or the transition is still going on.
bool SettledIn(int32_t scene) {
    return StandsIn(scene) && !Service<LoadingScreenOutlet>().IsShown() &&
           !TcpGameClient::Instatnce->IsSceneTransitionInProgress();
}

Vec2 Here() {
    return LocalPlayer().Owner().Position2D();
}

std::vector<NpcView*> LivingCreaturesButTheBoss() {
    std::vector<NpcView*> alive;
    if (NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get()) npcs->CollectAliveEnemyViews(&alive);
    // A kind that the catalog does not know is kept, as nothing marks it as a boss.
    std::erase_if(alive, [](const NpcView* npc) {
        const NpcCatalogEntry* kind = NpcCatalog::Get(npc->Kind());
        return kind && kind->isBoss;
    });
    return alive;
}

// Looks at active objects of the active scene only, and gives null when none has that id.
Object* CampCharacter(CharacterID id) {
    Object* found = nullptr;
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        if (const NPC_Kvest* npc = object.Get<NPC_Kvest>(); npc && npc->CharacterID == id) found = &object;
        return found != nullptr;
    });
    return found;
}

// Compares the origin stored in a map document, moved by `shift`, with the position of the scene's
// entry object. A missing origin coordinate counts as 0.
void ExpectTheEditorsMiddleAtTheEntry(std::string_view copy, Vec2i shift) {
    const auto document = Json::Parse(Resources::ReadText(copy).value_or(""));
    ASSERT_TRUE(document);
    const Vec2i middle((*document)["originX"].AsInt().value_or(0), (*document)["originY"].AsInt().value_or(0));
    const Object* entry = nullptr;
    Scenes::Active().VisitObjects(Include::Inactive, [&](Object& object) {
        if (object.Name() == "Вход") entry = &object;
        return entry != nullptr;
    });
    ASSERT_NE(entry, nullptr);
    const BuildingOutlet& building = Service<BuildingOutlet>();
    // Half the diagonal step between cells leads from a cell's centre to its corner. With cells of
    // size 1 and centres at halves, cell (2, 3) has its centre at (2.5, 3.5) and its corner at (2,
    // 3).
    const Vec2 corner = *building.BuildGridCellCentre(middle + shift) -
                        (*building.BuildGridCellCentre({1, 1}) - *building.BuildGridCellCentre({0, 0})) / 2.0f;
    // The location lies where the world's grid has no corner: the nearest one is within half a cell.
    const float cell = glm::distance(*building.BuildGridCellCentre({1, 0}), *building.BuildGridCellCentre({0, 0}));
    EXPECT_LT(glm::distance(corner, entry->Position2D()), cell / 2) << middle.x << ", " << middle.y;
}

// Settles the error report consent and the choice of controls in the preferences before the test's
// own steps begin.
Play::Play() {
    auto& preferences = Service<Preferences>();
    preferences.SetInt(ErrorReporter::PrefConsent, 0);
    preferences.SetInt("controls_scheme_chosen", 1);
}

// The order matters: unexpected errors become failures first, so that they too lead to a picture,
// and the picture is taken while the session still runs. Errors logged while quitting are gathered
// separately at the end.
void Play::TearDown() {
    CollectErrors();
    for (const std::string& error : _errors) ADD_FAILURE() << "The game logged: " << error;
    if (HasFailure()) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test has slashes in its name, which would make folders:
        // "All/Walk.Runs/0" becomes "All.Walk.Runs.0.png".
        const std::string name = Replace(fmt::format("{}.{}.png", test.test_suite_name(), test.name()), "/", ".");
        const auto picture = drive::Session::BuildFolder() / "failures" / name;
        player.Shot(picture);
        std::cout << "The screen: " << picture.string() << '\n';
    }
    session.Quit();
    for (const std::string& error : log.TakeErrors()) ADD_FAILURE() << "The game logged while quitting: " << error;
}

bool Play::ConnectToGameServer() {
    Instantiate(TcpGameClient::kRootTemplate);
    TcpGameClient& client = *TcpGameClient::Instatnce;
    client.Connect(client.networkAddress, client.port, 3s);
    // The result of Connect is not awaited; the client's own state is polled instead, so a failed
    // attempt shows as false after the time limit.
    return RunUntil([&] { return client.IsConnected(); });
}

void Play::AcceptTerms() {
    player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
}

// Writes what a returning player would have stored. The hint and tutorial keys end in the
// character's name, so they hold for that character alone. Must run before the terms are accepted,
// as ReachCharacterMenu does.
void Play::ReadyToSignIn(const std::string& character) {
    if (knowsTheKeys) Service<Preferences>().SetInt("hint_pc_move_done_" + character, 1);
    if (answeredTheTutorial) Service<Preferences>().SetInt("tutorial_done_" + character, 1);
    TokenStore::Save(server.TokenFor(character));
    if (answeredTheTutorial && throughTheTutorial) {
        // The server keeps its own record of the tutorial, apart from the client's preference
        // above, so both are set.
        server.accounts.FindCharacter(character)->State<standin::Taught>().done = true;
        Service<Preferences>().SetBool("settings_hideLoginEvents", true);
    }
}

bool Play::ReachCharacterMenu(const std::string& character) {
    ReadyToSignIn(character);
    RunFrames(2);
    AcceptTerms();
    return RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s);
}

bool Play::PlayAs(const std::string& character) {
    if (!ReachCharacterMenu(character)) return false;
    player.WaitFor(character, 30s).Click(character).Click("PlayButton");
    return true;
}

// PlayAs returns once the button is pressed; the character is in the world only when the local
// player's view exists.
bool Play::EnterTheWorld(const std::string& character) {
    return PlayAs(character) && RunUntil(HasLocalPlayer, 30s);
}

// Stops the server, waits until the client notices, lets the outage last, then resumes. True once
// the client is connected, has asked for a snapshot again, has its player's view and no longer
// shows loading.
bool Play::CutAndReconnect(Seconds outage) {
    const auto connected = [] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->IsConnected(); };
    server.MainServer().Stop();
    if (!RunUntil([&] { return !connected(); })) return false;
    RunFor(outage);
    // Cleared while the server is down, so that a snapshot request from before the outage cannot
    // pass for the one that follows the reconnection.
    server.ForgetReceived();
    server.MainServer().Resume();
    return RunUntil(
        [&] {
            const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
            const SceneLoader* loader = SceneLoader::Instatnce.Get();
            return connected() && !server.Received(MessageId::PlayerSnapshotRequest).empty() && players &&
                   players->LocalView() && !(loader && loader->IsLoadingShown());
        },
        60s);
}

void Play::GoTo(int32_t scene, Seconds settle, Vec2 at) {
    server.MoveTo(server.Client(), scene, at);
    ASSERT_TRUE(ArriveIn(scene));
    RunFor(settle);
}

// Changes the position on the server and sends it to the client as an ordinary player update, so
// that both agree. The settling time gives the client frames in which to take it in.
void Play::StandAt(Vec2 at, Seconds settle) {
    server.Client().character->position = at;
    server.Client().Send(PlayerDeltaMsg{
        .items = std::vector{PlayerStateNet{.connectionId = server.Client().Id(), .x = at.x, .y = at.y, .alive = true}},
        .serverTime = server.Now().count()});
    RunFor(settle);
}

void Play::WalkUpTo(CharacterID id) {
    const Object* character = CampCharacter(id);
    ASSERT_NE(character, nullptr) << NameOf(id);
    // A little to the side rather than on the very spot; the talk button appearing shows that this
    // is near enough.
    StandAt(character->Position2D() + Vec2(0.3f, 0));
    ASSERT_TRUE(RunUntil([&] { return player.Finds("TalkButton"); }, 5s));
}

void Play::TalkTo(CharacterID id) {
    // A failed assertion leaves only the function it stands in, so without this wrapper the talk
    // would go on after a failed walk.
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(id));
    player.Click("TalkButton");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }));
    RunFor(2s);
}

// Inactive buttons are left out, so the list holds just the answers on offer, in the order of the
// objects.
std::vector<std::string> Play::Answers() {
    std::vector<std::string> captions;
    for (const Object& button : player.Find(kAnswers).Children()) {
        if (button.IsActive()) captions.push_back(button.FindInChildren<Label>()->Text());
    }
    return captions;
}

// Matches any part of a caption and takes the first button that fits, so a short text may suit
// several. Returns the button's address for a click, or an empty string if there is none.
std::string Play::ScrollToAnswer(std::string_view caption) {
    for (const Object& button : player.Find(kAnswers).Children()) {
        if (button.IsActive() && button.FindInChildren<Label>()->Text().find(caption) != std::string::npos) {
            std::string address = fmt::format("{}/{}", kAnswers, button.Name());
            player.ScrollTo(address);
            return address;
        }
    }
    return {};
}

void Play::ChooseAnswer(std::string_view caption) {
    const std::string address = ScrollToAnswer(caption);
    ASSERT_FALSE(address.empty()) << "no answer " << caption << " among " << testing::PrintToString(Answers());
    player.Click(address);
}

Object& Play::Show(std::string_view markup) {
    RunFrames(2);  // The first scene replaces whatever is there before it.
    Object& root = Template(markup).Instantiate();
    RunFrames();
    return root;
}

// Removes every error that contains the text, not just the first, and tells whether there was one.
// What is taken here no longer fails the test in TearDown.
bool Play::TakeError(std::string_view text) {
    CollectErrors();
    return std::erase_if(_errors, [&](const std::string& error) { return Contains(error, text); }) > 0;
}

// Taking the errors empties the log's own list, so the base class does not report them a second
// time when it is destroyed.
void Play::CollectErrors() {
    for (std::string& error : log.TakeErrors()) _errors.push_back(std::move(error));
}

}  // namespace cinder
