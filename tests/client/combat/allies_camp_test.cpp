#include <algorithm>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// Where a line of a nameplate lies in the world.
Rect BoxOf(const Label* label) {
    if (!label || !label->Owner().IsActive() || label->Text().empty()) return {};
    const auto corners = label->GetRect().WorldCorners();
    return Rect::FromMinMax(Vec2(corners[0]), Vec2(corners[2]));
}

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    return b.IsEmpty() ? a : a.Union(b);
}

TEST_F(Play, TheHiredFighterNeverWalksHisNameIntoTheAdministratorsWhereHeArrives) {
    // The longest name that the camp shows over a player.
    ASSERT_TRUE(PlayAs("Смотритель"));
    const auto fighter = []() -> AllyNpcView* {
        if (!AllyNpcClientRegistry::Instance) return nullptr;
        for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) {
            if (view && view->Owner().Part<Label>("Name").Text() == "Наёмник") return view.Get();
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return PlayerInputClient::Instance() && fighter(); }, 30s));
    RunFor(1s);
    const PlayerView& me = *PlayerClientRegistry::Instance->LocalView();
    ASSERT_FALSE(BoxOf(me.nameText.Get()).IsEmpty());

    // One whole round of his walk, to and fro.
    for (int step = 0; step < 90; ++step) {
        RunFor(0.1s);
        const Rect mine = Union(BoxOf(me.nameText.Get()), BoxOf(me.levelNadGolovoi.Get()));
        const Object& plate = fighter()->Owner();
        const Rect his = Union(BoxOf(&plate.Part<Label>("Name")), BoxOf(&plate.Part<Label>("Level")));
        ASSERT_FALSE(mine.Overlaps(his)) << "at " << step * 0.1 << " s";
    }
}

}  // namespace
}  // namespace cinder
