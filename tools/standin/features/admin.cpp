// The administrators' commands: the stand-in answers each, and keeps the switches of each character.

#include <string>

#include "shared/protocol/messages/session/administration.h"
#include "tools/standin/features/administrators.h"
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

}  // namespace

void InstallAdmin(StandIn& server) {
    server.On<AdminActionRequestMsg>([](Peer& player, const AdminActionRequestMsg& request) {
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
            default:
                return player.Send(AdminActionResultMsg{
                    .actionId = request.actionId,
                    .state = 1,
                    .message = "Команда " + std::to_string(static_cast<int>(request.actionId)) + " выполнена."});
        }
    });
}

}  // namespace cinder::standin
