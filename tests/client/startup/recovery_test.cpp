#include "base/text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/signin/meny_online.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/startup/sign_in_test.h"
#include "tools/standin/features/account_security.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kSignInScript = "authorization/AuthorizationAccount.php";

class Recovery : public SignInTest {
protected:
    standin::Account& AccountWithEmail() {
        standin::Account& account = server.accounts.AddAccount("Ёжик", "secret");
        account.email = "abcde@x.ru";
        return account;
    }

    void OpenRecovery() {
        OpenSignIn();
        player.Click("PanelViborVoiti/AccountButton").Click("RecoveryOpen").WaitFor("panel_password_recovery_1");
    }

    // State is read afresh through this reference, so a code mailed after an earlier look is seen
    // by the next call.
    standin::MailedCodes& Codes(standin::Account& account) { return account.State<standin::MailedCodes>(); }
    bool IsUsable(std::string_view address) { return player.Find(address).Require<Button>().IsInteractable(); }
};

TEST_F(Recovery, AFailedRequestIsToldInTheLanguageThePlayerChangesTo) {
    AccountWithEmail();
    OpenRecovery();
    server.web.ReplyNext("registration/PasswordRecovery.php", {.status = 500});
    player.Fill("login_password_recovery/Input", "abcde@x.ru").Press(KeyCode::Return);
    player.WaitFor("Не удалось отправить запрос. (HTTP 500)");
    // The notice is already open when the language changes, so its text has to be rebuilt from its
    // message, with the HTTP status carried over.
    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(player.Sees("Could not send the request. (HTTP 500)"));
    // Russian is put back because the expected texts of the other tests are in it.
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Recovery, ThreeStepsSetANewPassword) {
    standin::Account& account = AccountWithEmail();
    OpenRecovery();
    // Each step covers the one before, which stays open under it, so that no frame shows around another.
    const auto area = [&](std::string_view step) { return player.Find(step).Require<UiRect>().ScreenArea(); };
    // Two opposite corners are enough to prove that one upright rectangle covers another. The half
    // unit of slack lets the far corner pass when it lies right on the edge.
    const auto coversTheFirst = [&](std::string_view step) {
        const Rect first = area("panel_password_recovery_1");
        return area(step).Contains(first.Min()) && area(step).Expanded(0.5f).Contains(first.Max());
    };
    // Enter in a step's field goes on as its button does.
    player.Fill("login_password_recovery/Input", "abcde@x.ru")
        .Press(KeyCode::Return)
        .WaitFor("panel_password_recovery_2");
    EXPECT_TRUE(coversTheFirst("panel_password_recovery_2"));

    // A wrong code leaves the second step open, so the right one can be entered in the same field
    // once the notice is closed.
    player.Fill("cod_password_recovery", "не тот").Click("RecoveryVerify").WaitFor("Неверный код.");
    EXPECT_FALSE(player.Finds("panel_password_recovery_3"));
    player.Click("Information/Close");

    player.Fill("cod_password_recovery", Codes(account).recovery).Click("RecoveryVerify");
    player.WaitFor("panel_password_recovery_3");
    EXPECT_TRUE(coversTheFirst("panel_password_recovery_3"));
    player.Fill("new_password/Input", "новый1").Press(KeyCode::Return).WaitFor("Пароль успешно обновлён");
    EXPECT_FALSE(player.Finds("panel_password_recovery"));
    EXPECT_TRUE(account.HasPassword("новый1"));

    const auto sent = server.web.Received("registration/PasswordRecovery3.php").at(0);
    EXPECT_EQ(sent["email"], "abcde@x.ru");
    // The token and the new password both travel in this request, and neither may appear anywhere
    // in the log.
    EXPECT_FALSE(Contains(log.Everything(), sent["token"]));
    EXPECT_FALSE(Contains(log.Everything(), "новый1"));
}

