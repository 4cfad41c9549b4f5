#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "client/startup/signin/sign_in_replies.h"
#include "engine/scene/routines/routine.h"

namespace cinder::GuestRegistration {

inline constexpr std::string_view kScript = "registration/guest_register.php";

/// Why no guest account came: the transport's error text (perhaps empty) after a failed request, and nothing after
/// a reply that could not be read or carried no token.
using Failure = std::optional<std::string>;

/// Creates a guest account, with a character when asked. Succeeds only with a token.
RoutineOf<Result<SignInReplies::GuestResponse, Failure>> RegisterGuest(bool withCharacter);

}  // namespace cinder::GuestRegistration
