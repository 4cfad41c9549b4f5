#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "base/json.h"
#include "base/log.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "engine/assets/pack/content_catalog.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/remote_content/remote_content.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/locations/spawned_kinds.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/blasts.h"

namespace cinder {
namespace {

class NpcPacks : public Play {
protected:
    void SetUp() override { RunFrames(); }

    /// Waits for the scene's packs and gives their answer.
    bool Ensure(int32_t sceneId) {
        std::optional<bool> answer;
        // The id and the result go in as parameters, not captures: parameters live in the
        // coroutine's frame, while captures would die with this temporary lambda at the end of the
        // statement.
        routines.Start([](int32_t id, std::optional<bool>& result) -> Routine {
            result = co_await RemoteNpcPrefabs::EnsureForScene(id, true);
        }(sceneId, answer));
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        // A wait that runs out has already failed the expectation above and counts here as not
        // loaded.
        return answer.value_or(false);
    }

    static std::string PathOf(std::string_view pack) {
        const CatalogedPack* row = Service<RemoteContent>().FindByLabel("npc-" + std::string(pack));
        // A pack that the catalogue does not list leaves the bare folder path, which is no pack's
        // own address.
        return std::string(standin::StandIn::kPacksPath) + (row ? row->FileName() : "");
    }
    // Counts requests, not successes, so a refused attempt counts too.
    size_t Downloads(std::string_view pack) { return server.web.Received(PathOf(pack)).size(); }

    /// One creature of each kind that some location can spawn, in a row, with their packs loaded; gives their count.
    size_t ShowEveryKindThatCanBeSpawned() {
        for (const LocationScenes::Scene& scene : LocationScenes::All()) EXPECT_TRUE(Ensure(scene.index)) << scene.name;
        auto& client = Object::Create("Client").Add<TcpGameClient>();
        Object::Create("Registry").Add<NpcClientRegistry>();
        RunFrames();
        std::vector<NpcState> creatures;
        // The kind doubles as the id, so distinct kinds give distinct views, and the growing list
        // spaces them 3 units apart: x is 0, 3, 6 and so on.
        for (const int32_t kind : KindsThatCanBeSpawned()) {
            creatures.push_back({.id = kind,
                                 .pos = {3.0f * static_cast<float>(creatures.size()), 0},
                                 .kind = kind,
                                 .displayName = std::string(NpcCatalog::NameFor(kind)),
                                 .alive = true,
                                 .hpMax = 100,
                                 .hp = 100,
                                 .level = 1});
        }
        client.OnNpcFullSnapshot.Raise(NpcFullSnapshotMsg{.serverTime = 100, .items = creatures});
        RunFrames();
        return creatures.size();
    }

    RoutineSet routines;
};

TEST_F(NpcPacks, ALocationLoadsTheCommonPackThenItsSeasonsOverTheWeb) {
    EXPECT_TRUE(RemoteNpcPrefabs::SceneReady(1));
    EXPECT_TRUE(Ensure(2));
    // Location 2 was answered with success although the common pack is still not there, so it does
    // not depend on it.
    EXPECT_FALSE(RemoteNpcPrefabs::Ready("common"));

    EXPECT_TRUE(Ensure(5));
    EXPECT_TRUE(RemoteNpcPrefabs::Ready("common"));
    EXPECT_FALSE(RemoteNpcPrefabs::SceneReady(40));

    EXPECT_TRUE(Ensure(40));
    EXPECT_EQ(Downloads("newyear"), 1u);
    EXPECT_TRUE(RemoteNpcPrefabs::SceneReady(40));
    // A pack's template wins over a built-in one of the same path, whatever the case of the letters.
    EXPECT_TRUE(RemoteNpcPrefabs::Load("PREFABS/мобы/Стандартные/Морозный волк"));
    EXPECT_FALSE(RemoteNpcPrefabs::Load("  "));
    EXPECT_EQ(RemoteNpcPrefabs::LoadAll("Prefabs/Мобы/Стандартные").size(),
              Resources::LoadAll<Template>("Prefabs/Мобы/Стандартные").size() + 1);
    // The folder must match by its whole name: this one is merely the beginning of the folder
    // asked for above.
    EXPECT_EQ(RemoteNpcPrefabs::LoadAll("Prefabs/Мобы/Станд").size(), 0u);
}

TEST_F(NpcPacks, AHostThatFailsIsAskedThreeTimesUnlessItSaysTheresNothing) {
    // With the common pack already in, the failures below can come from the seasonal packs alone.
    ASSERT_TRUE(Ensure(5));
    // Exactly as many refusals as there are attempts, so none is left over to spoil the later
    // request for the same pack.
    for (int i = 0; i < 3; ++i) server.web.ReplyNext(PathOf("valentine"), {.status = 503});
    EXPECT_FALSE(Ensure(42));
    EXPECT_TRUE(TakeError("[NPC] Cannot download valentine"));
    EXPECT_EQ(Downloads("valentine"), 3u);
    EXPECT_FALSE(RemoteNpcPrefabs::Ready("valentine"));

    server.web.ReplyNext(PathOf("halloween"), {.status = 404});
    EXPECT_FALSE(Ensure(58));
    EXPECT_TRUE(TakeError("[NPC] Cannot download halloween"));
    EXPECT_EQ(Downloads("halloween"), 1u);

    // A failed pack is tried afresh by the next request.
    EXPECT_TRUE(Ensure(42));
    // Three refused attempts and the one that succeeded.
    EXPECT_EQ(Downloads("valentine"), 4u);
}

TEST_F(NpcPacks, TwoWhoWaitForOnePackShareItsDownload) {
    std::vector<bool> answers;
    RemoteNpcPrefabs::Request("womensday", [&](bool loaded) { answers.push_back(loaded); });
    // Asked before another frame runs, so this request joins the first while it is still under
    // way.
    RemoteNpcPrefabs::Request("womensday", [&](bool loaded) { answers.push_back(loaded); });
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector{true, true}));
    EXPECT_EQ(Downloads("womensday"), 1u);

