/*
 * Fills the demo window's list with recordings from the device or the server, downloads a server
 * recording and hands the finished file to DemoPlaybackClient::Open. Bind connects the controls
 * once, Refresh updates the window each frame it shows the browser, and rows are rebuilt only when
 * _nativeRowsDirty is set. Server work is split between request and reply: RequestServerList is
 * answered through HandleServerList, and StartDownload begins a loop in which HandleChunk asks for
 * the next chunk until the file is complete. Which list shows follows from the player's rights and
 * _showLocalInGame.
 */
#include "client/demo/demo_browser.h"

#include <algorithm>
#include <system_error>

#include "base/format.h"
#include "base/math.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/demo/demo_playback_client.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kList = 0;
constexpr uint8_t kStartRecording = 1;
constexpr uint8_t kStopRecording = 2;
// Used when the minutes field holds no number or one below 1.
constexpr int32_t kDefaultMinutes = 10;

bool IsMobile() {
    return Service<Platform>().isMobile;
}

// Null during playback as well as without a connection, because a client that plays a recording
// has no live server to ask.
TcpGameClient* LiveClient() {
    TcpGameClient* client = TcpGameClient::Connected();
    return client && !client->IsDemoPlayback() ? client : nullptr;
}

}  // namespace

void DemoBrowser::CheckDownloadTimeout() {
    // Silence counts from the start or the last accepted chunk: with neither since second 100, the
    // download ends in the first frame past second 120. Ignored chunks don't move LastHeardAt, so
    // strays can't keep a stalled download going. Unscaled time keeps the limit the same when the
    // game's time is slowed or stopped.
    if (_download.IsRunning() && Time::UnscaledNow() - _download.LastHeardAt() > DownloadTimeoutSeconds)
        CancelDownload(NoticeText::Of("demo.server_silent"));
}

void DemoBrowser::Reopen(bool backToServer) {
    if (backToServer) _showLocalInGame = false;
    RefreshFiles();
    if (DemoPlaybackClient::IsInGameViewer()) RequestServerList(kList, "", 0);
}

void DemoBrowser::RefreshFiles() {
    _nativeRowsDirty = true;
    auto files = DemoFiles::List(DemoFiles::DemosFolder());
    if (!files) {
        // The old rows go too, so the window doesn't offer files from a folder it can no longer
        // read.
        _files.clear();
        _client.SetStatus(NoticeText::Of("demo.folder_unavailable", files.error()));
        return;
    }
    _files = std::move(*files);
}

void DemoBrowser::RequestServerList(uint8_t action, std::string nick, int32_t minutes) {
    TcpGameClient* client = LiveClient();
    if (!client) return;
    _serverListPending = true;  // Until a reply, whatever the action.
    _nativeRowsDirty = true;
    client->SendAdminDemoRequest(action, std::move(nick), minutes);
}

void DemoBrowser::HandleServerList(const AdminDemoListResponseMsg& list) {
    _serverList = list;
    _serverListPending = false;
    _nativeRowsDirty = true;
    // An empty message leaves the earlier status standing, such as the reason a download failed.
    if (!list.message.empty()) _client.SetStatus(NoticeText(list.message));
}

void DemoBrowser::StartDownload(const AdminDemoFileEntry& entry) {
    if (_download.IsRunning()) return;
    // No value means that the server's path has no place under the demos folder; nothing is then
    // fetched or written.
    const auto local = DemoFiles::LocalPathForServerFile(DemoFiles::DemosFolder(), entry.path);
    if (!local) return;
    std::error_code error;
    // A finished recording whose local copy has exactly the listed size is opened without a
    // download. One still being recorded is fetched anew, since it keeps growing. The final test
    // of the error code comes after file_size, so that a failure to read the size also leads to a
    // download.
    if (!entry.recording && fs::is_regular_file(*local, error) &&
        static_cast<int64_t>(fs::file_size(*local, error)) == entry.size && !error) {
        _client.Open(*local);
        return;
    }
    if (const auto started = _download.Start(entry.path, *local, entry.size, Time::UnscaledNow()); !started) {
        _client.SetStatus(started.error());
        return;
    }
    _client.SetStatus({});
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendAdminDemoChunkRequest(entry.path, 0);
}

