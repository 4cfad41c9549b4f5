/*
 * Produces the codecs for the mail, e-mail confirmation and appearance messages. Explicit
 * instantiation keeps that work in this one translation unit, and codec_definition.h must precede
 * it so that the member definitions are visible. Mail, MailItem and MailResponse have no entry:
 * they describe JSON carried inside a message's text and are not wire messages themselves.
 */
#include "shared/protocol/messages/social/mail.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<MailSendRequestMsg>;
template struct Codec<MailIncomingListRequestMsg>;
template struct Codec<MailOutgoingListRequestMsg>;
template struct Codec<MailDeleteRequestMsg>;
template struct Codec<MailTakeRequestMsg>;
template struct Codec<SendConfirmationEmailRequestMsg>;
template struct Codec<VerifyCodeRequestMsg>;
template struct Codec<MailSendResponseMsg>;
template struct Codec<MailIncomingListResponseMsg>;
template struct Codec<MailOutgoingListResponseMsg>;
template struct Codec<MailDeleteResponseMsg>;
template struct Codec<MailTakeResponseMsg>;
template struct Codec<SendConfirmationEmailResponseMsg>;
template struct Codec<VerifyCodeResponseMsg>;
template struct Codec<MailMarkReadRequestMsg>;
template struct Codec<MailMarkReadResponseMsg>;
template struct Codec<MailCountsRequestMsg>;
template struct Codec<MailCountsResponseMsg>;
template struct Codec<PlayerAppearanceStateRequestMsg>;
template struct Codec<PlayerAppearanceStateResponseMsg>;
template struct Codec<PlayerAppearanceSelectRequestMsg>;
template struct Codec<PlayerAppearanceSelectResponseMsg>;

}  // namespace cinder
