/*
 * Checks how the client turns the server's snapshots of a camp's peaceful characters into scene
 * objects: which authored ones are reused or hidden, which are spawned, and what name, facing and
 * marker each shows. Most tests load a small hand-built scene, feed packed snapshots through the
 * client's message handler and read the objects back by name. A fake missions service stands in
 * between, recording the dialogue partner and deciding who has a quest marker. Further tests cover
 * the leg alignment of seasonal rigs, the choice of seasonal looks and the character ids. The last
 * one walks a player into the full camp and compares its residents with the places kept in the
 * scene.
 */
#include <gmock/gmock.h>

#include "client/combat/peaceful/npc_kvest.h"
#include "client/combat/peaceful/peaceful_npc_mark.h"
#include "client/combat/peaceful/peaceful_npc_spawner.h"
#include "client/combat/peaceful/seasonal_human_leg_alignment.h"
#include "client/maps/map_symbols.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "tests/client/combat/in_location.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Used both as the id of the scene that LoadCamp builds and as the snapshots' sceneId, so the two
// refer to the same place.
constexpr int kCamp = 10;

/// A dialogue window as the missions would have it: it remembers whom the player may talk to.
struct Dialogues final : MissionsOutlet {
    bool HasDialogueWindow() const override { return true; }
    bool HasMissionsWindow() const override { return true; }
    Object* DialogueNpc() const override { return npc.Get(); }
    // Counts each call, even one that sets the same object again, so zero changes means that
    // nobody called it.
    void SetDialogueNpc(Object* to) override {
        npc = to;
        ++changes;
    }
    // Answers for one character in one scene; nullopt leaves the marker to the character's camp
    // role.
    std::optional<MapSymbol> QuestMarker(std::string_view key, int32_t sceneId) const override {
        if (key == questGiver && sceneId == kCamp) return MapSymbol::TurnIn;
        return std::nullopt;
    }

    // A test may write this directly to open a dialogue without adding to the change count.
    Ref<Object> npc;
    int changes = 0;
    // Changing this notifies nobody; a test raises OnMissionStatesChanged afterwards.
    std::string questGiver;
};

/// How a camp's people are authored in its scene, one object each.
struct Authored {
    // The views do not own their text, so it must outlive the scene load; the tests pass literals.
    std::string_view prefab;
    std::string_view name;
    bool active = true;
    // Becomes the x of the local scale, so -1 authors a mirrored character.
    float facing = 1;
};

// Leaves name and flipX at their defaults, for a test to set afterwards. Without a prefab the
// entry can only be met by an object already in the scene.
PeacefulNpcEntry Entry(int32_t id, std::string characterId, Vec2 at, std::string prefab = {}) {
    return {.id = id, .characterId = std::move(characterId), .prefab = std::move(prefab), .x = at.x, .y = at.y};
}

class PeacefulNpcs : public Play {
protected:
    void SetUp() override {
        // Receive goes through the client's static instance, so the root template is opened and
        // given its frames before a test can send anything.
        player.Open(TcpGameClient::kRootTemplate);
        RunFrames();
        dialogues = &ProvideService<MissionsOutlet, Dialogues>();
    }

    /// The server's word, as the connection dispatches it.
    void Receive(PeacefulNpcSnapshotMsg snapshot) {
        // Packing the snapshot and dispatching it by id puts the message codec under test too: a
        // field lost in packing would show up in the scene.
        TcpGameClient::Instatnce->HandleMessage(PeacefulNpcSnapshotMsg::kId, MessageCodec::Pack(snapshot));
        RunFrames();
    }

    /// The camp with its people as authored.
    void LoadCamp(std::vector<Authored> people) {
        // The list is captured by value, so the builder has its own copy and does not refer to
        // this call's parameter.
        Scenes::Load(SceneDefinition{"Лагерь", kCamp,
                                     [people](Object& content, float&) -> Routine {
                                         for (const Authored& person : people) {
                                             Object& npc = Instantiate(person.prefab, &content);
                                             npc.SetName(std::string(person.name));
                                             npc.SetLocalScale(Vec3(person.facing, 1, 1));
                                             npc.SetActive(person.active);
                                         }
                                         co_return;
                                     }},
                     LoadMode::Single);
        // Gives the load time to finish and a snapshot that came earlier time to be applied,
        // before the test looks at the scene.
        RunFrames(3);
    }

