// Voice chat among the members of a group.

#include "shared/protocol/transport/voice.h"

#include <algorithm>
#include <iterator>

#include "tools/standin/features/groups.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Passes each voice frame on to the speaker's group, packed once with his connection id and sent
// as datagrams to everyone but himself and bots.
void Relay(StandIn& server, const Peer& speaker, PayloadView frame) {
    const Payload relayed = MessageCodec::PackVoicePacketDown({speaker.Id(), frame});
    for (Peer* member : GroupMembersOf(server, speaker)) {
        if (member != &speaker && !member->IsBot()) member->SendDatagram(MessageId::VoicePacketDown, relayed);
    }
}

}  // namespace

void InstallVoice(StandIn& server) {
    server.OnAnyPeer(MessageId::VoicePacketUp, [&server](Peer& speaker, PayloadView frame) {
        // Frames from a peer who has no character yet are dropped here, before the group lookup.
        if (speaker.character) Relay(server, speaker, frame);
    });
}

}  // namespace cinder::standin
