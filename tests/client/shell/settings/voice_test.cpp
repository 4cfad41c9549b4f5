/*
 * Checks group voice chat from the client's side: who is heard, how muting is kept, and when the
 * microphone transmits or merely stays open. The fixture logs in and hands the controller a group
 * of three directly, then the tests feed it packets made by hand, without a real speaker. Most
 * tests end a state by time, by releasing the key or by emptying the group, and then ask the
 * controller what is left of it.
 */
#include "shared/protocol/transport/voice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/audio/voice/voice_comms.h"
#include "client/shell/audio/voice/voice_group_controller.h"
#include "client/shell/audio/voice/voice_mute_list.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/client/shell/settings/world_play.h"

namespace cinder {
namespace {

// Lays out the sender's key in four bytes, lowest first, followed by filler in place of sound: the
// key 0x01020304 starts the payload with 04 03 02 01, and the default makes 44 bytes in all. The
// cast to unsigned keeps the shifts well defined for negative keys.
std::vector<uint8_t> FrameFrom(int32_t sender, size_t frameBytes = 40) {
    std::vector<uint8_t> payload(sizeof(int32_t) + frameBytes, 0x5A);
    for (size_t i = 0; i < sizeof(int32_t); ++i)
        payload[i] = static_cast<uint8_t>(static_cast<uint32_t>(sender) >> (8 * i));
    return payload;
}

class GroupVoice : public WorldPlay {
protected:
    void SetUp() override {
        LogIn();
        // Controller() dereferences the instance, so this wait has to succeed before the next one
        // may ask for the name.
        ASSERT_TRUE(RunUntil([] { return VoiceGroupController::Instance != nullptr; }, 5s));
        ASSERT_TRUE(RunUntil([] { return !Controller().PlayerName().empty(); }, 5s));
        RunFor(9s);  // The server's own answers about the group, asked for after the login, are in by now.
        const std::vector<std::optional<PlayerEquipmentData>> group{PlayerEquipmentData{.playerName = "Путник"},
                                                                    PlayerEquipmentData{.playerName = "Лиса"},
                                                                    PlayerEquipmentData{.playerName = "Волк"}};
        Controller().ApplyGroupState(group);
    }
    static VoiceGroupController& Controller() { return *VoiceGroupController::Instance; }
    static void Hear(const std::vector<uint8_t>& payload) { Controller().OnVoicePacketDown(payload); }
};

TEST_F(GroupVoice, OnlyUnmutedMembersAreHeard) {
    EXPECT_TRUE(Controller().CanTalk());
    // The key is made from capitals, the member is stored in mixed case and the question is asked
    // in lower case. All three must meet, in Cyrillic as well.
    Hear(FrameFrom(VoiceSenderKey::ForRemoteName("ЛИСА")));
    EXPECT_TRUE(Controller().IsSpeaking("лиса"));

    Controller().SetMuted("волк", true);
    Hear(FrameFrom(VoiceSenderKey::ForRemoteName("Волк")));
    Hear(FrameFrom(VoiceSenderKey::ForRemoteName("Чужак")));
    // Three bytes are too few even for the sender's key, so the packet has to be dropped without a
    // read past its end.
    Hear({1, 2, 3});
    EXPECT_FALSE(Controller().IsSpeaking("Волк"));
    EXPECT_FALSE(Controller().IsSpeaking("Чужак"));

    // No packet says that somebody has finished. The speaking mark lapses by itself once frames
    // stop coming.
    RunFor(1.5s);
    EXPECT_FALSE(Controller().IsSpeaking("Лиса"));
}

TEST_F(GroupVoice, MutingIsStoredAndAnEmptyGroupCannotBeTalkedTo) {
    // The result is the new state: true for muted, then false for heard again. SetMuted below
    // therefore starts from an unmuted member.
    EXPECT_TRUE(Controller().ToggleMute("Лиса"));
    EXPECT_FALSE(Controller().ToggleMute("Лиса"));
    Controller().SetMuted("Лиса", true);
    Controller().ApplyGroupState({});
    EXPECT_FALSE(Controller().CanTalk());
    Controller().MicDown();
    EXPECT_FALSE(Controller().IsTransmitting());

    // A fresh list knows only what was written to storage, so it finds the name only if muting
    // saved it. The lookup ignores case and surrounding blanks.
    VoiceMuteList stored;
    stored.LoadMuted();
    EXPECT_TRUE(stored.Contains(" лиса "));
}

TEST_F(GroupVoice, HoldingTheKeyTalksThroughTheHudButton) {
    RunFrames(2);
    EXPECT_TRUE(player.Finds("Microphone/Talk"));
    player.KeyDown(KeyCode::B);
    RunFrames(2);
    EXPECT_TRUE(Controller().IsTransmitting());
    player.KeyUp(KeyCode::B);
    RunFrames(2);
    EXPECT_FALSE(Controller().IsTransmitting());

    Controller().ApplyGroupState({});
    RunFrames(2);
    EXPECT_FALSE(player.Finds("Microphone/Talk"));
}

TEST_F(GroupVoice, TheMicrophoneStaysOpenForTenSecondsAfterTalking) {
    const VoiceComms& comms = Controller().Owner().Require<VoiceComms>();
    Controller().MicDown();
    EXPECT_TRUE(Controller().IsTransmitting());
    EXPECT_TRUE(comms.IsCaptureOn());
    Controller().MicUp();
    EXPECT_FALSE(Controller().IsTransmitting());
    // Transmission ends at once, but capture goes on: after 9 seconds it is still open, after 11
    // it has passed its ten.
    RunFor(9s);
    EXPECT_TRUE(comms.IsCaptureOn());
    RunFor(2s);
    EXPECT_FALSE(comms.IsCaptureOn());
}

TEST_F(GroupVoice, SwitchedOffItStopsTalkingBeforeItLetsTheGroupGo) {
    Controller().MicDown();
    ASSERT_TRUE(Controller().IsTransmitting());
    Controller().SetEnabled(false);
    EXPECT_FALSE(Controller().IsTransmitting());
    EXPECT_FALSE(Controller().CanTalk());
    EXPECT_FALSE(Controller().Owner().Require<VoiceComms>().IsCaptureOn());

    const std::string said = log.Everything();
    // Searching from the end finds the latest of each message, since the login and the fixture may
    // have logged the same ones earlier. A smaller position in the log means an earlier event, so
    // the channel has to be closed before the group is emptied.
    const size_t closed = said.rfind("[VoiceGroupController] MicUp: канал закрыт");
    const size_t emptied = said.rfind("[VoiceGroupController] ApplyGroupState вызван, участников в ответе сервера: 0");
    ASSERT_NE(closed, std::string::npos);
    ASSERT_NE(emptied, std::string::npos);
    EXPECT_LT(closed, emptied);
}

}  // namespace
}  // namespace cinder