    static Object* Find(std::string_view name) {
        Object* found = nullptr;
        // Inactive objects are included because several tests look up characters that were hidden.
        // Returning true ends the visit, so of two objects with one name the first visited is
        // found; null means none.
        Scenes::Active().VisitObjects(Include::Inactive, [&](Object& object) {
            if (object.Name() == name) found = &object;
            return found != nullptr;
        });
        return found;
    }
    // The name must exist in the active scene, as the result of Find is dereferenced unchecked. A
    // test that expects absence calls Find itself.
    static NPC_Kvest& Npc(std::string_view name) { return Find(name)->Require<NPC_Kvest>(); }
    static std::string Overhead(std::string_view name) {
        return Npc(name).uiCanvas->Owner().FindInChildren<Label>(Include::Inactive)->Text();
    }

    /// The warnings of the peaceful characters logged since the last call.
    std::vector<std::string> TakeWarnings() {
        // This empties the whole log, so warnings from other parts are dropped here and cannot be
        // checked later.
        std::vector<std::string> warnings = log.TakeWarnings();
        std::erase_if(warnings, [](std::string_view warning) { return !warning.starts_with("[PeacefulNpc]"); });
        return warnings;
    }

    Dialogues* dialogues = nullptr;
};

TEST_F(PeacefulNpcs, ASnapshotBeforeItsSceneIsAppliedOnceTheSceneHasLoaded) {
    // Four entries for four outcomes: a character found in the scene, an id that does not parse,
    // one absent but with a prefab to spawn, and one absent without a prefab. With no camp loaded
    // yet, none of them may warn.
    Receive({.sceneId = kCamp,
             .npcs = {Entry(1, "Trader", {4, 2}), Entry(2, "Wizard", {0, 0}),
                      Entry(3, "Conductor", {-3, 1}, "Prefabs/НПС/Проводник"), Entry(4, "Glava", {1, 1})}});
    EXPECT_TRUE(TakeWarnings().empty());

    LoadCamp({{"Prefabs/НПС/Торговец", "Торговец 1", false},
              {"Prefabs/НПС/Торговец", "Торговец 2"},
              {"Prefabs/НПС/Учёный", "Учёный"}});
    // Of two authored traders the one shown takes the entry; the other and the unlisted scientist are hidden.
    EXPECT_TRUE(Find("Торговец 2")->IsActive());
    EXPECT_EQ(Find("Торговец 2")->Position2D(), Vec2(4, 2));
    EXPECT_FALSE(Find("Торговец 1")->IsActiveSelf());
    EXPECT_FALSE(Find("Учёный")->IsActiveSelf());
    // A character that the scene lacks comes from the server's template, or from nowhere.
    Object* guide = Find("Проводник [сервер #3]");
    // A spawned object is named after its template plus the entry's id, here 3, which keeps it
    // apart from authored ones.
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->Position2D(), Vec2(-3, 1));
    EXPECT_EQ(Overhead("Проводник [сервер #3]"), "Проводник");
    // The match is exact and in entry order, so hiding the spare trader and the scientist, or
    // spawning the guide, must log nothing.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Неизвестный CharacterID 'Wizard' (id=2)"),
                                            HasSubstr("id=4 Glava: на сцене нет такого НПС")));
}