void DemoBrowser::HandleChunk(const AdminDemoChunkMsg& chunk) {
    // Accept has already written the chunk and moved the offset. More carries the offset to ask
    // for next, Done the file to play, Failed the text to show. Ignored matches no branch on
    // purpose: answering a stray or repeated chunk with a request would start a second chain of
    // chunks beside the first.
    const auto outcome = _download.Accept(chunk, Time::UnscaledNow());
    if (const auto* more = std::get_if<DemoDownload::More>(&outcome)) {
        if (TcpGameClient::Instatnce)
            TcpGameClient::Instatnce->SendAdminDemoChunkRequest(_download.ServerPath(), more->offset);
    } else if (const auto* done = std::get_if<DemoDownload::Done>(&outcome)) {
        _nativeRowsDirty = true;
        _client.Open(done->path);
    } else if (const auto* failed = std::get_if<DemoDownload::Failed>(&outcome)) {
        _client.SetStatus(failed->reason);
    }
}

void DemoBrowser::CancelDownload(NoticeText reason) {
    _download.Cancel();
    _client.SetStatus(std::move(reason));
}

// Outside the game this is false whatever _showLocalInGame says, so the main menu shows the
// device's files.
bool DemoBrowser::IsServerMode() const {
    return DemoPlaybackClient::IsInGameViewer() && !_showLocalInGame;
}

bool DemoBrowser::IsAdminMode() const {
    return IsServerMode() && DemoPlaybackClient::IsInGameAdmin();
}

// DemoPlaybackClient::Window calls this once, right after it creates the window; a second call on
// the same window would subscribe the input fields twice.
void DemoBrowser::Bind(JournalWindowControls& window) {
    window.Bind("Close", [this] { _client.SetShown(false); });
    window.Bind("Reports", [this] {
        if (!IsAdminMode()) return;
        _client.SetShown(false);
        Service<SocialOutlet>().OpenModeratorPanel();
    });
    window.Bind("Refresh", [this] {
        if (IsServerMode()) {
            RequestServerList(kList, "", 0);
        } else {
            RefreshFiles();
        }
    });
    window.Bind("Local", [this] {
        _showLocalInGame = true;
        RefreshFiles();
    });
    window.Bind("Server", [this] {
        _showLocalInGame = false;
        _nativeRowsDirty = true;
        RequestServerList(kList, "", 0);
    });
    window.Bind("Folder", [] {
        if (IsMobile()) return;
        const fs::path folder = DemoFiles::DemosFolder();
        [[maybe_unused]] const auto made = CreateFolders(folder);
        // Escaped, so that a space or a "#" in the path neither spoils the address nor cuts it short.
        Service<Desktop>().OpenPath(folder);
    });
    window.Bind("Record", [this] { Record(); });
    window.Bind("CancelDownload", [this] { CancelDownload(NoticeText::Of("demo.download_cancelled")); });

    window.Part<InputField>("Filter").OnValueChanged.Subscribe(window, [this](const std::string& text) {
        _serverFilter = text;
        _nativeRowsDirty = true;
    });
    auto& nick = window.Part<InputField>("RecordNick");
    // The draft lives in the browser, not in the field, so a newly created window shows what was
    // typed before.
    nick.SetTextSilently(_recordNick);
    nick.OnValueChanged.Subscribe(window, [this](const std::string& text) { _recordNick = text; });
    auto& minutes = window.Part<InputField>("RecordMinutes");
    minutes.SetTextSilently(_recordMinutes);
    minutes.OnValueChanged.Subscribe(window, [this](const std::string& text) { _recordMinutes = text; });
}

void DemoBrowser::Record() {
    if (!IsAdminMode()) return;
    // Text that is no number becomes 0 and then takes the default: "abc", "0" and "-5" all ask for
    // 10 minutes, while "25" stays 25.
    const int32_t minutes = ParseInt(_recordMinutes).value_or(0);
    if (IsBlank(_recordNick)) {
        _client.SetStatus(L::T("admin.enter_nick"));
        return;
    }
    RequestServerList(kStartRecording, Trim(_recordNick), minutes < 1 ? kDefaultMinutes : minutes);
}

