/*
 * Shows a question with answer buttons and a countdown, sends the chosen value to the server and
 * displays the result that comes back. The static entry points build one persistent panel on first
 * use, and the same panel then serves every later challenge. A challenge opens the question, a
 * click closes it to further answers, and a result either leaves the panel up for another
 * challenge or replaces the question with a final message. The client judges nothing: the
 * countdown is display only, and even a timeout is announced by the server.
 */
#include "client/startup/anti_bot_check_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/math.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

/// The hint's figure, which the server does not send.
constexpr int kHintSeconds = 30;
constexpr int kSecondsPerMinute = 60;

}  // namespace

void AntiBotCheckPanel::Describe(TypeBuilder<AntiBotCheckPanel>& type) {
    type.Method("Hide", &AntiBotCheckPanel::Hide);
}

Color AntiBotCheckPanel::DimColor() {
    return Color{0, 0, 0, 0.15f};
}
Color AntiBotCheckPanel::BgColor() {
    return JournalPalette::Window();
}
Color AntiBotCheckPanel::TitleColor() {
    return JournalPalette::Title();
}
Color AntiBotCheckPanel::TextColor() {
    return JournalPalette::Text();
}
Color AntiBotCheckPanel::MutedColor() {
    return JournalPalette::Muted();
}
Color AntiBotCheckPanel::ButtonColor() {
    return JournalPalette::Button();
}
Color AntiBotCheckPanel::GoodColor() {
    return JournalPalette::SuccessText();
}
Color AntiBotCheckPanel::BadColor() {
    return JournalPalette::DangerText();
}

// The new panel is made active and then built; Build hides it again at its end, so it stays unseen
// until a challenge or a result shows it.
AntiBotCheckPanel* AntiBotCheckPanel::Ensure() {
    if (_instance) return _instance.Get();
    Object& root = UiPrefabLibrary::Create(kTemplate);
    root.MakePersistent();
    auto& panel = root.GetOrAdd<AntiBotCheckPanel>();
    _instance = panel;
    root.SetActive(true);
    panel.Build();
    return &panel;
}

void AntiBotCheckPanel::ShowChallenge(const AntiBotChallengeMsg& msg) {
    if (auto* panel = Ensure()) panel->ApplyChallenge(msg);
}

void AntiBotCheckPanel::ShowResult(const AntiBotResultMsg& msg) {
    if (auto* panel = Ensure()) panel->ApplyResult(msg);
}

void AntiBotCheckPanel::OnDestroy() {
    ReleaseInstance(_instance, *this);
}

void AntiBotCheckPanel::Build() {
    auto& controls = Owner().Require<JournalWindowControls>();
    // The whole modal, so that its backdrop goes with the window.
    _window = Owner();
    controls.Part<Image>("Backdrop").SetColor(DimColor());
    _title = controls.Part<Label>("Title");
    _question = controls.Part<Label>("Question");
    _hint = controls.Part<Label>("Hint");
    _timer = controls.Part<Label>("Timer");
    _status = controls.Part<Label>("Status");
    _optionsRoot = controls.PartObject("Options");
    for (int i = 0; i < ColumnCount; ++i) {
        const std::string key = fmt::format("Option{}", i);
        // The index is captured by value and later picks the value from _optionsValues, so buttons
        // and values must keep the same order.
        _optionButtons[i] = controls.Bind(key, [this, i] { OnOptionClicked(i); });
        _optionTexts[i] = controls.Part<Label>(key + "/Label");
    }
    _okButton = controls.Bind("OK", [this] { Hide(); });
    _window->SetActive(false);
}

void AntiBotCheckPanel::ApplyChallenge(const AntiBotChallengeMsg& msg) {
    _waitingAnswer = true;
    _challengeId = msg.challengeId;
    // Cancels the automatic hiding left from an earlier pass, which would otherwise close this new
    // question.
    _hideAt = 0;
    // No countdown value is negative, so -1 makes the UpdateTimer call below write the label at
    // once.
    _shownSecond = -1;
    // Unscaled time keeps the countdown independent of the game's time scale. A timeout of 0 or
    // less counts as 1 second.
    _deadline = Time::UnscaledNow() + std::max(msg.timeoutSeconds, 1);

    LocalizedText::Bind(*_title, "antibot.title");
    LocalizedText::Bind(*_question, "antibot.question").SetArgs(msg.a, msg.b);
    // The number of attempts is captured by value, since the text function may outlive the
    // message.
    LocalizedText::Show(*_hint, [attempts = msg.attemptsLeft] {
        return L::T("antibot.hint", kHintSeconds) + "\n" + L::T("antibot.attempts", attempts);
    });

    _optionsValues = msg.options;
    for (int i = 0; i < ColumnCount; ++i) {
        // Buttons beyond the number of options are hidden: with two options, those from index 2
        // on. The others are enabled again here, because the previous answer disabled them.
        const bool used = i < static_cast<int>(_optionsValues.size());
        _optionButtons[i]->Owner().SetActive(used);
        if (!used) continue;
        _optionButtons[i]->SetInteractable(true);
        _optionTexts[i]->SetText(std::to_string(_optionsValues[i]));
    }

    // The status keeps what it said: a "wrong" stays under the next question.
    _optionsRoot->SetActive(true);
    _timer->Owner().SetActive(true);
    _hint->Owner().SetActive(true);
    _question->Owner().SetActive(true);
    _okButton->Owner().SetActive(false);
    _window->SetActive(true);
    UpdateTimer();
}

