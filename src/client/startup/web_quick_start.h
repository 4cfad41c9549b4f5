#pragma once

namespace cinder {

/// Process-wide flags of the start-up road, shared by the start menu, the hand-over, the sign-in and the logout.
struct WebQuickStart {
    /// A build that runs in a web browser. Nothing in this client sets it; tests may.
    static inline bool IsWeb = false;
    /// The next successful sign-in goes into the world with the first usable character.
    static inline bool EnterWorldAfterAuth = false;
    /// The start menu goes back online by itself after a logout.
    static inline bool OpenLoginAfterLogout = false;

    /// True once per process in a browser build, which then enters the world after signing in.
    static bool TryBeginAutoStart() {
        if (!IsWeb || _autoStartDone) return false;
        _autoStartDone = true;
        EnterWorldAfterAuth = true;
        return true;
    }

    /// A new run of the game begins with none of the flags set, whatever the build.
    static void Reset() {
        EnterWorldAfterAuth = false;
        OpenLoginAfterLogout = false;
        _autoStartDone = false;
    }

private:
    static inline bool _autoStartDone = false;
};

}  // namespace cinder