TEST_F(Recovery, PlainRepliesAreJudgedByTheirText) {
    OpenRecovery();
    struct Case {
        std::string script, body, button;
        bool advances;
    };
    // Each step stays open under the next, so the first advance is seen by the second step's panel.
    for (const auto& [script, body, button, advances] : {
             // The rows run in order on one open window: an accepted reply opens the panel whose
             // button the next rows click. The second row passes despite its outer spaces and
             // mixed case. A code's reply needs 32 characters, so 31 are refused, and one added
             // full stop is enough to refuse the last step's text.
             Case{"registration/PasswordRecovery.php", "Ошибка почты", "RecoverySend", false},
             {"registration/PasswordRecovery.php", "  код ВОССТАНОВЛЕНИЯ отправлен на вашу почту  ", "RecoverySend",
              true},
             {"registration/PasswordRecovery2.php", std::string(31, 'a'), "RecoveryVerify", false},
             {"registration/PasswordRecovery2.php", std::string(32, 'a'), "RecoveryVerify", true},
             {"registration/PasswordRecovery3.php", "Пароль успешно обновлён.", "RecoverySave", false},
             // Without a status it is no reply of the API: the body itself is the answer.
             {"registration/PasswordRecovery3.php", R"({"message":"Пароль успешно обновлён"})", "RecoverySave", false},
         }) {
        server.web.ReplyNext(script, {.body = body});
        player.Click(button);
        if (advances) {
            // Success shows no text to wait for, so a few frames let the reply arrive before the
            // absence of a notice is checked.
            RunFrames(3);
            EXPECT_FALSE(player.Finds("Information")) << body;
        } else {
            player.WaitFor(Trim(body));
            // A notice left open would still be found when a later row checks that there is none.
            player.Click("Information/Close");
        }
    }
    EXPECT_TRUE(player.Finds("panel_password_recovery_3"));
}

TEST_F(Recovery, TheTwoFactorPromptCountsDownAndTakesSixCharacters) {
    standin::Account& account = AccountWithEmail();
    account.State<standin::TwoFactor>().enabled = true;
    OpenSignIn();
    SignIn("Ёжик", "secret");
    player.WaitFor("TwoFaWindow");
    EXPECT_EQ(player.Read("info_twofa"), "Мы отправили код на вашу почту.\nПочта: ab***e@x.ru");
    EXPECT_EQ(player.Read("twofa_resend_button/Label"), "Снова через 30 с");
    EXPECT_FALSE(IsUsable("twofa_resend_button"));

    // Seven characters are typed, but five remain once the spaces are trimmed. The prompt refuses
    // them itself, so the server still has only the sign-in request.
    player.Fill("twofa_code_input", " 12345 ").Click("twofa_confirm_button");
    EXPECT_EQ(player.Read("info_twofa"), "Введите код из 6 символов.");
    EXPECT_EQ(server.web.Received(std::string(kSignInScript)).size(), 1u);

    // One second more than the 30 s countdown, so the button is surely free again.
    RunFor(31s);
    EXPECT_EQ(player.Read("twofa_resend_button/Label"), "Прислать код снова");
    EXPECT_TRUE(IsUsable("twofa_resend_button"));
    player.Click("twofa_resend_button");
    RunFrames(3);
    EXPECT_EQ(server.web.Received(std::string(kSignInScript)).at(1)["twofa_resend"], "1");
    EXPECT_EQ(player.Read("twofa_resend_button/Label"), "Снова через 30 с");

    // Read after the resend, so that it is the code now in force. The spaces typed around it must
    // not reach the server.
    const std::string code = Codes(account).signIn;
    player.Fill("twofa_code_input", "  " + code + " ").Click("twofa_confirm_button");
    EXPECT_TRUE(ReachesScene("Menu_Online_1"));
    EXPECT_EQ(server.web.Received(std::string(kSignInScript)).at(2)["twofa_code"], code);
}

TEST_F(Recovery, ThePromptsTextFollowsWhatTheServerGave) {
    OpenSignIn();
    auto& scene = *MenyOnline::Instatnce;
    struct Case {
        std::optional<std::string> message;
        std::string mask;
        int retryAfter;
        std::string shown, resend;
    };
    for (const auto& [message, mask, retryAfter, shown, resend] : {
             // A missing message gets the default text, while an empty one is kept as it is, which
             // leaves the line break before the address at the start. An empty mask adds no
             // address line. The second call comes a frame after the first, so its 0 must also end
             // the 3 s countdown.
             Case{std::nullopt, "", 3, "Введите код, который мы отправили на почту.", "Снова через 3 с"},
             {"", "a***b@x.ru", 0, "\nПочта: a***b@x.ru", "Прислать код снова"},
         }) {
        scene.ShowTwoFaPanel(message, mask, retryAfter);
        RunFrames(1);
        EXPECT_EQ(player.Read("info_twofa"), shown);
        EXPECT_EQ(player.Read("twofa_resend_button/Label"), resend);
    }
    player.Click("TwoFaCancelButton");
    EXPECT_FALSE(player.Finds("TwoFaWindow"));
    EXPECT_FALSE(scene.IsTwoFaResendCoolingDown());
}

}  // namespace
}  // namespace cinder
