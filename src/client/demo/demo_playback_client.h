#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/color.h"
#include "client/demo/demo_browser.h"
#include "client/demo/demo_playhead.h"
#include "client/net/demo/demo_file_reader.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/background_task.h"

namespace cinder {

class JournalWindowControls;
class Slider;

/// Replays recorded sessions through the client's own message handling: the live connection closes, nothing is sent,
/// and every window and registry shows the recording as it showed the live game. A hidden, persistent service, which
/// also browses the recordings on the device and on the server (`DemoBrowser`). Its texts are fixed Russian ones.
class DemoPlaybackClient final : public Component {
public:
    static inline Ref<DemoPlaybackClient> Instance;

    static void Describe(TypeBuilder<DemoPlaybackClient>& type);

    /// Whether a recording is loaded.
    static bool Active();
    /// Creates the service, once.
    static void Bootstrap();

    /// Whether the player may watch recordings in the game: an administrator, or one granted the right by the server.
    static bool IsInGameViewer();
    static bool IsInGameAdmin();
    /// The server's grant, which outlasts the connection.
    static void SetViewerAccess(bool canView);
    static bool HasViewerAccess() { return _viewerAccess; }

    /// Shows the window with the browser, or with the player when a recording is loaded.
    static void OpenAdminWindow();
    /// The journal's button for granted viewers follows their right.
    static void RefreshJournalButton();
    /// Adds the administrators' tab after the last tab of their panel; `beforeOpen` closes that panel.
    static void EnsureAdminTab(Object* lastTab, Color normalColor, std::function<void()> beforeOpen);

    /// Reads a recording in the background, and plays it once read.
    void Open(const std::filesystem::path& path);
    /// Ends playback: to the start menu, or back into the game if it was opened there.
    void Stop();
    void SeekTo(double targetMs);
    void TogglePause();
    void CycleSpeed();

    bool IsReading() const { return _loadTask != nullptr; }
    const std::filesystem::path& ReadingPath() const { return _loadPath; }
    /// In the player's language now.
    std::string Status() const { return _status.Make(); }
    void SetStatus(NoticeText status) { _status = std::move(status); }
    void SetShown(bool shown) { _showUi = shown; }
    DemoBrowser& Browser() { return _browser; }

private:
    friend class DemoBrowser;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void HotKeys();
    void PollLoad();
    void BeginRecording(DemoRecording recording);
    void StepPlayback();

    JournalWindowControls& Window();
    void BindPlayer(JournalWindowControls& window);
    void RefreshPlayer(JournalWindowControls& window);
    /// Writes a label only when its text changes.
    static void Show(JournalWindowControls& window, std::string_view part, std::string_view text);

    static inline bool _viewerAccess = false;
    static inline Ref<Object> _journalButton;
    static inline Ref<Object> _adminTab;

    DemoPlayhead _playhead;
    std::unique_ptr<BackgroundTask<DemoFileReader::Outcome>> _loadTask;
    std::filesystem::path _loadPath;
    bool _showUi = false;
    NoticeText _status;
    bool _returnToGame = false;
    Ref<JournalWindowControls> _window;
    bool _scrubbing = false;
    double _scrubMs = 0;
    double _nextUiRefresh = 0;
    Ref<Slider> _timeline;
    DemoBrowser _browser{*this};
};

}  // namespace cinder