TEST_F(PeacefulNpcs, ALaterSnapshotRemovesWhatItOmitsAndEndsTheDialogueWithIt) {
    LoadCamp({{"Prefabs/НПС/Торговец", "Торговец"}, {"Prefabs/НПС/Учёный", "Учёный"}});
    Receive({.sceneId = kCamp,
             .npcs = {Entry(1, "Trader", {4, 2}), Entry(2, "Scientist", {1, 1}),
                      Entry(3, "Conductor", {-3, 1}, "Prefabs/НПС/Проводник")}});
    // Set past SetDialogueNpc, so the count is still zero when the next snapshot arrives.
    dialogues->npc = Find("Торговец");

    Receive({.sceneId = kCamp, .npcs = {Entry(1, "Trader", {5, 2}), Entry(2, "Scientist", {1, 2})}});
    EXPECT_FALSE(Find("Проводник [сервер #3]")) << "a spawned one is destroyed";
    EXPECT_EQ(Find("Торговец")->Position2D(), Vec2(5, 2)) << "the same object moves";
    // Moving the partner, or removing somebody else, must leave the dialogue alone.
    EXPECT_EQ(dialogues->changes, 0);

    Receive({.sceneId = kCamp, .npcs = {Entry(2, "Scientist", {1, 2})}});
    EXPECT_FALSE(Find("Торговец")->IsActiveSelf()) << "an authored one is only hidden";
    // The mark ties an object to its entry, so it has to go when the entry does.
    EXPECT_FALSE(Find("Торговец")->Get<PeacefulNpcMark>());
    EXPECT_EQ(dialogues->npc.Get(), nullptr);
    EXPECT_EQ(dialogues->changes, 1);

    // Hidden, it is matched again by its character.
    Receive({.sceneId = kCamp, .npcs = {Entry(7, "Trader", {6, 6}), Entry(2, "Scientist", {1, 2})}});
    EXPECT_TRUE(Find("Торговец")->IsActive());
    // The trader returns under id 7 instead of 1, which shows that a hidden object is found by
    // character and not by its former id.
    EXPECT_EQ(Find("Торговец")->Require<PeacefulNpcMark>().entryId, 7);
}

TEST_F(PeacefulNpcs, AnAuthoredNpcFacesAsAuthoredUnlessTheServerMirrorsIt) {
    LoadCamp({{"Prefabs/НПС/Торговец", "Торговец"}, {"Prefabs/НПС/Учёный", "Учёный", true, -1}});
    const auto facing = [&](std::string_view name) { return Find(name)->LocalScale().x; };
    PeacefulNpcEntry trader = Entry(1, "Trader", {4, 2});
    PeacefulNpcEntry scientist = Entry(2, "Scientist", {1, 1});
    Receive({.sceneId = kCamp, .npcs = {trader, scientist}});
    EXPECT_EQ(facing("Торговец"), 1);
    EXPECT_EQ(facing("Учёный"), -1);

    // Mirroring sets the facing to -1 and does not flip the sign: the scientist, authored at -1,
    // stays at -1 where a flip would give 1.
    trader.flipX = scientist.flipX = true;
    Receive({.sceneId = kCamp, .npcs = {trader, scientist}});
    EXPECT_EQ(facing("Торговец"), -1);
    EXPECT_EQ(facing("Учёный"), -1);

    // The authored facing has to be remembered across the mirroring, since the current scale is -1
    // for both and they must part again into 1 and -1.
    trader.flipX = scientist.flipX = false;
    Receive({.sceneId = kCamp, .npcs = {trader, scientist}});
    EXPECT_EQ(facing("Торговец"), 1) << "back to its authored facing";
    EXPECT_EQ(facing("Учёный"), -1);

    // A spawned one faces as the server says.
    PeacefulNpcEntry guide = Entry(3, "Conductor", {0, 0}, "Prefabs/НПС/Проводник");
    guide.flipX = true;
    Receive({.sceneId = kCamp, .npcs = {trader, guide}});
    EXPECT_EQ(facing("Проводник [сервер #3]"), -1);
    // With no authored facing to return to, a spawned character goes to 1, whereas the scientist
    // went back to -1 for the same flag.
    guide.flipX = false;
    Receive({.sceneId = kCamp, .npcs = {trader, guide}});
    EXPECT_EQ(facing("Проводник [сервер #3]"), 1);
    // Mirrored, the name over its head still reads left to right.
    EXPECT_GT(Npc("Проводник [сервер #3]").uiCanvas->Owner().LocalToWorldVector(Vec3(1, 0, 0)).x, 0);
}

