/*
 * Gives the item tests a fixture with a connected client and an open canvas, whose inventory
 * window can be filled directly, without a server message. SetUp must finish first, since the
 * helpers dereference the window it finds. Fill puts slots into the window, Slot and its short
 * forms read them back, and Moves shows what the window sent to the server as a result.
 */
#pragma once

#include <string>
#include <vector>

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/players_outlet.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The inventory window on the game's interface, connected to the stand-in, with a local player.
class Inventory : public Play {
protected:
    // Gives the window a local player without entering a world: the object is created along with
    // this service.
    struct LocalPlayerHere final : PlayersOutlet {
        Object* LocalPlayer() const override { return player; }
        Object* player = &Object::Create("LocalPlayer");
    };

    void SetUp() override {
        RunFrames(2);
        ASSERT_TRUE(ConnectToGameServer());
        ProvideService<PlayersOutlet, LocalPlayerHere>();
        player.Open("CanvasOnline");
        window = InventoryUI::Instance.Get();
        ASSERT_TRUE(window);
    }

    static InventorySlotDto Record(int32_t slotId, std::string item, int32_t amount) {
        return {.slotId = slotId, .itemName = std::move(item), .amount = amount};
    }
    void Fill(std::vector<InventorySlotDto> inventory, std::vector<InventorySlotDto> equipment = {}) {
        // The message carries only these two lists; its other fields keep their defaults.
        window->OnFullStateMessage({.inventory = std::move(inventory), .equipment = std::move(equipment)});
    }
    void Open() {
        window->buttonInventoryToogle();
        RunFrames();
    }
    // The id must exist in that list, and the reference points at the window's own slot, so later
    // changes show through it.
    SlotCanvas& Slot(SlotType type, int id) { return *window->GetSlotListByType(type)->at(id); }
    SlotCanvas& Carried(int id) { return Slot(SlotType::Inventory, id); }
    SlotCanvas& Worn(int id) { return Slot(SlotType::Equipment, id); }
    std::string Amount(const SlotCanvas& slot) { return slot.itemAmountText->Text(); }
    /// The moves that the server received, as "0:1 > 2:8 stack" (kind of slot and number).
    std::vector<std::string> Moves() {
        // Two frames let requests just sent reach the server. The list goes back to the last
        // ForgetReceived, so a test clears it before checking a second step alone.
        RunFrames(2);
        std::vector<std::string> moves;
        for (const auto& move : server.Received<InventoryMoveItemRequest>()) {
            moves.push_back(fmt::format("{}:{} > {}:{}{}", static_cast<int>(move.fromType), move.fromSlotId,
                                        static_cast<int>(move.toType), move.toSlotId, move.isStack ? " stack" : ""));
        }
        return moves;
    }

    InventoryUI* window = nullptr;
};

}  // namespace cinder
