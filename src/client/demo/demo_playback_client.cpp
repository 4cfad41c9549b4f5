/*
 * Plays recordings through the game's own network client and runs the window around them. Open
 * checks the file and the player's right to watch, a background task reads it, PollLoad collects
 * the result in a later frame, and BeginRecording puts the client into playback. StepPlayback then
 * advances the playhead each frame and dispatches its messages to the client, until Stop ends
 * playback or returns the player to the game. OnLateFrame shows this state: the browser while no
 * recording is loaded, the player's controls while one is.
 */
#include "client/demo/demo_playback_client.h"

#include <algorithm>
#include <system_error>

#include "base/format.h"
#include "base/math.h"
#include "base/text.h"
#include "client/demo/demo_files.h"
#include "client/net/demo/demo_file_reader.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/input/input.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/events/pointer_relay.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

constexpr double kShortJumpMs = 10'000;
// The timeline moves each frame; the texts beside it are renewed at most ten times a second.
constexpr double kTextRefreshSeconds = 0.1;
constexpr int32_t kAdministrator = 1;
constexpr std::string_view kEntryCaptionKey = "demo.title";

bool IsAdministrator() {
    const auto character = Service<LocalCharacterOutlet>().Character();
    return character && character->administratorLevel == kAdministrator;
}

// Exists is asked first, as outside a game world there may be no players to look among.
bool IsInGame() {
    return Service<PlayersOutlet>().Exists() && Service<PlayersOutlet>().LocalPlayer() != nullptr;
}

/// Puts an authored button control beside `neighbour` with `caption`, and has it run `onClick`.
Object* BindCanvasButton(std::string_view key, Object& neighbour, std::string_view captionKey,
                         std::function<void()> onClick) {
    // Without such a control in the library the result is null; both callers then leave their own
    // reference unset, so their next call tries again.
    Object* control = UiPrefabLibrary::Control(key, neighbour);
    if (!control) return nullptr;
    control->SetParent(neighbour.Parent(), Keep::LocalPlacement);
    if (Label* label = control->Find("Label") ? &control->Part<Label>("Label") : nullptr) {
        LocalizedText::Bind(*label, captionKey);
    }
    control->Require<Button>().OnClick.Subscribe(*control, std::move(onClick));
    control->SetActive(true);
    return control;
}

}  // namespace

void DemoPlaybackClient::Describe(TypeBuilder<DemoPlaybackClient>& type) {
    type.Method("Stop", &DemoPlaybackClient::Stop);
    type.Method("TogglePause", &DemoPlaybackClient::TogglePause);
    type.Method("CycleSpeed", &DemoPlaybackClient::CycleSpeed);
}

bool DemoPlaybackClient::Active() {
    return Instance && Instance->_playhead.HasRecording();
}

void DemoPlaybackClient::Bootstrap() {
    if (!Instance) CreatePersistentComponent<DemoPlaybackClient>();
}

// False during playback even for an administrator, since the client must be connected to a live
// server. Code that needs the answer for later has to ask before playback begins, as Open does.
bool DemoPlaybackClient::IsInGameViewer() {
    const TcpGameClient* client = TcpGameClient::Connected();
    return IsInGame() && (IsAdministrator() || _viewerAccess) && client && !client->IsDemoPlayback();
}

bool DemoPlaybackClient::IsInGameAdmin() {
    return IsInGameViewer() && IsAdministrator();
}

void DemoPlaybackClient::SetViewerAccess(bool canView) {
    _viewerAccess = canView;
    RefreshJournalButton();
}

void DemoPlaybackClient::OpenAdminWindow() {
    // Comes first because the next line needs Instance.
    Bootstrap();
    Instance->_showUi = true;
    // With a recording loaded the window shows the player, so the browser's lists needn't be read
    // again.
    if (Active()) return;
    Instance->_browser.Reopen(true);
}

void DemoPlaybackClient::RefreshJournalButton() {
    // Administrators have the tab of their own panel instead.
    const bool show = _viewerAccess && !(Service<PlayersOutlet>().Exists() && IsAdministrator());
    // The button is made once, when it is first wanted and the journal exists. If the journal
    // isn't there yet, a later call makes it; after that, calls only show or hide it.
    if (!_journalButton && show && JournalUI::Instance) {
        Object& moderator = JournalUI::Instance->Sheet().TabButton(JournalTab::Moderator).Owner();
        if (Object* button = BindCanvasButton("JournalDemos", moderator, kEntryCaptionKey, [] {
                if (JournalUI::Instance) JournalUI::Instance->ButtonJournalEx();
                OpenAdminWindow();
            })) {
            button->SetSiblingIndex(moderator.SiblingIndex() + 1);
            if (Image* image = button->Get<Image>()) image->SetColor(JournalPalette::Row());  // As the unmarked tabs.
            _journalButton = *button;
        }
    }
    cinder::SetShown(_journalButton, show);
}