void DemoBrowser::Refresh(JournalWindowControls& window) {
    const bool serverMode = IsServerMode();
    const bool adminMode = IsAdminMode();
    // Rights can change outside this class, through the character's administrator level or the
    // viewer access, and nothing announces it here. Comparing with the last frame's modes catches
    // that and rebuilds rows whose buttons no longer fit.
    if (serverMode != _nativeServerMode || adminMode != _nativeAdmin) {
        _nativeServerMode = serverMode;
        _nativeAdmin = adminMode;
        _nativeRowsDirty = true;
    }
    auto& browser = window.PartObject("Browser").Require<JournalWindowControls>();
    const std::string title = L::T(serverMode ? "demo.title_server" : "demo.title_local");
    // Refresh runs each frame, so labels are written only when their text differs.
    if (auto& label = browser.Part<Label>("Title"); label.Text() != title) label.SetText(title);

    window.PartObject("Filter").SetActive(serverMode);
    window.PartObject("RecordRow").SetActive(adminMode);
    // Without the reports' own panel the button would lead nowhere.
    window.PartObject("Reports").SetActive(adminMode && Service<SocialOutlet>().HasModeratorPanel());
    window.PartObject("Folder").SetActive(!serverMode && !IsMobile());
    window.PartObject("Local").SetActive(serverMode);
    window.PartObject("Server").SetActive(!serverMode && DemoPlaybackClient::IsInGameViewer());
    const std::string refresh = serverMode && _serverListPending ? "…" : L::T("demo.refresh");
    if (auto& label = window.Part<Label>("Refresh/Label"); label.Text() != refresh) label.SetText(refresh);

    if (_nativeRowsDirty) RebuildRows(window);

    // Buttons are off while a click would be ignored: Open returns during a read, and
    // StartDownload returns during a download. The device's own rows stay usable while a download
    // runs.
    const bool watchable = !(serverMode && _download.IsRunning()) && !_client.IsReading();
    for (const Ref<Button>& button : _watchButtons)
        if (button) button->SetInteractable(watchable);

    window.PartObject("Download").SetActive(_download.IsRunning());
    if (_download.IsRunning()) {
        window.Part<Label>("DownloadLabel")
            .SetText(L::T("demo.downloading", DemoFiles::FormatSize(_download.Received()),
                          DemoFiles::FormatSize(_download.Total())));
        // A total of 0 would divide by zero, so the bar stays empty. Otherwise 512 of 2048 bytes
        // fill 0.25 of it, and the clamp holds it at full should more arrive than announced.
        const double total = static_cast<double>(_download.Total());
        window.Part<Image>("DownloadFill")
            .SetFillAmount(total < 1 ? 0 : static_cast<float>(Clamp01(_download.Received() / total)));
    }

    const std::string status =
        _client.IsReading() ? L::T("demo.opening", _client.ReadingPath().filename().string()) : _client.Status();
    if (auto& label = window.Part<Label>("Status"); label.Text() != status) label.SetText(status);
}

void DemoBrowser::RebuildRows(JournalWindowControls& window) {
    _nativeRowsDirty = false;
    // The old buttons belong to rows about to be cleared; the Add functions below collect the new
    // ones for Refresh to switch on and off.
    _watchButtons.clear();
    Object& content = window.PartObject("List/Viewport/Content");
    JournalWindowControls::ClearRows(content);
    std::string empty;
    // Refresh stored the mode just before, so rows, title and visible controls agree within the
    // frame.
    if (_nativeServerMode) {
        AddServerRows(window, content, empty);
    } else {
        AddLocalRows(window, content, empty);
    }
    auto& emptyLabel = window.Part<Label>("Empty");
    emptyLabel.SetText(empty);
    bool anyRow = false;
    // RowTemplate, from which rows are made, is itself a child of the list, so the number of
    // children alone can't tell whether the list is empty.
    for (int index = 0; index < content.ChildCount(); ++index) anyRow |= content.Child(index).Name() != "RowTemplate";
    emptyLabel.Owner().SetActive(!anyRow);
}

