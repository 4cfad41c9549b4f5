#include "client/progression/mail/install.h"

#include "client/net/message_routes.h"
#include "client/progression/mail/game_mail_ui.h"
#include "client/progression/mail/mail_information.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/catalog_names.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {

void InstallMail(Application& app) {
    app.RegisterComponents<GameMailUI, MailInformation, MailItemView>();
    // What did not fit of a letter's attachments: "Награда получена. Не хватило места для: Факел, Бинт".
    Service<CatalogNames>().ValueNames("srv.mail_no_room", "0", ", ");
    auto& routes = Service<MessageRoutes>();
    routes.To<MailSendResponseMsg>(
        GameMailUI::Instance, [](GameMailUI& mail, const auto& reply) { mail.Seand_maill_1(reply.code, reply.info); });
    routes.To(GameMailUI::Instance, &GameMailUI::OnIncomingList);
    routes.To<MailOutgoingListResponseMsg>(
        GameMailUI::Instance, [](GameMailUI& mail, const auto& reply) { mail.Accept_outgoing_letters_1(reply.info); });
    routes.To<MailDeleteResponseMsg>(GameMailUI::Instance, [](GameMailUI& mail, const auto& reply) {
        mail.Mail_massage_delete_1(reply.info, reply.id);
    });
    routes.To<MailTakeResponseMsg>(GameMailUI::Instance,
                                   [](GameMailUI& mail, const auto& reply) { mail.Mail_take_1(reply.info, reply.id); });
    routes.To<MailMarkReadResponseMsg>(
        GameMailUI::Instance, [](GameMailUI& mail, const auto& reply) { mail.Mail_markread_1(reply.info, reply.id); });
    routes.To(GameMailUI::Instance, &GameMailUI::OnMailCounts);
    // Before the journal first opens and makes the window, the counts asked for on entering a location still put the
    // unread letters on the journal's button. Without counts from the server, the window counts its lists itself.
    routes.AddFallback<MailCountsResponseMsg>([](const MailCountsResponseMsg& counts) {
        JournalUI* journal = JournalUI::Instance.Get();
        if (journal && counts.inbox >= 0) journal->SetMailNotificationCount(counts.inbox);
    });
}

}  // namespace cinder
