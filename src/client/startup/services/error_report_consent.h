#pragma once

namespace cinder {

class Object;

/// Asks the player once whether error reports may be sent. The settings can change the answer later.
class ErrorReportConsent {
public:
    /// Does nothing once the player has answered, or while the question is shown.
    static void ShowIfNeeded();
    static void Answer(bool allow);
    static bool IsOpen();

private:
    static Object* Window();
};

}  // namespace cinder
