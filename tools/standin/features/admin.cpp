// The administrators' commands: the stand-in answers each, and keeps the switches of each character.

#include <array>
#include <string>

#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/session/administration.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

struct AdminSwitches {
    bool invisible = false;
    bool godmode = false;
    bool prefix = false;
    bool infiniteAmmo = false;
};

/// Flips a switch and says so.
AdminActionResultMsg Flip(AdminActionId action, bool& on, std::string_view name) {
    on = !on;
    return {.actionId = action,
            .state = static_cast<uint8_t>(on ? 1 : 0),
            .message = std::string(name) + (on ? ": включено" : ": выключено")};
}

/// Which of the twelve seasonal events run, for the whole world.
struct SeasonalEvents {
    std::array<bool, 13> on{};
};

const SeasonalEventDefinition* EventOf(int32_t month) {
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        if (event.Month == month) return &event;
    }
    return nullptr;
}

/// The events tab's commands, which name the month in `intArg`; December's own toggle and query answer here too.
void AnswerSeasonalEvent(StandIn& server, Peer& player, const AdminActionRequestMsg& request) {
    constexpr int32_t kDecember = 12;
    const bool december = request.actionId == AdminActionId::ToggleChristmasEvent ||
                          request.actionId == AdminActionId::GetChristmasEventState;
    const int32_t month = december ? kDecember : request.intArg;
    const SeasonalEventDefinition* event = EventOf(month);
    if (!event) {
        return player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = "Нет такого события."});
    }
    bool& on = server.State<SeasonalEvents>().on.at(month);
    switch (request.actionId) {
        case AdminActionId::ToggleChristmasEvent: on = !on; break;
        case AdminActionId::SwitchSeasonalEvent: on = request.level == 1; break;
        case AdminActionId::TeleportSeasonalEventSafe:
        case AdminActionId::TeleportSeasonalEventWild: {
            const int32_t scene =
                request.actionId == AdminActionId::TeleportSeasonalEventSafe ? event->SafeSceneId : event->WildSceneId;
            player.Send(AdminActionResultMsg{
                .actionId = request.actionId, .state = 1, .message = event->DisplayName + ": переход."});
            return server.MoveTo(player, scene, EntryOf(server, scene));
        }
        default: break;
    }
    const bool seasonal = !december;
    player.Send(AdminActionResultMsg{.actionId = request.actionId,
                                     .state = static_cast<uint8_t>(on ? 1 : 0),
                                     .message = seasonal ? "event:" + std::to_string(month)
                                                         : event->DisplayName + (on ? ": включено" : ": выключено")});
}

}  // namespace

void InstallAdmin(StandIn& server) {
    server.On<AdminActionRequestMsg>([&server](Peer& player, const AdminActionRequestMsg& request) {
        if (!IsAdministrator(*player.character)) {
            return player.Send(AdminActionResultMsg{.actionId = request.actionId, .message = "Нет прав."});
        }
        AdminSwitches& switches = player.character->State<AdminSwitches>();
        switch (request.actionId) {
            case AdminActionId::ToggleInvisible:
                return player.Send(Flip(request.actionId, switches.invisible, "Невидимость"));
            case AdminActionId::ToggleGodmode:
                return player.Send(Flip(request.actionId, switches.godmode, "Бессмертие"));
            case AdminActionId::TogglePrefix: return player.Send(Flip(request.actionId, switches.prefix, "Префикс"));
            case AdminActionId::ToggleInfiniteAmmo:
                return player.Send(Flip(request.actionId, switches.infiniteAmmo, "Бесконечные патроны"));
            case AdminActionId::ToggleChristmasEvent:
            case AdminActionId::GetChristmasEventState:
            case AdminActionId::GetSeasonalEventState:
            case AdminActionId::SwitchSeasonalEvent:
            case AdminActionId::TeleportSeasonalEventSafe:
            case AdminActionId::TeleportSeasonalEventWild: return AnswerSeasonalEvent(server, player, request);
            default:
                return player.Send(AdminActionResultMsg{
                    .actionId = request.actionId,
                    .state = 1,
                    .message = "Команда " + std::to_string(static_cast<int>(request.actionId)) + " выполнена."});
        }
    });
}

}  // namespace cinder::standin
