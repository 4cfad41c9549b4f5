// Voice chat. All who are connected count as one group, so starting a second client is enough to try it.

#include "shared/protocol/transport/voice.h"

#include <algorithm>
#include <iterator>

#include "shared/protocol/messages/social/group.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

std::vector<Peer*> GroupMembers(StandIn& server) {
    std::vector<Peer*> members;
    std::ranges::copy_if(server.Players(), std::back_inserter(members),
                         [](const Peer* player) { return !player->IsBot(); });
    if (members.size() == 1) members.clear();
    return members;
}

GroupToggleResponse GroupState(StandIn& server) {
    GroupToggleResponse group;
    for (const Peer* member : GroupMembers(server)) {
        group.equipmentList.emplace_back(
            PlayerEquipmentData{.playerName = member->character->name, .connectionId = member->Id()});
    }
    return group;
}

void Relay(StandIn& server, const Peer& speaker, PayloadView frame) {
    const Payload relayed = MessageCodec::PackVoicePacketDown({speaker.Id(), frame});
    for (Peer* member : GroupMembers(server)) {
        if (member != &speaker) member->SendDatagram(MessageId::VoicePacketDown, relayed);
    }
}

}  // namespace

void InstallVoice(StandIn& server) {
    server.On(MessageId::GroupToggleRequest, [&server](Peer& player) { player.Send(GroupState(server)); });
    server.OnLoggedIn.Subscribe([&server] {
        for (Peer* member : GroupMembers(server)) member->Send(GroupState(server));
    });
    server.OnAnyPeer(MessageId::VoicePacketUp, [&server](Peer& speaker, PayloadView frame) {
        if (speaker.character) Relay(server, speaker, frame);
    });
}

}  // namespace cinder::standin
