#pragma once

// What the sign-ins in the system browser share.

#include <chrono>
#include <string>
#include <string_view>

#include "engine/scene/time.h"

namespace cinder::external_sign_in {

using namespace std::chrono_literals;

inline constexpr Seconds kRequestTimeout = 10s;
inline constexpr Seconds kPollPeriod = 2s;
inline constexpr double kPollLimitSeconds = 180;
inline constexpr int kVerifierBytes = 64;
inline constexpr int kStateBytes = 32;

/// The versions of the agreements that the player accepted, as the server last named them.
std::string LicenseVersion();
std::string PrivacyVersion();

}  // namespace cinder::external_sign_in
