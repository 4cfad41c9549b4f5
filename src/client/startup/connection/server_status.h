#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/outlets/notice_text.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

struct ConnectionSettings;

/// The route server's answer about the world. What it leaves out keeps these defaults.
struct ServerStatusResponse {
    bool ok = false;  ///< Not consulted.
    bool allowConnect = true;
    std::string status = "unknown";  ///< Not acted on.
    std::string message;
    std::string gameHost;
    int32_t gamePort = 0;
    /// Why the client has no answer, when it has none: no field of the server's.
    NoticeText failure;

    static void Fields(auto& field, auto& self) {
        field("ok", self.ok);
        field("allowConnect", self.allowConnect);
        field("status", self.status);
        field("message", self.message);
        field("gameHost", self.gameHost);
        field("gamePort", self.gamePort);
    }
};

/// Asks the route server whether the world is open, and which game server to use, before the first connection.
/// `settings` is the connection's, or none before it exists.
namespace ServerStatus {

inline constexpr int kAttempts = 3;

std::string BuildServerStatusUrl(ConnectionSettings* settings);
/// "?version=57", or empty.
std::string BuildClientVersionQuery(const ConnectionSettings* settings);
std::string AppendViaIp(std::string_view url);
/// ":8082", or empty for the scheme's own port.
std::string PortPart(bool https, int32_t port);
/// The "message" of an error body, or empty.
std::string TryExtractStatusServerMessage(std::string_view rawJson);

bool IsClientTooNewMessage(std::string_view text);
bool IsUnsupportedClientVersionMessage(std::string_view text);

/// Up to three tries 0.35 s apart. Always ends with a reply: after the last failure one that refuses with the error.
RoutineOf<ServerStatusResponse> CheckServerStatusBeforeConnect();

}  // namespace ServerStatus
}  // namespace cinder
