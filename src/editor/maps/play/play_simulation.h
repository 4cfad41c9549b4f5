#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/math.h"
#include "editor/maps/play/map_visit_hero.h"

namespace cinder {

class MapEditorController;
class MapTestWalk;

/// The on-device simulation of local play: the creatures and spawners of the map, the hero's hit points and hunger,
/// weapons, magazines and bullets, the loot on the ground and what the hero does with its things. It owns that state;
/// the walk, the play HUD and the play inventory read it here and act on the hero copy only through these operations,
/// so that what they show and what the world does stay one. Nothing of it is sent anywhere.
///
/// The walk makes one when local play starts (`PlaySimulationOutlet`) and drops it when local play ends.
class PlaySimulation {
public:
    using ItemRef = MapVisitHero::ItemRef;

    static constexpr float LocalHpMax = 100;
    static constexpr float LocalSatietyMax = 100;

    virtual ~PlaySimulation() = default;

    /// A thing's caption: its name, then " +upgrade" above 0 and " ×quantity" from 2.
    static std::string ItemLabel(const MapVisitHero::Item& item);
    /// Cartridges that the gun's magazine holds: 30 when its definition names none.
    static int MagSize(const MapVisitHero::Item& weapon);

    // The run.
    /// Every build of the test HUD while local play runs: no cooldown, no reload, the map's walls read anew.
    virtual void Resume() = 0;
    /// Whether any creature exists, dead ones waiting to come back included.
    virtual bool HasMobs() const = 0;
    /// Brings the map's creatures and spawners to life, replacing any that run.
    virtual void StartMobs() = 0;
    /// Removes the ground items, the hero's bullets and every creature, and shows the editor's objects again.
    virtual void Stop() = 0;
    /// One frame of play: `moveDir` is where the hero walks; `aimStick` the play HUD's aim stick while it is active.
    virtual void UpdateLocalPlay(Vec2 moveDir, std::optional<Vec2> aimStick) = 0;

    // The hero.
    virtual float Hp() const = 0;
    virtual float Satiety() const = 0;
    /// Experience earned in this play.
    virtual int LocalExp() const = 0;
    /// The on-screen fire control is held.
    virtual void SetFireHeld(bool held) = 0;
    virtual bool FireHeld() const = 0;
    /// The simple HUD's status line: hit points, satiety, experience and what is in hand.
    virtual std::string StatusLine() const = 0;

    // Weapons.
    /// What is held in the weapon slot; null for bare hands.
    virtual ItemRef Weapon() const = 0;
    /// Cartridges in the bag that fit the gun.
    virtual int AmmoInBag(const MapVisitHero::Item& weapon) const = 0;
    /// Seconds of reload still to run; 0 or less when not reloading.
    virtual float ReloadLeft() const = 0;
    /// The ammunition caption of the play HUD: "…" while reloading, else magazine and size; empty without a gun.
    virtual std::string AmmoText() const = 0;
    /// The ammunition bar, 0 to 1: the reload's progress while reloading, else the magazine's fill; 0 without a gun.
    virtual float AmmoFill() const = 0;
    /// Starts a reload of the gun in hand from ammunition in the bag.
    virtual void Reload() = 0;
    /// Stops a reload in progress, as when the weapon in hand is replaced.
    virtual void CancelReload() = 0;

    // The hero's things.
    /// Wears a thing of the bag in its slot, one piece of a stack.
    virtual void Equip(const ItemRef& item) = 0;
    /// Takes a worn thing off into the bag.
    virtual void Unequip(const ItemRef& item) = 0;
    /// Eats food or uses medicine from the bag.
    virtual void Consume(const ItemRef& item) = 0;
    /// Puts a worn or carried thing, its whole stack, on the ground beside the hero.
    virtual void DropItem(const ItemRef& item, bool worn) = 0;
    /// The hero's own inventory window.
    virtual void ShowLocalInventory() = 0;

    // The ground.
    /// The ground item nearest to the hero within reach; F picks it up. Whether there is one.
    virtual bool UpdateDropPick() = 0;
    /// The pick-up button's caption for the ground item in reach; empty without one.
    virtual std::string DropPickCaption() const = 0;
    /// Picks up the ground item in reach into the bag.
    virtual void PickUpDrop() = 0;
};

/// What makes the simulation of a walk's local play. The default is a game without one.
struct PlaySimulationOutlet {
    virtual ~PlaySimulationOutlet() = default;
    virtual std::unique_ptr<PlaySimulation> Make(MapEditorController& /*editor*/, MapTestWalk& /*walk*/) {
        return nullptr;
    }
};

}  // namespace cinder