TEST_F(PeacefulNpcs, TheServersNameReplacesTheAuthoredOneAndItsTranslationsGoWithAnotherCharacter) {
    LoadCamp({{"Prefabs/НПС/Торговец", "Торговец"}, {"Prefabs/НПС/Глава", "Глава"}});
    PeacefulNpcEntry trader = Entry(1, "Trader", {4, 2});
    trader.name = "Барыга";
    PeacefulNpcEntry elder = Entry(2, "Glava", {1, 1});
    Receive({.sceneId = kCamp, .npcs = {trader, elder}});
    EXPECT_EQ(Overhead("Торговец"), "Барыга");
    EXPECT_EQ(Overhead("Глава"), "Глава лагеря");

    // The elder came without a server name and showed its own; the trader's was replaced.
    // Switching the language tells whether each still has its translations.
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(Overhead("Торговец"), "Trader") << "the same character keeps its translations";
    EXPECT_EQ(Overhead("Глава"), "Camp leader");

    // The authored elder now plays the trader of another camp.
    PeacefulNpcEntry other = Entry(2, "Trader_1", {1, 1});
    // The entry keeps id 2 while its character changes, so the same object is recast. The language
    // is still English here, so a leftover translation would hide the new name.
    other.name = "Дед Матвей";
    Receive({.sceneId = kCamp, .npcs = {trader, other}});
    EXPECT_EQ(Npc("Глава").CharacterID, CharacterID::Trader_1);
    EXPECT_EQ(Overhead("Глава"), "Дед Матвей");
}

TEST_F(PeacefulNpcs, ASeasonalCharactersNameFromTheServerStandsAsSentInEveryLanguage) {
    LoadCamp({{"Prefabs/НПС/Торговец", "Торговец"}});
    PeacefulNpcEntry returner = Entry(5, "HalloweenReturner", {2, 2}, "Prefabs/НПС/Кладовщик");
    returner.name = "Провожатый домой";
    PeacefulNpcEntry seasonal = Entry(6, "HalloweenTrader", {-2, 2}, "Prefabs/НПС/Торговец");
    PeacefulNpcEntry trader = Entry(7, "Trader", {4, 2});
    trader.name = "Барыга";
    // The authored trader goes to entry 7, whose character it is; entry 6 shares its prefab but is
    // another character, so it is spawned separately.
    Receive({.sceneId = kCamp, .npcs = {returner, seasonal, trader}});
    EXPECT_EQ(Overhead("Кладовщик [сервер #5]"), "Провожатый домой");
    // With no translations left, a language change has nothing to put in place of the server's
    // name.
    EXPECT_TRUE(Npc("Кладовщик [сервер #5]").name_nps_translations.empty());

    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(Overhead("Кладовщик [сервер #5]"), "Провожатый домой") << "the server's name is shown unchanged";
    EXPECT_EQ(Overhead("Торговец [сервер #6]"), "Trader") << "without a name of the server's it keeps its own";
    EXPECT_EQ(Overhead("Торговец"), "Trader") << "an ordinary character keeps its translations";
}

TEST_F(PeacefulNpcs, TheMarkerShowsTheCharactersMissionElseItsCampRole) {
    LoadCamp({{"Prefabs/НПС/Торговец", "Торговец"}});
    Receive({.sceneId = kCamp,
             .npcs = {Entry(1, "Trader", {4, 2}), Entry(2, "LabTerminal", {1, 1}, "Prefabs/НПС/Учёный")}});
    // Besides returning the marker, this checks that its object is active exactly when there is
    // one and that the image carries the matching sprite.
    const auto marker = [&](std::string_view name) -> std::optional<MapSymbol> {
        const NPC_Kvest& npc = Npc(name);
        EXPECT_EQ(npc.missionTargetMarker->IsActiveSelf(), npc.ShownMarker().has_value()) << name;
        if (npc.ShownMarker()) EXPECT_EQ(npc.markerImage->GetSprite(), MapSymbols::Get(*npc.ShownMarker()));
        return npc.ShownMarker();
    };
    EXPECT_EQ(marker("Торговец"), MapSymbol::Shop);
    EXPECT_EQ(marker("Учёный [сервер #2]"), std::nullopt) << "a quest object has no camp role";

    dialogues->questGiver = "Trader";
    // No frames are run after the event, so the markers must be updated while it is being raised.
    dialogues->OnMissionStatesChanged.Raise();
    EXPECT_EQ(marker("Торговец"), MapSymbol::TurnIn);
    dialogues->questGiver = "LabTerminal";
    dialogues->OnMissionStatesChanged.Raise();
    EXPECT_EQ(marker("Торговец"), MapSymbol::Shop);
    EXPECT_EQ(marker("Учёный [сервер #2]"), MapSymbol::TurnIn);
}

