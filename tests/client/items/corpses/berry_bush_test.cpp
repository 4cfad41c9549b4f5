/*
 * Drives the client's bush registry with server messages and checks what a player would see and
 * hear. The fixture's helpers send a full snapshot or a delta and then run two frames, after which
 * the tests look up views by bush id and compare sprites, positions and presence. The harvest
 * sound is tested without messages, by playing it directly and measuring the mixer's loopback
 * output.
 */
#include <algorithm>
#include <cmath>

#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/shell/audio/volumes.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "tests/client/items/corpses/remains_test.h"

namespace cinder {
namespace {

class Bushes : public Remains {
protected:
    // An empty optional is passed on as it is, so a test can send a snapshot with no list at all
    // as well as one with an empty list.
    void Full(std::optional<std::vector<BushState>> items) {
        server.Client().Send(BushFullSnapshotMsg{.serverTime = 1, .items = std::move(items)});
        RunFrames(2);
    }
    void Delta(std::vector<BushState> items) {
        server.Client().Send(BushDeltaMsg{.serverTime = 1, .items = std::move(items)});
        RunFrames(2);
    }
    // Gives an empty string both for an unknown id and for a view without a sprite, so a match
    // with a sprite name also proves that the bush exists.
    std::string SpriteOf(int32_t id) const {
        const BushView* view = bushes->Find(id);
        const Sprite* sprite = view ? view->spriteRenderer->GetSprite().get() : nullptr;
        return sprite ? sprite->Name() : "";
    }
};

TEST_F(Bushes, ABushShowsItsBerriesAndLeavesWhenTheServerSaysItIsGone) {
    Full(std::vector<BushState>{{.id = 1, .pos = {2, 1}, .hasBerries = true}, {.id = 2, .pos = {4, 1}}});
    EXPECT_EQ(SpriteOf(1), "С ягодами");
    EXPECT_EQ(SpriteOf(2), "Без ягод");
    EXPECT_TRUE(bushes->Find(1)->HasBerries());

    // Kept to show that a delta updates the view in place: bush 1 must still be the same object
    // after moving from x 2 to 2.5 and losing its berries.
    BushView* picked = bushes->Find(1);
    Delta({{.id = 1, .pos = {2.5f, 1}, .hasBerries = false, .nextRespawnAt = 40}, {.id = 3, .pos = {6, 1}}});
    EXPECT_EQ(bushes->Find(1), picked);
    EXPECT_EQ(SpriteOf(1), "Без ягод");
    EXPECT_EQ(picked->Owner().Position2D(), Vec2(2.5f, 1));
    EXPECT_TRUE(bushes->Find(3));

    // A respawn time of -1 marks a bush as gone. Bush 2 leaves, the unknown id 9 adds nothing to
    // the result, and bushes 1 and 3, which this delta does not name, stay.
    Delta({{.id = 2, .nextRespawnAt = -1}, {.id = 9, .nextRespawnAt = -1}});
    EXPECT_FALSE(bushes->Find(2));
    EXPECT_TRUE(bushes->Find(1) && bushes->Find(3));
}

TEST_F(Bushes, ASnapshotWithoutLiveBushesClearsThemAll) {
    const std::vector<BushState> two{{.id = 1, .hasBerries = true}, {.id = 2, .pos = {3, 0}}};
    // Three snapshots that leave nothing alive: an empty list, no list, and a list that marks bush
    // 1 as gone and omits bush 2.
    for (const auto& emptying :
         {std::optional<std::vector<BushState>>(std::vector<BushState>{}), std::optional<std::vector<BushState>>(),
          std::optional(std::vector<BushState>{{.id = 1, .nextRespawnAt = -1}})}) {
        Full(two);
        ASSERT_TRUE(bushes->Find(1) && bushes->Find(2));
        Full(emptying);
        EXPECT_FALSE(bushes->Find(1) || bushes->Find(2));
    }
}

TEST_F(Bushes, ASwitchedOffRegistryLeavesNoBushesBehind) {
    Full(std::vector<BushState>{{.id = 1, .hasBerries = true}, {.id = 2, .pos = {3, 0}}});
    ASSERT_TRUE(bushes->Find(1) && bushes->Find(2));
    bushes->SetEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(bushes->Views().empty());
    bushes->SetEnabled(true);
    Full(std::vector<BushState>{{.id = 2, .pos = {3, 0}}});
    EXPECT_FALSE(bushes->Find(1));
    EXPECT_TRUE(bushes->Find(2));
}

TEST_F(Bushes, ARefusedHarvestIsOnlyLogged) {
    Full(std::vector<BushState>{{.id = 1, .hasBerries = true}});
    server.Client().Send(BushHarvestResponseMsg{.ok = false, .error = "Ягоды ещё не созрели"});
    RunFrames(2);
    EXPECT_EQ(TakeWarnings(), std::vector<std::string>{"[Bush] Harvest failed: Ягоды ещё не созрели"});
    EXPECT_EQ(SpriteOf(1), "С ягодами");
}

TEST_F(Bushes, TheHarvestSoundPlaysOnceWhereverTheListenerIsAtItsShareOfTheEffectsVolume) {
    ASSERT_TRUE(bushes->berryHarvestClip) << "the registry brings its own harvest sound";
    // This departs from a source on the registry's own object: the registries share the client's root, whose source
    // belongs to another component and loops, so the harvest sound plays from a child object of its own.
    EXPECT_EQ(bushes->berryAudioSource->Owner().Name(), "BerryHarvestAudio");
    EXPECT_EQ(bushes->berryAudioSource->Owner().Parent(), &bushes->Owner());
    EXPECT_EQ(bushes->berryAudioSource->spatialBlend, 0);
    EXPECT_FALSE(bushes->berryAudioSource->loop);
    auto& mixer = Service<Mixer>();
    ASSERT_TRUE(mixer.OpenLoopback());
    const auto loudest = [&](float effects) {
        SfxVolume::SetVolume(effects);
        // Discards what was heard earlier, so that the peak comes from this play alone.
        mixer.TakeHeard();
        bushes->PlayBerryHarvestClip();
        RunFor(Seconds(bushes->berryHarvestClip->Length() + 0.1f));
        float most = 0;
        for (const float sample : mixer.TakeHeard()) most = std::max(most, std::abs(sample));
        return most;
    };
    const uint64_t started = mixer.PlaysStarted();
    const float full = loudest(1);
    EXPECT_EQ(mixer.PlaysStarted(), started + 1);
    EXPECT_GT(full, 0.01f);
    EXPECT_NEAR(loudest(0.5f) / full, 0.5f, 0.05f);

    // Without a clip the call starts nothing: the two measured plays already account for started +
    // 2.
    bushes->berryHarvestClip = nullptr;
    bushes->PlayBerryHarvestClip();
    EXPECT_EQ(mixer.PlaysStarted(), started + 2);
}

}  // namespace
}  // namespace cinder