void DemoPlaybackClient::EnsureAdminTab(Object* lastTab, Color normalColor, std::function<void()> beforeOpen) {
    // Callers may repeat this: nothing happens once the tab exists, and a missing neighbour leaves
    // it for a later call.
    if (_adminTab || !lastTab) return;
    Object* tab = BindCanvasButton("AdminDemos", *lastTab, kEntryCaptionKey, [beforeOpen = std::move(beforeOpen)] {
        if (beforeOpen) beforeOpen();
        OpenAdminWindow();
    });
    if (!tab) return;
    // BindCanvasButton has already added the tab to the parent, so it counts among the children:
    // with six of them it takes index 5, the last.
    tab->SetSiblingIndex(tab->Parent() ? tab->Parent()->ChildCount() - 1 : 0);
    if (Image* image = tab->Get<Image>()) JournalPalette::Apply(*image, normalColor);
    _adminTab = *tab;
}

void DemoPlaybackClient::OnCreate() {
    // A second component doesn't get the instance and must not subscribe either.
    if (!ClaimInstance(Instance, *this)) return;
    LocalizationManager::OnLanguageChanged().Subscribe(*this, [this] { _browser.Reword(); });
}

void DemoPlaybackClient::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void DemoPlaybackClient::Open(const fs::path& path) {
    // One read at a time; PollLoad empties _loadTask when the result is collected.
    if (_loadTask) return;
    std::error_code error;
    if (IsBlank(path.string()) || !fs::is_regular_file(path, error)) {
        _status = NoticeText::Of("demo.file_not_found", path.string());
        return;
    }
    const auto& client = TcpGameClient::Instatnce;
    // One recording replacing another keeps the decision made for the first.
    if (!(_playhead.HasRecording() && client && client->IsDemoPlayback())) {
        if (!client || !Service<PlayersOutlet>().Exists()) {
            _status = NoticeText::Of("demo.open_from_menu");
            return;
        }
        // In the game only viewers and administrators may go on. From the main menu no right is
        // needed, but a client and the players' service must exist.
        const bool inGame = IsInGame();
        if (inGame && !IsInGameViewer()) {
            _status = NoticeText::Of("demo.viewers_only");
            return;
        }
        // Remembered for Stop, which can't work it out later because playback takes the player out
        // of the live game.
        _returnToGame = inGame;
    }
    _loadPath = path;
    _status = NoticeText::Of("demo.reading");
    // The task gets its own copy of the path and touches no member, so the frame loop can go on
    // while the file is read.
    _loadTask = std::make_unique<BackgroundTask<DemoFileReader::Outcome>>(
        [path](std::stop_token) { return DemoFileReader::Read(path); });
}

void DemoPlaybackClient::PollLoad() {
    if (!_loadTask || !_loadTask->IsDone()) return;
    // The task is moved out before its result is taken, so _loadTask is empty on each way out,
    // also when TakeResult throws. Otherwise Open would refuse further files.
    const auto task = std::move(_loadTask);
    try {
        DemoFileReader::Outcome recording = task->TakeResult();
        if (!recording) {
            _status = NoticeText::Of("demo.unreadable", [error = recording.error()] {
                // A reader that failed without a text gets a general one, so the notice isn't left
                // without a reason.
                return error.IsEmpty() ? L::T("demo.error") : error.Make();
            });
            return;
        }
        BeginRecording(std::move(*recording));
    } catch (const std::exception& error) {
        _status = NoticeText::Of("demo.unreadable", std::string(error.what()));
    }
}

void DemoPlaybackClient::BeginRecording(DemoRecording recording) {
    // Both refusals come before the reset below, so a file that can't be played leaves a running
    // recording as it was.
    if (recording.keyframes.empty()) {
        _status = NoticeText::Of("demo.no_keyframes");
        return;
    }
    const auto& client = TcpGameClient::Instatnce;
    if (!client) {
        _status = NoticeText::Of("demo.no_client");
        return;
    }
    // Has to be asked before ResetPlayback, which drops the recording. With one recording
    // replacing another, the client is in playback already and must not begin it twice.
    const bool alreadyInDemo = _playhead.HasRecording() && client->IsDemoPlayback();
    _playhead.ResetPlayback();
    if (!alreadyInDemo) client->BeginDemoPlayback();

    _showUi = true;
    // A truncated recording is still played as far as it goes, with a notice. The flag is read
    // here because the recording is moved away below.
    _status = recording.truncated ? NoticeText::Of("demo.truncated") : NoticeText();
    // A drag on the previous recording's timeline ends here; its release would otherwise seek in
    // the new one.
    _scrubbing = false;
    _playhead.Begin(std::make_shared<const DemoRecording>(std::move(recording)));
}

