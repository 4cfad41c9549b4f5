#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "client/demo/demo_download.h"
#include "client/demo/demo_files.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

class Button;
class DemoPlaybackClient;
class JournalWindowControls;
class Object;

/// The browser of the demo window: the recordings on the device, and for a viewer in the game those on the server,
/// which it downloads before they play. Administrators also start and stop the server's recording of a player.
class DemoBrowser {
public:
    static constexpr double DownloadTimeoutSeconds = 20;

    explicit DemoBrowser(DemoPlaybackClient& client) : _client(client) {}

    /// Each frame: gives up on a download that the server no longer feeds.
    void CheckDownloadTimeout();

    /// Rereads the device's recordings, and for a viewer in the game asks for the server's. `backToServer` leaves the
    /// device's list that a viewer in the game had chosen.
    void Reopen(bool backToServer);
    void RefreshFiles();
    void RequestServerList(uint8_t action, std::string nick, int32_t minutes);
    void HandleServerList(const AdminDemoListResponseMsg& list);
    void StartDownload(const AdminDemoFileEntry& entry);
    void HandleChunk(const AdminDemoChunkMsg& chunk);
    void CancelDownload(NoticeText reason);

    void Bind(JournalWindowControls& window);
    void Refresh(JournalWindowControls& window);
    /// After a change of language: the rows say again what they hold.
    void Reword() { _nativeRowsDirty = true; }

    const DemoDownload& Download() const { return _download; }

private:
    bool IsServerMode() const;
    bool IsAdminMode() const;
    void Record();
    void RebuildRows(JournalWindowControls& window);
    void AddServerRows(JournalWindowControls& window, Object& content, std::string& empty);
    /// The players whose play the server is recording now, each with a button that stops it.
    void AddRecordingRows(JournalWindowControls& window, Object& content);
    /// The server's recordings of players whose nick holds `filter`, each with a button that downloads and plays it.
    void AddRecordedRows(JournalWindowControls& window, Object& content, std::string_view filter);
    void AddLocalRows(JournalWindowControls& window, Object& content, std::string& empty);
    JournalWindowControls& AddRow(JournalWindowControls& window, Object& content, std::string_view title,
                                  std::string_view subtitle, std::string_view action, bool isDanger);

    DemoPlaybackClient& _client;
    std::vector<LocalDemo> _files;
    std::optional<AdminDemoListResponseMsg> _serverList;
    bool _serverListPending = false;
    std::string _serverFilter;
    std::string _recordNick;
    std::string _recordMinutes = "10";
    bool _showLocalInGame = false;
    DemoDownload _download;
    bool _nativeRowsDirty = true;
    bool _nativeServerMode = false;
    bool _nativeAdmin = false;
    std::vector<Ref<Button>> _watchButtons;
};

}  // namespace cinder
