// The start menu's agreements: the license agreement and the privacy policy, accepted before the first sign-in, and
// again when the server asks for a newer version of either.

#include "base/log.h"
#include "client/net/connection_settings.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/menu/menu.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"

namespace cinder {
namespace {

std::string LegalPage(std::string_view page) {
    return Service<ConnectionSettings>().SiteUrl(page);
}

}  // namespace

// The argument is ignored and both boxes are read anew, so either box can report its change here.
// With the license on and the policy off, the button stays disabled. When the button is bound,
// both boxes must be bound too.
void Menu::CheckToggles(bool) {
    if (_acceptButton) _acceptButton->SetInteractable(_licenseagreement->IsOn() && _privacyPolicy->IsOn());
}

void Menu::CheckToggles_1(bool) {
    if (_acceptButton_1) _acceptButton_1->SetInteractable(_licenseagreement_1->IsOn() && _privacyPolicy_1->IsOn());
}

// Tests the boxes itself instead of relying on the button's state, so a call with either one off
// records nothing and starts nothing.
void Menu::AcceptPrivacyPolicy() {
    if (!_licenseagreement->IsOn() || !_privacyPolicy->IsOn()) return;
    AgreementConsent::Acknowledge();
    StartGame();
    _privacyPolicyPanel->SetActive(false);
}

void Menu::DeclinePrivacyPolicy() {
    Log::Info("Игрок отказался от политики");
    App().RequestQuit();
}

// Clears earlier ticks, so that each request needs a fresh consent. The button is disabled by
// hand, because the silent change is not meant to reach `CheckToggles_1`.
void Menu::PanelAgreementsEn() {
    for (Toggle* toggle : {_licenseagreement_1.Get(), _privacyPolicy_1.Get()}) {
        if (toggle) toggle->SetOnSilently(false);
    }
    if (_acceptButton_1) _acceptButton_1->SetInteractable(false);
    SceneLoader::HideLoading();
    if (_privacyPolicyPanel_1) _privacyPolicyPanel_1->SetActive(true);
}

// Consent is recorded before the sign-in is retried. Without a `LocalEntrance` the panel still
// closes and the consent stays recorded, but nothing is retried.
void Menu::UpdateAgreementsEn() {
    if (!_licenseagreement_1->IsOn() || !_privacyPolicy_1->IsOn()) return;
    StartRoutine([this]() -> Routine {
        AgreementConsent::Acknowledge();
        _privacyPolicyPanel_1->SetActive(false);
        if (LocalEntrance::Instatnce) LocalEntrance::Instatnce->RetryAuthAcceptingAgreements();
        co_return;
    });
}

// Closes the panel without recording consent or retrying the sign-in.
void Menu::UpdateAgreementsEx() {
    if (_privacyPolicyPanel_1) _privacyPolicyPanel_1->SetActive(false);
}

void Menu::license_agreement() {
    ExternalLink::OpenLegal(LegalPage("License_Agreement.html"));
}

void Menu::privacy_Policy() {
    ExternalLink::OpenLegal(LegalPage("Privacy_Policy.html"));
}

}  // namespace cinder