void DemoPlaybackClient::Stop() {
    const bool returnToGame = _returnToGame;
    _playhead.ResetPlayback();
    _returnToGame = false;
    _status = {};
    _showUi = false;
    const auto& client = TcpGameClient::Instatnce;
    // The playhead, status and window are cleared even if the client has gone or left playback by
    // itself; only the hand-over below needs it.
    if (!client || !client->IsDemoPlayback()) return;
    if (returnToGame) {
        client->EndDemoPlaybackAndReturnToGame();
    } else {
        client->EndDemoPlayback();
    }
}

void DemoPlaybackClient::SeekTo(double targetMs) {
    _playhead.SeekTo(targetMs);
}

void DemoPlaybackClient::TogglePause() {
    _playhead.TogglePause();
}

void DemoPlaybackClient::CycleSpeed() {
    _playhead.CycleSpeed();
}

// Loading comes before stepping, so a recording that has just been read can begin in the same
// frame.
void DemoPlaybackClient::OnFrame() {
    HotKeys();
    PollLoad();
    _browser.CheckDownloadTimeout();
    StepPlayback();
}

void DemoPlaybackClient::HotKeys() {
    // F8 does nothing for a player in the game who has no recording loaded and no right to view.
    // In the main menu it works for everyone, and during playback it hides and shows the controls.
    if (Input::WentDown(KeyCode::F8) && !(IsInGame() && !_playhead.HasRecording() && !IsInGameViewer())) {
        _showUi = !_showUi;
        // Passing false keeps the list the viewer had last chosen, unlike OpenAdminWindow, which
        // goes back to the server's.
        if (_showUi && !_playhead.HasRecording()) _browser.Reopen(false);
    }
    // With the controls hidden, Space and the arrows don't steer the playback.
    if (!_playhead.HasRecording() || !_showUi) return;
    if (Input::WentDown(KeyCode::Space)) TogglePause();
    if (Input::WentDown(KeyCode::LeftArrow)) SeekTo(_playhead.ClockMs() - kShortJumpMs);
    if (Input::WentDown(KeyCode::RightArrow)) SeekTo(_playhead.ClockMs() + kShortJumpMs);
}

void DemoPlaybackClient::StepPlayback() {
    if (!_playhead.HasRecording()) return;
    const auto& client = TcpGameClient::Instatnce;
    // The client was replaced or left playback by another way. The recording is dropped, as its
    // messages must not reach a client that is back in a live game.
    if (!client || !client->IsDemoPlayback()) {
        _playhead.ResetPlayback();
        return;
    }
    // The clock stands still while a scene loads, so messages meant for the new scene wait until
    // it is there.
    if (_playhead.WaitAFrame() || client->IsDemoSceneLoading()) return;
    _playhead.Advance(Time::UnscaledDelta(), [](MessageId id, ByteView payload) {
        // Looked up anew for each message, since handling one may remove the client before the
        // next.
        if (const auto& live = TcpGameClient::Instatnce) live->DemoDispatch(id, payload);
    });
}

JournalWindowControls& DemoPlaybackClient::Window() {
    // The window is made when first shown and its controls are bound only then, so each handler is
    // attached once.
    if (!_window) {
        _window = UiPrefabLibrary::Create<JournalWindowControls>("DemoPlayback", &Owner());
        BindPlayer(*_window);
        _browser.Bind(*_window);
    }
    return *_window;
}

void DemoPlaybackClient::BindPlayer(JournalWindowControls& window) {
    window.Bind("Pause", [this] { TogglePause(); });
    window.Bind("Back", [this] { SeekTo(_playhead.ClockMs() - kShortJumpMs); });
    window.Bind("Forward", [this] { SeekTo(_playhead.ClockMs() + kShortJumpMs); });
    window.Bind("Speed", [this] { CycleSpeed(); });
    // The folder is looked at when asked, so a file copied in while one plays is next all the same.
    window.Bind("Next", [this] {
        if (!_playhead.HasRecording()) return;
        if (const auto next = DemoFiles::FindNextFile(_playhead.Recording().filePath)) Open(*next);
    });
    window.Bind("Hide", [this] { _showUi = false; });
    window.Bind("Exit", [this] { Stop(); });
    window.Bind("Show", [this] { _showUi = true; });

    _timeline = window.Part<Slider>("Timeline");
    _timeline->OnValueChanged.Subscribe(*this, [this](float value) {
        // The slider runs from 0 to 1: 0.25 of a recording of 120,000 ms is 30,000 ms. Dragging
        // only notes the position; the seek waits for the release, so a drag doesn't start one for
        // each step.
        if (_playhead.HasRecording()) _scrubMs = _playhead.Recording().durationMs * double{value};
    });
    auto& pointer = window.Part<PointerRelay>("Timeline");
    pointer.Down.Subscribe(*this, [this] {
        if (!_playhead.HasRecording()) return;
        _scrubbing = true;
        // Read at the press as well, because a click without a drag may change no value and would
        // leave the position of an earlier scrub.
        _scrubMs = double{_timeline->Value()} * _playhead.Recording().durationMs;
    });
    pointer.Up.Subscribe(*this, [this] {
        // A release counts only after a press that began a scrub.
        if (!_scrubbing) return;
        _scrubbing = false;
        SeekTo(_scrubMs);
    });
}