    // A loaded pack answers at once.
    RemoteNpcPrefabs::Request("womensday", [&](bool loaded) { answers.push_back(loaded); });
    // No frame has run since the request, so the callback must have been called within it.
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(NpcPacks, OneTemplateOutsideThePacksFolderFailsTheWholePackBeforeAnyIsOpened) {
    // The catalogue as the game has it, but with two more templates in one pack: first one that the pack does not
    // hold, then one whose address lies outside the packs' folder.
    ContentCatalog catalog = FromJson<ContentCatalog>(*Resources::ReadText(ContentCatalog::kKey)).value();
    const auto womensday = std::ranges::find(catalog.packs, std::string("npc-womensday"), &CatalogedPack::label);
    ASSERT_NE(womensday, catalog.packs.end());
    // Copied before the two extra addresses go in, so that its front is still a template that the
    // pack really lists.
    const std::vector<std::string> own = womensday->templates;
    ASSERT_FALSE(own.empty());
    // The absent template comes first. Were templates opened while their addresses are being
    // checked, it would fail before the foreign address is reached, and the error expected below
    // would name something else.
    womensday->templates.insert(womensday->templates.begin(), {"npc/Prefabs/Трупы/Нет такого", "Prefabs/Трупы/Чужой"});
    ProvideService<RemoteContent>(std::move(catalog));

    std::optional<bool> answer;
    RemoteNpcPrefabs::Request("womensday", [&](bool loaded) { answer = loaded; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(TakeError("[NPC] Invalid prefab address Prefabs/Трупы/Чужой in womensday"));
    EXPECT_FALSE(RemoteNpcPrefabs::Ready("womensday"));
    // Without the prefix, the address is the path by which the game loads the template. Both
    // lookups must then agree, whether or not a built-in template has that path.
    const std::string path = own.front().substr(RemoteNpcPrefabs::AddressPrefix.size());
    EXPECT_EQ(RemoteNpcPrefabs::Load(path), Resources::Probe<Template>(path)) << "none of the pack's templates counts";
}

TEST_F(NpcPacks, APackThatTheCatalogueListsWithoutTemplatesIsMissingAndNotDownloaded) {
    ContentCatalog catalog = FromJson<ContentCatalog>(*Resources::ReadText(ContentCatalog::kKey)).value();
    const auto womensday = std::ranges::find(catalog.packs, std::string("npc-womensday"), &CatalogedPack::label);
    ASSERT_NE(womensday, catalog.packs.end());
    womensday->templates.clear();
    ProvideService<RemoteContent>(std::move(catalog));

    std::optional<bool> answer;
    RemoteNpcPrefabs::Request("womensday", [&](bool loaded) { answer = loaded; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(TakeError("[NPC] Missing addressable pack womensday: "));
    EXPECT_FALSE(RemoteNpcPrefabs::Ready("womensday"));
    // The row is still in the catalogue, so this counts requests for the pack's real address.
    EXPECT_EQ(Downloads("womensday"), 0u);
}

TEST_F(NpcPacks, EveryCreatureThatAttacksIsHeardWithASoundOfItsOwn) {
    ASSERT_TRUE(Ensure(40));  // The New Year's creatures too.
    // Held, so that one clip is one object however many creatures use it.
    std::map<Asset<AudioClip>, std::string> creatureByClip;
    size_t creatures = 0;
    for (const std::string_view folder : {"Prefabs/Мобы/Стандартные", "Prefabs/Мобы/Боссы"}) {
        for (const Asset<Template>& creature : RemoteNpcPrefabs::LoadAll(folder)) {
            Object& made = creature->Instantiate();
            const NpcView* view = made.Get<NpcView>();
            ASSERT_TRUE(view) << creature->Name();
            ++creatures;
            const Asset<AudioClip>& clip = view->AttackClip();
            ASSERT_TRUE(clip) << creature->Name();
            EXPECT_TRUE(clip->Load()) << creature->Name();
            // A clip already in the map is not inserted again: fresh is false, and first points to
            // the creature that used it earlier, which the message names.
            const auto [first, fresh] = creatureByClip.emplace(clip, creature->Name());
            EXPECT_TRUE(fresh) << creature->Name() << " sounds as " << first->second << " does";
            // The clip reference belongs to the view, so it is used up before this line; the map
            // keeps a hold of its own.
            made.DestroyNow();
        }
    }
    // Empty folders would pass the loop without a single check, so a least number is asked for.
    EXPECT_GE(creatures, 7u);
}

TEST_F(NpcPacks, EveryCreatureThatCanBeSpawnedHasABodyOfItsOwn) {
    // The wolf that stands in for a name without a template is kept for names that a newer server may send.
    std::vector<std::string> fellBack;
    // Set before the creatures are shown, since the warnings come while their views are being
    // made.
    const Log::Hook hook([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning && message.find("Fallback to default") != std::string_view::npos)
            fellBack.emplace_back(message);
    });
    const size_t shown = ShowEveryKindThatCanBeSpawned();
    EXPECT_GE(shown, 40u);
    EXPECT_THAT(fellBack, testing::IsEmpty());
    // One view for each creature sent: none was dropped and no two share an id.
    EXPECT_EQ(NpcClientRegistry::Instance->Views().size(), shown);
}

// The server lets a creature bite only from where the player can strike it back, as the client measures his reach:
// between the middles of their hit circles. It knows where those stand on every body.
TEST_F(NpcPacks, TheServerKnowsWhereTheHitCircleOfEveryBodyStands) {
    ShowEveryKindThatCanBeSpawned();
    for (const auto& [id, ref] : NpcClientRegistry::Instance->Views()) {
        const NpcView& view = *ref;
        // Taken relative to the creature's own position, because the row puts each at a different
        // x. What remains is the height of the hit circle's middle over that point.
        const Vec2 middle = CombatGeometry::Center(&view) - view.Owner().Position2D();
        EXPECT_NEAR(middle.x, 0, 1e-4f) << NpcCatalog::NameFor(view.Kind());
        EXPECT_NEAR(middle.y, standin::HitMiddleOf(view.Kind()), 1e-4f) << NpcCatalog::NameFor(view.Kind());
    }
    Object& player = Resources::Load<Template>("Prefabs/Игрок/Игрок")->Instantiate();
    RunFrames();
    const PlayerInputClient& input = player.Require<PlayerInputClient>();
    // The length of the difference covers both axes at once, so a shift to the side fails as a
    // wrong height does.
    EXPECT_NEAR(Length(CombatGeometry::Center(&input) - player.Position2D() - Vec2(0, standin::kPlayerHitMiddle)), 0,
                1e-4f);
}

TEST_F(NpcPacks, PacksOfKindsAndRigs) {
    EXPECT_EQ(RemoteNpcPrefabs::PackForKind(33), "newyear");
    EXPECT_EQ(RemoteNpcPrefabs::PackForKind(68), "common");
    EXPECT_EQ(RemoteNpcPrefabs::PackForKind(5), "common");
    // The answer depends on both arguments: with halloween, rig 9 gives guides but rig 8 stays in
    // halloween, while the same rig 8 with newyear falls to common.
    EXPECT_EQ(RemoteNpcPrefabs::PackForRig("halloween", 9), "guides");
    EXPECT_EQ(RemoteNpcPrefabs::PackForRig("newyear", 8), "common");
    EXPECT_EQ(RemoteNpcPrefabs::PackForRig("halloween", 8), "halloween");
}

}  // namespace
}  // namespace cinder