TEST_F(PeacefulNpcs, ASeasonalRigsShinsStayOnItsThighsWhileItsAnimatorRuns) {
    Object& rig = Object::Create("Rig");
    Animator& animator = rig.Add<Animator>();
    Object& thigh = Object::Create("Thigh", &rig);
    Object& shin = Object::Create("Shin", &rig);
    thigh.SetLocalScale(Vec3(2, 2, 1));
    // Starts the shin well away from the thigh, so that only the alignment can bring the knees
    // together.
    shin.SetPosition(Vec3(5, 5, 0));
    rig.Add<SeasonalHumanLegAlignment>().Configure(
        animator, {{.thigh = thigh, .shin = shin, .thighKnee = Vec3(0, -0.5f, 0), .shinKnee = Vec3(0, 0.25f, 0)}});
    RunFrames();
    // The thigh's knee at -0.5 under a scale of 2 lies at y = -1 in the world. The shin's knee is
    // 0.25 above its origin, so the shin has to move to y = -1.25 for the two to meet.
    EXPECT_EQ(shin.LocalToWorld(Vec3(0, 0.25f, 0)), Vec3(0, -1, 0));

    animator.SetEnabled(false);
    shin.SetPosition(Vec3(5, 5, 0));
    RunFrames();
    EXPECT_EQ(shin.Position(), Vec3(5, 5, 0)) << "without a running animator the legs are left alone";
}

TEST(PeacefulNpcLooks, SeasonalCharactersWearTheirSeasonsRig) {
    using Look = PeacefulNpcSpawner::SeasonalLook;
    const auto look = PeacefulNpcSpawner::SeasonalLookOf;
    // An ordinary character's look depends on the second argument too: the storekeeper has one
    // with 40 and none with 10, while the New Year gatekeeper below has its look even with 10.
    EXPECT_EQ(look(CharacterID::Storekeeper, 40), (Look{"newyear", 3}));
    EXPECT_EQ(look(CharacterID::Storekeeper, 10), std::nullopt);
    EXPECT_EQ(look(CharacterID::NewYearGatekeeper, 10), (Look{"newyear", 9}));
    EXPECT_EQ(look(CharacterID::NewYearReturner, 40), (Look{"newyear", 4}));
    EXPECT_EQ(look(CharacterID::ValentineChief, 42), (Look{"valentine", 0}));
    EXPECT_EQ(look(CharacterID::HalloweenGatekeeper, 58), (Look{"halloween", 9}));
    // Both Christmas characters are asked with 62, so the differing numbers 3 and 2 come from the
    // character.
    EXPECT_EQ(look(CharacterID::ChristmasMechanic, 62), (Look{"christmas", 3}));
    EXPECT_EQ(look(CharacterID::ChristmasConductor, 62), (Look{"christmas", 2}));
    // The same 40 that dresses the storekeeper gives this trader nothing, so the number alone does
    // not decide.
    EXPECT_EQ(look(CharacterID::Trader_3, 40), std::nullopt);
}