void DemoPlaybackClient::OnLateFrame() {
    const bool playing = _playhead.HasRecording();
    // Hidden controls during playback don't hide the window, as its "Show" button has to remain.
    // Only with no recording either does the whole window go, and it isn't created just to be
    // hidden.
    if (!_showUi && !playing) {
        if (_window) _window->Owner().SetActive(false);
        return;
    }
    JournalWindowControls& window = Window();
    window.Owner().SetActive(true);
    window.PartObject("BrowserBackdrop").SetActive(!playing);
    window.PartObject("Browser").SetActive(!playing);
    window.PartObject("Player").SetActive(playing && _showUi);
    window.PartObject("Show").SetActive(playing && !_showUi);
    if (playing) {
        RefreshPlayer(window);
    } else {
        _browser.Refresh(window);
    }
}

void DemoPlaybackClient::RefreshPlayer(JournalWindowControls& window) {
    const DemoRecording& recording = _playhead.Recording();
    // During a seek the knob stays at the target instead of following the clock as it catches up.
    const double shown = _playhead.IsFastForwarding() ? _playhead.FastForwardTargetMs() : _playhead.ClockMs();
    // Left alone during a scrub, or it would pull the knob out of the player's hand. The lower
    // bound of 1 keeps an empty recording from dividing by zero.
    if (!_scrubbing)
        _timeline->SetValueSilently(static_cast<float>(Clamp01(shown / std::max(1, recording.durationMs))));

    const double now = Time::UnscaledNow();
    // All that follows is held to this rate, including the folder search behind the "Next" button.
    if (now < _nextUiRefresh) return;
    _nextUiRefresh = now + kTextRefreshSeconds;

    const auto& client = TcpGameClient::Instatnce;
    std::string_view state;
    // The order is the priority: a seek in a paused recording reads as seeking, and the end is
    // shown before a pause.
    if (_playhead.IsFastForwarding()) {
        state = "demo.seeking";
    } else if (client && client->IsDemoSceneLoading()) {
        state = "demo.scene_loading";
    } else if (_playhead.IsEnded()) {
        state = "demo.ended";
    } else if (_playhead.IsPaused()) {
        state = "demo.paused";
    }
    // The title's date follows the finger during a scrub, otherwise the clock. The recording gives
    // it in UTC, and the offset turns it into the viewer's own time.
    const double at = _scrubbing ? _scrubMs : _playhead.ClockMs();
    const DateTime wall = recording.WallUtcAt(at) + Time::LocalOffset();
    LocalizedText::Show(window.Part<Label>("PlayerTitle"),
                        [title = recording.nick + "  ·  " + wall.ToString("dd.MM HH:mm:ss"),
                         state = std::string(state)] { return state.empty() ? title : title + "  ·  " + L::T(state); });

    Show(window, "Pause/Label", _playhead.IsEnded() || _playhead.IsPaused() ? "▶" : "II");
    Show(window, "Speed/Label", Format("x{0:0}", _playhead.Speed()));
    Show(window, "Position", DemoFiles::FormatSpan(_scrubbing ? _scrubMs : shown));
    Show(window, "Duration", DemoFiles::FormatSpan(recording.durationMs));
    Show(window, "Show/Label", L::T("demo.show", DemoFiles::FormatSpan(_playhead.ClockMs())));
    window.PartObject("Next").SetActive(_playhead.IsEnded() && DemoFiles::FindNextFile(recording.filePath));

    std::string status = _status.Make();
    // The server's last note, such as why the session ended, appears only at the end and gives way
    // to a status of the player's own.
    if (status.empty() && _playhead.IsEnded() && !_playhead.LastNote().empty())
        status = L::T("demo.server_said", L::Srv(_playhead.LastNote()));
    Show(window, "PlayerStatus", status);
}

void DemoPlaybackClient::Show(JournalWindowControls& window, std::string_view part, std::string_view text) {
    auto& label = window.Part<Label>(part);
    // Unchanged text isn't written again, which spares the label needless work.
    if (label.Text() != text) label.SetText(text);
}

}  // namespace cinder
