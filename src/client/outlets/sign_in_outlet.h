#pragma once

#include <string_view>

namespace cinder {

/// What the connection and the player registry ask of the sign-in. The defaults are a game without one.
struct SignInOutlet {
    virtual ~SignInOutlet() = default;

    /// Whether there is a sign-in to send the player back to.
    virtual bool IsPresent() const { return false; }
    /// Whether a login was refused with `text` because of the session token.
    virtual bool IsTokenAuthError(std::string_view /*text*/) const { return false; }
    virtual void RedirectToAuthorizationForTokenIssue(std::string_view /*text*/) {}
};

}  // namespace cinder
