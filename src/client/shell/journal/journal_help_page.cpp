/*
 * Fits the help page to the community links once, on creation: buttons without a link are hidden,
 * and the support text depends on which contacts exist. The button handlers read the links again
 * when pressed.
 */
#include "client/shell/journal/journal_help_page.h"

#include "client/shell/kit/community_links.h"
#include "client/shell/kit/text/legacy_phrases.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/menu/external_link.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void JournalHelpPage::Describe(TypeBuilder<JournalHelpPage>& type) {
    type.Method("OpenVkPage", &JournalHelpPage::OpenVkPage);
    type.Method("OpenTelegramPage", &JournalHelpPage::OpenTelegramPage);
}

void JournalHelpPage::OnCreate() {
    const auto& links = Service<CommunityLinks>();
    Owner().Part("Vk").SetActive(!links.VkURL_1.empty());
    Owner().Part("Telegram").SetActive(!links.telegramURL_1.empty());
    // Without an address the support label keeps the text it already has.
    if (links.supportEmail.empty()) return;
    if (links.VkURL_1.empty() && links.telegramURL_1.empty()) {
        // No buttons below to discuss it by: the mail alone.
        LocalizedText::Bind(Owner().Part<Label>("Support"), "journal.help.mail").SetArgs(links.supportEmail);
        return;
    }

    // Later changes of language are followed by the translator of legacy phrases.
    const std::string russian = LegacyPhrases::SupportText(links.supportEmail);
    // The Russian text is always built first, since it is what `ToEnglish` takes as its source; it
    // is shown as it stands unless the language is English.
    Owner().Part<Label>("Support").SetText(
        LocalizationManager::IsEnglish() ? LegacyPhrases(links.supportEmail).ToEnglish(russian) : russian);
}

void JournalHelpPage::OpenVkPage() {
    ExternalLink::OpenVk(Service<CommunityLinks>().VkURL_1);
}

void JournalHelpPage::OpenTelegramPage() {
    ExternalLink::Open(Service<CommunityLinks>().telegramURL_1);
}

}  // namespace cinder
