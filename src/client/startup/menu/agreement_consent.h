#pragma once

#include <string_view>

namespace cinder {

/// Whether the player accepted the licence agreement and the privacy policy on this device.
struct AgreementConsent {
    static constexpr std::string_view PrivacyPolicyAcceptedKey = "AgreementAcknowledgement_2026_10_05";

    static bool IsAcknowledgedOnDevice();
    static void Acknowledge();
};

}  // namespace cinder
