#include "base/text.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/push_manager.h"
#include "engine/platform/platform.h"
#include "engine/platform/push_bridge.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/toggle.h"
#include "tests/support/startup/sign_in_test.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kRegister = "push/RegisterDevice.php";
constexpr std::string_view kUnregister = "push/UnregisterDevice.php";

/// A phone whose store provider hands out a token at once.
struct FakePushBridge final : PushBridge {
    std::string ruToken = "ru-1";
    int permissionRequests = 0;
    int firebaseStarts = 0;

    void RequestNotificationPermission() override { ++permissionRequests; }
    void FetchRuStoreToken() override { PushManager::Instance()->OnRuStoreToken(ruToken); }
    // Returning false reports that Firebase did not start. The count lets a test prove that it was
    // not even tried while the store's token was at hand.
    bool InitFirebase(std::string_view, std::string_view, std::string_view, std::string_view) override {
        ++firebaseStarts;
        return false;
    }
    void FetchFcmToken() override {}
};

class Push : public SignInTest {
protected:
    // Signs in through the real screens and registers the character. The closing second gives the
    // registration request time to reach the server, so callers can count requests at once.
    void EnterAsWolf() {
        server.accounts.AddCharacter(server.accounts.AddAccount("Путник", "secret"), "Волк");
        OpenSignIn();
        SignIn("Путник", "secret");
        player.WaitFor("CharacterList", 30s);
        PushManager::RegisterForCharacter("Волк");
        RunFor(1s);
    }
    std::vector<standin::WebRequest> Registrations() { return server.web.Received(std::string(kRegister)); }
};

// The mask adds 1 for boss, 2 for social and 4 for economy: without boss it is 2 + 4 = 6, without
// economy 1 + 2 = 3. The master switch off gives 0 whatever the categories say.
TEST_F(Push, TheMaskFollowsTheSwitches) {
    RunFrames(2);
    struct Case {
        bool master, boss, social, economy;
        int mask;
    };
    for (const auto& [master, boss, social, economy, mask] : {
             // Only the first row names Case. The list's element type is deduced from it, and the
             // other rows convert to that type.
             Case{true, true, true, true, 7},
             {true, false, true, true, 6},
             {true, true, true, false, 3},
             {false, true, true, true, 0},
         }) {
        PushManager::SetMasterEnabled(master);
        PushManager::SetCategory(PushManager::KindBoss, boss);
        PushManager::SetCategory(PushManager::KindSocial, social);
        PushManager::SetCategory(PushManager::KindEconomy, economy);
        EXPECT_EQ(PushManager::PrefsMask(), mask);
    }
    // Economy's key has number 3 while its mask bit is 4, so the two numberings must not be mixed.
    EXPECT_EQ(PushManager::PrefKey(3), "settings_push_economy");
}

TEST_F(Push, AStoreTokenRegistersReRegistersOnAChangeAndIsRemovedAtLogout) {
    auto& bridge = ProvideService<PushBridge, FakePushBridge>();
    EnterAsWolf();
    ASSERT_EQ(Registrations().size(), 1u);
    // Registrations returns a temporary vector, so the request is copied here and stays valid for
    // the checks after logout.
    const auto first = Registrations()[0];
    EXPECT_EQ(first["provider"], "rustore");
    EXPECT_EQ(first["token"], "ru-1");
    EXPECT_EQ(first["character_name"], "Волк");
    EXPECT_EQ(first["prefs"], "7");
    // A first registration replaces nothing, so the field is left out rather than sent empty.
    EXPECT_FALSE(first.fields.contains("previous_token"));
    EXPECT_EQ(bridge.permissionRequests, 1);
    EXPECT_EQ(bridge.firebaseStarts, 0);

    PushManager::SetCategory(PushManager::KindBoss, false);
    RunFor(1s);
    ASSERT_EQ(Registrations().size(), 2u);
    EXPECT_EQ(Registrations()[1]["prefs"], "6");

    // A token of a provider that is not the registered one changes nothing.
    PushManager::Instance()->OnFcmToken("fcm-9");
    RunFor(1s);
    EXPECT_EQ(Registrations().size(), 2u);

    // Logout ends the session, yet the removal request must still carry that session's token, so
    // it is kept here for comparison.
    const std::string session = first["authToken"];
    MenyOnline_1::Instatnce->DoLocalLogout();
    RunFor(1s);
    const auto gone = server.web.Received(std::string(kUnregister));
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0]["token"], "ru-1");
    EXPECT_EQ(gone[0]["authToken"], session);
    EXPECT_FALSE(Service<Preferences>().Has(PushManager::PrefLastToken));
}

TEST_F(Push, ARenewedTokenNamesTheOneItReplaces) {
    ProvideService<PushBridge, FakePushBridge>();
    EnterAsWolf();
    // The provider may hand out a new token at any time. Naming the old one tells the server which
    // registration the new one takes over from.
    PushManager::Instance()->OnRuStoreToken("ru-2");
    RunFor(1s);
    ASSERT_EQ(Registrations().size(), 2u);
    EXPECT_EQ(Registrations()[1]["token"], "ru-2");
    EXPECT_EQ(Registrations()[1]["previous_token"], "ru-1");
}

TEST_F(Push, WithoutABridgeNothingIsSentAndLogoutSendsNothing) {
    EnterAsWolf();
    EXPECT_TRUE(Registrations().empty());
    MenyOnline_1::Instatnce->DoLocalLogout();
    RunFor(1s);
    EXPECT_TRUE(server.web.Received(std::string(kUnregister)).empty());
}

TEST_F(Push, OnAPhoneTheSettingsSwitchesStoreTheirChoice) {
    Service<Platform>().isMobile = true;
    player.Open("CanvasOnline");
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    player.ScrollTo("PushBoss");
    player.Click("PushBoss");
    EXPECT_FALSE(PushManager::GetCategory(PushManager::KindBoss));
    EXPECT_EQ(PushManager::PrefsMask(), 6);
    player.Click("PushAll");
    EXPECT_FALSE(PushManager::MasterEnabled());
    // The mask was 6 after the boss switch and drops to 0 with the master switch alone, with
    // social and economy left untouched.
    EXPECT_EQ(PushManager::PrefsMask(), 0);
    EXPECT_FALSE(player.Finds("PushUnavailable"));
}

TEST_F(Push, OnAComputerTheSwitchesShowTheStoredChoiceAndWhyTheyCannotChange) {
    PushManager::SetCategory(PushManager::KindSocial, false);
    player.Open("CanvasOnline");
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    player.ScrollTo("PushUnavailable");
    EXPECT_TRUE(player.Sees("Push-уведомления и напоминания о мировом боссе приходят только на телефон"));
    for (const auto& [name, on] : std::vector<std::pair<std::string, bool>>{
             {"PushAll", true}, {"PushBoss", true}, {"PushSocial", false}, {"PushEconomy", true}}) {
        const Toggle& toggle = player.Find(name).Require<Toggle>();
        EXPECT_EQ(toggle.IsOn(), on) << name;
        EXPECT_FALSE(toggle.IsInteractable()) << name;
        // A click on a locked switch must change nothing. Had the one on PushAll worked, the mask
        // below would be 0 instead of 1 + 4 = 5.
        player.Click(name);
    }
    EXPECT_TRUE(PushManager::MasterEnabled());
    EXPECT_EQ(PushManager::PrefsMask(), 5) << "the stored choices still go with a registration";
}

}  // namespace
}  // namespace cinder
