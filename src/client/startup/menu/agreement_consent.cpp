/*
 * Keeps the player's consent as the number 1 in the device's preferences; any other value counts
 * as not accepted.
 */
#include "client/startup/menu/agreement_consent.h"

#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {

bool AgreementConsent::IsAcknowledgedOnDevice() {
    return Service<Preferences>().GetInt(PrivacyPolicyAcceptedKey) == 1;
}

void AgreementConsent::Acknowledge() {
    Service<Preferences>().SetInt(PrivacyPolicyAcceptedKey, 1);
}

}  // namespace cinder