void DemoBrowser::AddServerRows(JournalWindowControls& window, Object& content, std::string& empty) {
    // No list has arrived yet: the text tells a request under way from one not made.
    if (!_serverList) {
        empty = L::T(_serverListPending ? "demo.loading_list" : "demo.press_refresh");
        return;
    }
    const std::string filter = Trim(_serverFilter);
    if (_nativeAdmin) AddRecordingRows(window, content);
    AddRecordedRows(window, content, filter);
    // The text is chosen even when rows were added, as RebuildRows shows it only when there are
    // none. An unmatched filter gets its own text, so the player doesn't take it for an empty
    // server.
    if (filter.empty()) {
        empty = L::T(_nativeAdmin ? "demo.none_yet_admin" : "demo.none_yet");
    } else {
        empty = L::T("demo.none_for_nick");
    }
}

void DemoBrowser::AddRecordingRows(JournalWindowControls& window, Object& content) {
    for (const AdminDemoTargetEntry& target : _serverList->targets) {
        auto& row = AddRow(window, content, "● " + target.nick, L::Srv(target.info), L::T("demo.stop"), true);
        // The nick is copied, since the next reply replaces _serverList while this row may still
        // stand. Rights are asked again at the click, as they may have been lost since the row was
        // built.
        row.Bind("Action", [this, nick = target.nick] {
            if (DemoPlaybackClient::IsInGameAdmin()) RequestServerList(kStopRecording, nick, 0);
        });
    }
}

void DemoBrowser::AddRecordedRows(JournalWindowControls& window, Object& content, std::string_view filter) {
    for (const AdminDemoFileEntry& file : _serverList->files) {
        if (!filter.empty() && !ContainsIgnoreCase(file.nick, filter)) continue;
        const std::string title = file.recording ? L::T("demo.recording_now", file.nick) : file.nick;
        // A recording begun at "05.01.2026 12:30:45" and last written at "05.01.2026 12:41:10"
        // gives "05.01 12:30" and "12:41:10" for the span.
        const std::string subtitle = L::T("demo.server_span", DemoFiles::ShortDate(file.startedMsk),
                                          DemoFiles::Tail(file.modifiedMsk), DemoFiles::FormatSize(file.size));
        auto& row = AddRow(window, content, title, subtitle, L::T("demo.watch"), false);
        // The whole entry is copied for the same reason as the nick above: the list it came from
        // can be replaced before the click.
        row.Bind("Action", [this, file] { StartDownload(file); });
        _watchButtons.push_back(row.Part<Button>("Action"));
    }
}

void DemoBrowser::AddLocalRows(JournalWindowControls& window, Object& content, std::string& empty) {
    for (const LocalDemo& file : _files) {
        const DateTime local = file.modifiedUtc + Time::LocalOffset();
        auto& row = AddRow(window, content, file.path.stem().string(), "", L::T("demo.watch"), false);
        // The text is passed as a function because FormatSize uses translated units; AddRow was
        // therefore given an empty subtitle.
        LocalizedText::Show(row.Part<Label>("Subtitle"), [local, size = file.size] {
            return Format("{0:dd.MM HH:mm} · {1}", local, DemoFiles::FormatSize(size));
        });
        row.Bind("Action", [this, path = file.path] { _client.Open(path); });
        _watchButtons.push_back(row.Part<Button>("Action"));
    }
    empty = L::T(IsMobile() ? "demo.none_downloaded" : "demo.no_files");
}

JournalWindowControls& DemoBrowser::AddRow(JournalWindowControls& window, Object& content, std::string_view title,
                                           std::string_view subtitle, std::string_view action, bool isDanger) {
    JournalWindowControls& row = window.AddRow(content);
    row.Part<Label>("Title").SetText(title);
    row.Part<Label>("Subtitle").SetText(subtitle);
    row.Part<Label>("Action/Label").SetText(action);
    // The label's colour is derived from the same background as the button, so both must change
    // together.
    const Color background = isDanger ? JournalPalette::Danger() : JournalPalette::Accent();
    JournalPalette::Apply(row.Part<Image>("Action"), background);
    JournalPalette::LabelOn(row.Part<Label>("Action/Label"), background);
    return row;
}

}  // namespace cinder
