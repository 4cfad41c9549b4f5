/*
 * Follows pooled reload sounds from Play until the pool takes them back, whether because the clip
 * ended, Release was called or the scene was unloaded. Each return is recorded through the pool's
 * Returned callback, which the tests compare with the voices they were handed.
 */
#include "client/combat/attack/reload_audio_pool.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sample_feed.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class ReloadVoices : public Play {
protected:
    void SetUp() override {
        RunFrames();
        pool = Object::CreatePersistent("ReloadAudioPool").Add<ReloadAudioPool>();
        pool->Returned = [this](const Object* voice) { returned.push_back(voice); };
    }

    static Asset<AudioClip> Clip(float seconds) {
        return AudioClip::FromSamples("Щелчок", 1, std::vector<int16_t>(static_cast<size_t>(seconds * kAudioRate), 0));
    }

    Ref<ReloadAudioPool> pool;
    std::vector<const Object*> returned;
};

TEST_F(ReloadVoices, AVoiceIsKeptForItsClipAndAMomentMore) {
    // The pairs are clip length and time kept. A 2 s clip is held 0.1 s longer, but a 0.05 s clip
    // is held 0.2 s rather than 0.15 s. Each is checked 0.05 s before and after that moment.
    for (const auto& [length, kept] : std::vector<std::pair<float, double>>{{0.05f, 0.2}, {2, 2.1}}) {
        returned.clear();
        const Object& voice = pool->Play(Clip(length), nullptr, Vec3(3, 4, 0), 0.5f);
        EXPECT_EQ(voice.Name(), "ReloadAudio_Щелчок");
        EXPECT_EQ(voice.Position2D(), Vec2(3, 4));
        RunFor(Seconds(kept - 0.05));
        EXPECT_TRUE(returned.empty()) << length;
        RunFor(0.1s);
        ASSERT_EQ(returned.size(), 1u) << length;
        EXPECT_EQ(returned[0], &voice);
        EXPECT_FALSE(voice.IsActiveSelf());  // Parked under the pool for the next reload.
    }
}

TEST_F(ReloadVoices, AReleasedVoiceFollowsNoLongerAndIsReusedOrDestroyedBeyondSixteen) {
    Object& shooter = Object::Create("Стрелок");
    shooter.SetPosition(Vec3(5, 1, 0));
    std::vector<Ref<Object>> voices;
    // The bound is inclusive, so one voice more than MaxIdle is made and the last one released
    // finds the pool full.
    for (int i = 0; i <= ReloadAudioPool::MaxIdle; ++i) voices.emplace_back(pool->Play(Clip(2), &shooter, {}, 1));
    EXPECT_EQ(voices[0]->Parent(), &shooter);
    EXPECT_EQ(voices[0]->Position2D(), Vec2(5, 1));
    for (const Ref<Object>& voice : voices) pool->Release(*voice);
    EXPECT_EQ(returned.size(), voices.size());
    // The surplus voice's Ref is read only after frames have run, when its destruction has taken
    // effect.
    RunFrames();
    EXPECT_FALSE(voices.back());  // No room among the parked ones.
    EXPECT_TRUE(voices.front());
    const Object& again = pool->Play(Clip(1), nullptr, {}, 1);
    EXPECT_EQ(&again, voices[ReloadAudioPool::MaxIdle - 1].Get());  // The last parked comes first.
}

TEST_F(ReloadVoices, UnloadingASceneReclaimsItsVoices) {
    // A voice without a parent belongs to the active scene, so that scene has to be loaded before
    // Play.
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().IsLoaded(); }));
    const Object& voice = pool->Play(Clip(5), nullptr, {}, 1);
    ASSERT_EQ(voice.GetScene(), &Scenes::Active()) << Scenes::Active().Name();
    // The clip lasts 5 seconds, so a return within three frames comes from the unloading and not
    // from the clip's end.
    Scenes::Load(0, LoadMode::Single);
    RunFrames(3);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], &voice);
}

}  // namespace
}  // namespace cinder
