/*
 * Puts up a window with two buttons and hands the answer to ErrorReporter. One shared reference to
 * the window tells whether the question is on screen.
 */
#include "client/startup/services/error_report_consent.h"

#include "base/ref.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/startup/services/error_reporter.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

Ref<Object>& Open() {
    static Ref<Object> window;  // Tests false once its object is gone, in any application.
    return window;
}

}  // namespace

bool ErrorReportConsent::IsOpen() {
    return static_cast<bool>(Open());
}

void ErrorReportConsent::ShowIfNeeded() {
    if (ErrorReporter::ConsentAsked() || IsOpen()) return;
    Object& window = UiPrefabLibrary::Create("ErrorReportConsent");
    auto& controls = window.Require<JournalWindowControls>();
    controls.Caption("Title", "diag.consent_title");
    controls.Caption("Body", "diag.consent_body");
    controls.Bind("First", [] { Answer(true); }, "diag.consent_allow");
    controls.Bind("Second", [] { Answer(false); }, "diag.consent_deny");
    window.SetActive(true);
    // Kept so that IsOpen turns true and another call does not put up a second window.
    Open() = window;
}

// Works without an open window too: the answer is stored first, and the window is closed only if
// there is one.
void ErrorReportConsent::Answer(bool allow) {
    ErrorReporter::SetConsent(allow);
    if (Open()) Open()->Destroy();
    Open() = nullptr;
}

}  // namespace cinder
