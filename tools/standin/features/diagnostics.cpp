#include "tools/standin/stand_in.h"

namespace cinder::standin {

/// Takes error reports as the web API does; a test reads them with `server.web.Received`.
void InstallDiagnostics(StandIn& server) {
    server.web.On("diagnostics/SubmitReport.php",
                  [](const WebRequest&) { return WebReply::Of(Json().Set("ok", true)); });
}

}  // namespace cinder::standin
