#include "client/items/inventory/inventory_ui.h"
#include "client/shell/audio/volumes.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "tests/client/shell/settings/world_play.h"

namespace cinder {
namespace {

class SoundSettings : public WorldPlay {};

TEST_F(SoundSettings, TheEffectsVolumeScalesAuthoredClickSoundsAndGivesThemBack) {
    RunFrames(2);
    Object& panel = Show(R"(<canvas name="Clicks"><button name="Loud" text="Громко" component="AudioSource"
                              AudioSource.volume="0.8" click="AudioSource.Play"/></canvas>)");
    const AudioSource& click = panel.Part("Loud").Require<AudioSource>();
    SfxVolume::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(click.volume, 0.4f);
    SfxVolume::SetVolume(1);
    EXPECT_FLOAT_EQ(click.volume, 0.8f);
    SfxVolume::SetVolume(2);
    EXPECT_FLOAT_EQ(SfxVolume::SavedVolume(), 1);
}

TEST_F(SoundSettings, HotkeysWaitWhileThePlayerTypes) {
    LogIn();
    Show(R"(<canvas name="Typing" order="32000"><input name="Field" size="300 40"/></canvas>)");
    player.Click("Typing/Field").Press(KeyCode::I);
    RunFor(0.5s);
    EXPECT_FALSE(InventoryUI::Instance && InventoryUI::Instance->IsOpen());
}

}  // namespace
}  // namespace cinder