void AntiBotCheckPanel::UpdateTimer() {
    // Rounds up, so 59.2 seconds left reads 1:00 and 0.3 reads 0:01; zero appears only at the
    // deadline. The label is rewritten only when the whole second changes, not on each frame.
    const int seconds = std::max(0, CeilToInt(_deadline - Time::UnscaledNow()));
    if (seconds == _shownSecond) return;
    _shownSecond = seconds;
    LocalizedText::Bind(*_timer, "antibot.time_left")
        .SetArgs(fmt::format("{}:{:02}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute));
}

void AntiBotCheckPanel::OnOptionClicked(int index) {
    if (index < 0 || index >= static_cast<int>(_optionsValues.size()) || !_waitingAnswer) return;
    // Cleared before sending, so a challenge gets one answer at most, even if a second click
    // arrives.
    _waitingAnswer = false;
    for (const auto& button : _optionButtons) button->SetInteractable(false);
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendAntiBotAnswer(_challengeId, _optionsValues[index]);
}

void AntiBotCheckPanel::ApplyResult(const AntiBotResultMsg& msg) {
    LocalizedText::Bind(*_title, "antibot.title");
    // Whole minutes, rounded down but at least 1: 45 seconds gives 1, 90 gives 1 and 600 gives 10.
    const int minutes = std::max(1, msg.blockSeconds / kSecondsPerMinute);
    switch (msg.result) {
        case AntiBotResult::Passed:
            ShowFinal([] { return L::T("antibot.passed"); }, GoodColor());
            // Only a pass closes by itself; the two blocked results stay until OK is pressed.
            _hideAt = Time::UnscaledNow() + PassedAutoHideSeconds;
            break;
        case AntiBotResult::WrongTryAgain:
            // The question stays in view with its buttons disabled by the click, until the next
            // ApplyChallenge enables them.
            LocalizedText::Bind(*_status, "antibot.wrong");
            _status->SetColor(BadColor());
            _status->Owner().SetActive(true);
            _window->SetActive(true);
            break;
        case AntiBotResult::FailedBlocked:
            ShowFinal([minutes] { return L::T("antibot.failed", minutes); }, BadColor());
            break;
        case AntiBotResult::TimeoutBlocked:
            ShowFinal([minutes] { return L::T("antibot.timeout", minutes); }, BadColor());
            break;
    }
}

void AntiBotCheckPanel::ShowFinal(std::function<std::string()> text, Color color) {
    // Also ends the wait when the result came without a click, as on a timeout. Hiding the timer
    // is what stops OnFrame from counting on.
    _waitingAnswer = false;
    SetShown(_optionsRoot.Get(), false);
    _timer->Owner().SetActive(false);
    _hint->Owner().SetActive(false);
    _question->Owner().SetActive(false);
    LocalizedText::Show(*_status, std::move(text));
    _status->SetColor(color);
    _status->Owner().SetActive(true);
    _okButton->Owner().SetActive(true);
    _window->SetActive(true);
}

void AntiBotCheckPanel::Hide() {
    _waitingAnswer = false;
    _hideAt = 0;
    // Clears the status because ApplyChallenge leaves it alone; otherwise the next challenge would
    // open with the old result beneath it.
    LocalizedText::Clear(*_status);
    _window->SetActive(false);
}

void AntiBotCheckPanel::OnFrame() {
    if (!_window || !_window->IsActiveSelf()) return;
    // A _hideAt of 0 means that no automatic hiding is planned.
    if (_hideAt > 0 && Time::UnscaledNow() >= _hideAt) {
        Hide();
    } else if (_timer->Owner().IsActiveSelf()) {
        UpdateTimer();
    }
}

}  // namespace cinder
