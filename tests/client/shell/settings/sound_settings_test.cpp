/*
 * Checks the sound side of the settings inside a running game: volumes, the choice of listener,
 * muting, the title of the playing track and the hotkeys. Some tests log in to have a local
 * player, others only open the menu canvas and put the settings window into it, and small canvases
 * written inline supply controls whose authored values are known.
 */
#include "client/items/inventory/inventory_ui.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/music_manager.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/events/pointers.h"
#include "tests/client/shell/settings/world_play.h"

namespace cinder {
namespace {

class SoundSettings : public WorldPlay {
protected:
    // The window may not exist yet, so a missing instance counts as closed. That lets RunUntil
    // poll this from the first frame.
    static bool InventoryIsOpen() { return InventoryUI::Instance && InventoryUI::Instance->IsOpen(); }
};

TEST_F(SoundSettings, TheEffectsVolumeScalesAuthoredClickSoundsAndGivesThemBack) {
    RunFrames(2);
    Object& panel = Show(R"(<canvas name="Clicks"><button name="Loud" text="Громко" component="AudioSource"
                              AudioSource.volume="0.8" click="AudioSource.Play"/></canvas>)");
    const AudioSource& click = panel.Part("Loud").Require<AudioSource>();
    SfxVolume::SetVolume(0.5f);
    // 0.8 authored times 0.5 gives 0.4. Going back to 0.8 at full volume shows that the scale is
    // applied to the authored value and not to the last scaled one.
    EXPECT_FLOAT_EQ(click.volume, 0.4f);
    SfxVolume::SetVolume(1);
    EXPECT_FLOAT_EQ(click.volume, 0.8f);
    SfxVolume::SetVolume(2);
    EXPECT_FLOAT_EQ(SfxVolume::SavedVolume(), 1);
}

TEST_F(SoundSettings, TheLocalPlayerIsHeardBeforeACameraThatListensToo) {
    LogIn();
    PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    ASSERT_TRUE(local && local->audioListener && Camera::Main());
    // The camera's listener comes first among those in the scene.
    const Ref<AudioListener> onCamera = Camera::Main()->Owner().Add<AudioListener>();
    // Replacing the player's listener after the camera got its own puts it later in the scene, so
    // mere order would favour the camera. SetLocal runs again once the new listener is in place,
    // and the player's must then be the only one of the two enabled.
    local->audioListener->Destroy();
    local->audioListener = local->Owner().Add<AudioListener>();
    local->SetLocal(true);
    RunFrames(2);
    EXPECT_TRUE(local->audioListener->IsEnabled());
    EXPECT_FALSE(onCamera->IsEnabled());
}

TEST_F(SoundSettings, MutingInTheMenusSilencesEverything) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    Instantiate("Templates/MenuSettings", &player.Find("SafeArea")).SetActive(true);
    player.Click("MuteAllSound");
    EXPECT_FLOAT_EQ(Service<Mixer>().Volume(), 0);
    EXPECT_TRUE(SettingsMenuUi::IsMuteAllSound());
    // The same button works both ways: the second click brings the mixer from 0 back to 1.
    player.Click("MuteAllSound");
    EXPECT_FLOAT_EQ(Service<Mixer>().Volume(), 1);
}

TEST_F(SoundSettings, TheTrackPlayingIsNamedInThePlayersLanguage) {
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    Instantiate("Templates/MenuSettings", &player.Find("SafeArea")).SetActive(true);
    RunFor(2s);
    const std::string clip = MusicManager::Instance->CurrentTrackName();
    ASSERT_FALSE(clip.empty());
    EXPECT_EQ(player.Read("MusicTrack/Value"), clip);
    LocalizationManager::SetLanguage("en");
    RunFrames();
    // Either track may be playing by now, so the expected English title is chosen by the clip's
    // name.
    EXPECT_EQ(player.Read("MusicTrack/Value"), clip == "Пепел" ? "Ashes" : "Wasteland");
    EXPECT_EQ(MusicManager::TrackTitle("Новый трек"), "Новый трек") << "a track without a title keeps its name";
    LocalizationManager::SetLanguage("ru");
}

TEST_F(SoundSettings, HotkeysWaitWhileThePlayerTypesButReachAButtonThePlayerHid) {
    LogIn();
    Show(R"(<canvas name="Typing" order="32000"><input name="Field" size="300 40"/></canvas>)");
    // The click puts the focus in the field, so the key that would open the inventory is typed as
    // text. Half a second leaves time for a window to appear if the hotkey did get through.
    player.Click("Typing/Field").Press(KeyCode::I);
    RunFor(0.5s);
    EXPECT_FALSE(InventoryIsOpen());

    // With the selection cleared no field takes the keys any more. The layout state then hides the
    // inventory button, as the assertion confirms, so the window can open only through the hotkey.
    Selection::Clear();
    HudLayoutManager::SetState("7", {}, true, 1, 1);
    HudLayoutManager::Apply();
    RunFrames(2);
    ASSERT_FALSE(player.Finds("InventoryButton"));
    player.Press(KeyCode::I);
    EXPECT_TRUE(RunUntil(InventoryIsOpen, 2s));
}

}  // namespace
}  // namespace cinder
