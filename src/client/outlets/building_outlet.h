#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Component;
class FenceView;
class Object;

/// A fence that the local player may attack.
struct FenceTarget {
    Ref<FenceView> view;
    int32_t id = 0;
    Vec2 position;
    /// Of its hit shapes.
    Vec2 center;
    /// The point of its hit shapes nearest to where the search looked from.
    Vec2 nearestPoint;
};

/// What the core game asks of building, world stations and the home shelter. The defaults are a game without that.
struct BuildingOutlet {
    virtual ~BuildingOutlet() = default;

    /// Whether the object is a workbench.
    virtual bool IsWorkbench(const Object& /*object*/) const { return false; }
    /// Whether the pointer at the screen point is on the handle of a building that the player is moving.
    virtual bool IsBuildMovePointerAt(Vec2 /*screenPosition*/) const { return false; }
    /// Whether the build panel is open, which takes the mouse from the attack.
    virtual bool IsBuildPanelOpen() const { return false; }
    /// The relationship colours of fences and medical centres changed.
    virtual void RepaintHealthBars() {}
    /// The home window shows the defense tickets left today.
    virtual void RefreshDefenseTicketsText() {}
    /// The home window's buttons follow the game anew: a defense at home began or ended.
    virtual void RefreshHomeWindow() {}
    /// Whether the game shows radio stations, so that one placed by a command would be seen.
    virtual bool HasRadioStations() const { return false; }
    /// The radio stations of the location, in a full snapshot.
    virtual void RequestRadioSnapshot() {}
    /// Asks the server to light or put out a bonfire, with the least burning time asked for when lighting; sent only
    /// while connected.
    virtual void ToggleBonfire(int32_t /*bonfireId*/, bool /*turnOn*/, float /*minBurnIfOn*/) {}
    /// The scene's chunk culler, under which the build grid overlay hangs.
    virtual void BindGridOverlay(Object& /*sceneHost*/) {}
    /// The inventory changed: the build list follows it, and the crafting window counts its materials anew.
    virtual void RefreshBuildInventoryIfOpen() {}
    virtual void MarkCountsDirty() {}
    /// Whether the crafting window is open, which takes the barter answers (9501) and the presses on offer slots.
    virtual bool IsCraftPanelActive() const { return false; }
    /// A press on a recipe slot (an object with a `Barter_slot`) while the crafting window is open chooses that
    /// recipe; false when the window did not take it.
    virtual bool SelectCraftRecipe(Object& /*slot*/) { return false; }

    /// Kinds of placed objects of which a player may own only a few.
    enum class PlacedKind { Bonfire, Fence, MedicalCenter };
    /// Whether there is a build grid to place items on.
    virtual bool HasBuildGrid() const { return false; }
    /// Starts placing the item on the build grid; false when there is no grid.
    virtual bool StartPlacing(std::string_view /*itemName*/, SlotType /*type*/, int32_t /*slotId*/,
                              int32_t /*amount*/) {
        return false;
    }
    /// How many objects of the kind the connection owns; none when that kind is not mirrored.
    virtual std::optional<int32_t> CountOwnedPlaced(PlacedKind /*kind*/, int32_t /*ownerConnId*/) const {
        return std::nullopt;
    }
    /// Whether the item's world template is a medical centre.
    virtual bool PlacesMedicalCenter(std::string_view /*itemName*/) const { return false; }
    /// The id of a damaged fence or radio station within the radius of the local player.
    virtual std::optional<int32_t> FindRepairableFenceAroundPlayer(float /*radius*/) const { return std::nullopt; }
    virtual std::optional<int32_t> FindRepairableRadioAroundPlayer(float /*radius*/) const { return std::nullopt; }
    /// The object of the nearest radio station within the radius of the point that may be activated now; its view
    /// carries the usable world object interface.
    virtual Object* FindActivatableRadioAroundPlayer(Vec2 /*position*/, float /*radius*/) const { return nullptr; }

    /// The build-grid cells that a registry's placed objects cover, by object id; only these calls change it.
    using OccupiedCells = std::map<int32_t, std::vector<Vec2i>>;
    /// Frees the cells that the id held, then takes the item's footprint around the grid cell of the position.
    virtual void RefreshOccupancy(OccupiedCells& /*occupied*/, int32_t /*id*/, std::string_view /*itemName*/,
                                  Vec2 /*position*/, bool /*flipX*/) {}
    virtual void ReleaseOccupancy(OccupiedCells& occupied, int32_t id) { occupied.erase(id); }
    virtual void ClearOccupancy(OccupiedCells& occupied) { occupied.clear(); }

    /// Drops a build placement that is waiting for the player's confirmation.
    virtual void CancelPlacement() {}

    /// The fence that the struck object is part of, when the local player may attack it.
    virtual std::optional<FenceTarget> AttackableFenceOf(const Object& /*struck*/) const { return std::nullopt; }
    /// Every fence of the location that the local player may attack, each with the point nearest to `origin`.
    virtual std::vector<FenceTarget> AttackableFences(Vec2 /*origin*/) const { return {}; }
    /// Alive, active and not friendly to the local player; clan objects follow the clan's rules.
    virtual bool IsValidFenceTarget(const FenceView& /*fence*/) const { return false; }
    virtual Object* FenceObject(const FenceView& /*fence*/) const { return nullptr; }

    /// How the build grid lies in the world: its origin corner, a cell's steps along its axes, their turn and the
    /// squash of the view.
    struct GridFrame {
        Vec2 origin;
        Vec2 cell{1, 1};
        float rotateDegrees = 45;
        float isoYScale = 0.5f;
    };
    /// None when the location has no build grid.
    virtual std::optional<GridFrame> BuildGridFrame() const { return std::nullopt; }
    virtual std::optional<Vec2i> BuildGridCellOf(Vec2 /*world*/) const { return std::nullopt; }
    /// The world position of a build-grid cell's middle.
    virtual std::optional<Vec2> BuildGridCellCentre(Vec2i /*cell*/) const { return std::nullopt; }

    /// The border of a square territory in the scene of that build index (the clan base's, 39): the first one that the
    /// scene holds, else one made there in that colour, set to draw only what it is given. Null while the scene is not
    /// loaded.
    virtual Component* TerritoryBorder(int32_t /*sceneId*/, Color /*color*/) { return nullptr; }
    /// Everything outside the cells within half the side of the centre's cell lies in shade. A side of 0.01 or less
    /// takes it away.
    virtual void RebuildTerritoryBorder(Component& /*border*/, float /*side*/, Vec2 /*center*/) {}
    /// The side that the border now shows, 0 when none.
    virtual float TerritoryBorderSide(const Component& /*border*/) const { return 0; }

    /// The travel window follows the transition zone that the player stands in: scene 0 at (0, 0) when none. Its own
    /// travel button stays hidden, as the player travels by entering the zone.
    virtual void SetTravelTarget(int32_t /*sceneId*/, Vec2 /*position*/) {}
    /// The player travels: the travel window's confirmation is no longer wanted.
    virtual void HideTravelPanel() {}
};

}  // namespace cinder