TEST(CharacterIds, EveryCharacterThatMissionsNameIsKnown) {
    // The count and the values below pin the numbering: a character inserted in the middle would
    // shift those after it and fail here.
    EXPECT_EQ(EnumNames<CharacterID>().size(), 164u);
    EXPECT_EQ(static_cast<int>(CharacterID::Storekeeper), 42);
    EXPECT_EQ(static_cast<int>(CharacterID::Glava_7), 62);
    EXPECT_EQ(static_cast<int>(CharacterID::Clan_Glava), 80);
    EXPECT_EQ(static_cast<int>(CharacterID::NewYearGatekeeper), 100);
    EXPECT_EQ(static_cast<int>(CharacterID::ChristmasKeeper), 163);
    for (const auto& mission : MissionCatalog::Defs()) {
        if (!mission.navigationQuestNpcKey.empty())
            EXPECT_TRUE(ParseCharacterID(mission.navigationQuestNpcKey)) << mission.navigationQuestNpcKey;
    }
    // Unlike a mission's navigation key, which may be empty and is then skipped, each side mission
    // must name a giver that parses.
    for (const auto& def : CampSideMissions::All()) EXPECT_TRUE(ParseCharacterID(def.GiverKey)) << def.GiverKey;
    // A number is refused even though 42 is a valid value of the enum, and names are matched with
    // their case.
    EXPECT_EQ(ParseCharacterID("42"), std::nullopt);
    EXPECT_EQ(ParseCharacterID("trader"), std::nullopt);
}

/// In the first camp, against the stand-in.
class CampResidents : public InLocation {};

TEST_F(CampResidents, StandWhereTheSceneKeepsTheirPlacesAndCanBeTalkedTo) {
    // Provided before the player travels, so that the camp's characters meet this service and not
    // another.
    Dialogues& dialogues = ProvideService<MissionsOutlet, Dialogues>();
    ASSERT_TRUE(RunUntil(HasLocalPlayer));
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));
    std::map<std::string, Vec2> residents;
    // Hidden characters do not count as residents. The map is keyed by character, so two active
    // ones of the same character would merge into one entry.
    Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
        if (const NPC_Kvest* npc = object.Get<NPC_Kvest>())
            residents[std::string(NameOf(npc->CharacterID))] = object.Position2D();
        return false;
    });
    std::map<std::string, Vec2> places;
    for (const Object& root : Scenes::Active().Roots()) {
        if (root.Name() != "Места НПС") continue;
        for (const Object& place : root.Children()) places[place.Name()] = place.Position2D();
    }
    // Without this, a scene lacking the places root and any residents would pass the comparison
    // below with two empty maps.
    EXPECT_FALSE(places.empty());
    EXPECT_EQ(residents, places);

    // Standing beside one, the player may talk to it.
    Object& self = LocalPlayer().Owner();
    const Vec2 trader = residents.at("Trader");
    // Only 0.3 to the side of the trader, so that it is the one offered for dialogue.
    self.SetPosition(trader + Vec2(0.3f, 0));
    ASSERT_TRUE(RunUntil([&] { return dialogues.npc && dialogues.npc->Get<NPC_Kvest>(); }, 5s));
    EXPECT_EQ(dialogues.npc->Require<NPC_Kvest>().CharacterID, CharacterID::Trader);

    // The administrator's story tool finds it by its key, only in its own scene and only while near.
    const PlayersOutlet& players = Service<PlayersOutlet>();
    EXPECT_EQ(players.NearbyQuestNpc("Trader", kCamp), dialogues.npc);
    EXPECT_EQ(players.NearbyQuestNpc("Trader", kCamp + 1), nullptr);
    EXPECT_EQ(players.NearbyQuestNpc("trader", kCamp), nullptr);
    // Somebody more than 3 from the trader is at least 2.7 from the player, who stands 0.3 away
    // from it.
    const auto far = std::ranges::find_if(residents, [&](const auto& r) { return Distance(r.second, trader) > 3; });
    // Must stop the test on failure, because the iterator is dereferenced next.
    ASSERT_NE(far, residents.end());
    EXPECT_EQ(players.NearbyQuestNpc(far->first, kCamp), nullptr);
}

}  // namespace
}  // namespace cinder
