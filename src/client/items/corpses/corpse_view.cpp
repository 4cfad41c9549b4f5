/*
 * Puts a received corpse state on its scene object and holds the object at that position on late
 * frames. The first state opens a half-second window in which the view looks up a death facing for
 * its anchor, at once and then on late frames. Interaction goes to the player's input when there
 * is one, else straight to the loot panel.
 */
#include "client/items/corpses/corpse_view.h"

#include "base/text.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/corpses/npc_death_facing_cache.h"
#include "client/player/input/player_input_client.h"
#include "client/world/depth/actor_facing_2d.h"
#include "client/world/world_layers.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

/// How long a new corpse looks for the facing of the creature that died there.
constexpr float kFacingWindow = 0.5f;

}  // namespace

void CorpseView::Describe(TypeBuilder<CorpseView>& type) {
    type.Field("Canvas", &CorpseView::canvas);
    type.Field("spriteRenderer", &CorpseView::spriteRenderer);
    type.Field("interactionTrigger", &CorpseView::interactionTrigger);
}

bool CorpseView::HasLoot(const std::optional<std::vector<CorpseLootSlot>>& slots) {
    if (!slots) return false;
    for (const CorpseLootSlot& slot : *slots) {
        if (!IsBlank(slot.item) && slot.amount > 0) return true;
    }
    return false;
}

void CorpseView::OnStart() {
    if (Canvas* own = canvas.Get()) WorldSorting::ShowOverPlayers(*own);
}

void CorpseView::Apply(const CorpseState& state) {
    State = state;
    _anchorPos = Vec3(state.pos.x, state.pos.y, 0);
    _hasAnchor = true;
    Owner().SetPosition(_anchorPos);
    // Later states do not extend the window: with a first state at time 10, the search ends on the
    // first failed try after 10.5.
    if (!_facingStarted) {
        _facingStarted = true;
        _facingUntil = static_cast<float>(Time::Now()) + kFacingWindow;
    }
    TryResolveFacing();
    // Entries count here, not items: one slot with amount 0 keeps the trigger on, though HasLoot
    // is false for it.
    if (Object* trigger = interactionTrigger.Get()) trigger->SetActive(state.loot && !state.loot->empty());
    OnStateChanged.Raise(*this);
}

void CorpseView::OnLateFrame() {
    // Nothing may push a corpse away from where the server keeps it.
    if (_hasAnchor && Owner().Position() != _anchorPos) Owner().SetPosition(_anchorPos);
    if (!_facingDone) TryResolveFacing();
}

void CorpseView::TryResolveFacing() {
    if (_facingDone || !_facingStarted) return;
    if (const int32_t face = NpcDeathFacingCache::Consume(Vec2(_anchorPos)); face != 0) {
        ActorFacing2D::SetWorldDirection(&Owner(), face, 1);
        _facingDone = true;
        return;
    }
    // Checked after the lookup, so even a late try can still find a facing.
    if (static_cast<float>(Time::Now()) > _facingUntil) _facingDone = true;
}

void CorpseView::Interact() {
    if (PlayerInputClient* input = PlayerInputClient::Instance()) return input->HandleCorpseInteraction(*this);
    if (LootPanelUI* panel = LootPanelUI::Instance.Get()) panel->Open(Id);
}

}  // namespace cinder
