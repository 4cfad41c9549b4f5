#pragma once

#include <cstdint>
#include <optional>

#include "base/math.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {

class Object;

/// The modes that the HUD's mode panel offers.
enum class GameMode : int32_t { Pvp = 0, Defense = 1, Capture = 2 };

/// What the core game asks of game modes and dungeons. The defaults are a game without that.
struct ModesOutlet {
    virtual ~ModesOutlet() = default;

    /// Joins the clans' territory war.
    virtual void PlayCaptureMode() {}
    virtual void OpenDefensePanel() {}

    /// Shows the mode picker in `modePanel` on that mode, with a format of 0 to 2 unless it is negative. False when the
    /// panel holds no picker.
    virtual bool TryOpenModeSelection(Object& /*modePanel*/, GameMode /*mode*/, int32_t /*format*/) { return false; }
    /// Whether `modePanel` holds a picker that is open. Closing it declines and cancels what it had started.
    virtual bool IsModeSelectionOpen(const Object& /*modePanel*/) const { return false; }
    virtual void CloseModeSelection(const Object& /*modePanel*/) {}
    /// The windows of the defense and capture modes.
    virtual void CloseDefensePanel() {}
    /// The defense window's countdown to the respawn of a player who watches the others.
    virtual void SetSpectatorTimer(float /*secondsLeft*/) {}
    virtual void OpenCapturePanel() {}
    virtual void CloseCapturePanel() {}

    /// Whether the player is inside a dungeon.
    virtual bool IsInDungeon() const { return false; }
    /// A dialogue's answer opens the dungeon window on that dungeon, with the player's progress.
    virtual void OpenDungeon(int32_t /*dungeonId*/) {}
    /// Whether a map picture's object is the photo of a dungeon floor, which covers the floor exactly.
    virtual bool IsFloorPhoto(const Object& /*map*/) const { return false; }
    /// Whether the object is a dungeon's portal or its exit room.
    virtual bool IsDungeonDoor(const Object& /*object*/) const { return false; }
    /// The capture point whose zone holds the position, as the object that the interact button uses.
    virtual Object* CapturePointAt(Vec2 /*position*/) const { return nullptr; }
    /// The id of the capture point that the object is.
    virtual std::optional<int32_t> CapturePointOf(const Object& /*object*/) const { return std::nullopt; }
    virtual void CollectCapturePoint(int32_t /*pointId*/) {}
    /// A tapped map marker that stands for a capture point shows that point's latest state; false for any other.
    virtual bool TryShowCapturePointInfo(const Object& /*marker*/) { return false; }
    /// The defense window shows the tickets left today and the floors unlocked.
    virtual void RefreshDefenseTickets() {}
    /// The defense window lists the floors unlocked anew.
    virtual void RefreshDefenseFloors() {}
    /// Whether that player is the local player's opponent in a duel.
    virtual bool IsDuelOpponent(int32_t /*connectionId*/) const { return false; }
    /// Whether the local player is in a duel, from its countdown until it ends.
    virtual bool IsInDuel() const { return false; }
    /// Whether the local player lost a duel a moment ago; answers so once.
    virtual bool ConsumeRecentLocalDuelLoss() { return false; }
    /// Whether that player is on the other side of the PvP match that the local player is in.
    virtual bool IsMatchEnemy(int32_t /*connectionId*/) const { return false; }
    /// Whether the local player is in a PvP match, where only the other side may be attacked.
    virtual bool IsInPvpMatch() const { return false; }
    /// Whether the result of the PvP match that the local player was in is shown, until he closes it.
    virtual bool IsPvpResultShown() const { return false; }
    virtual void CloseDungeonChest() {}
    /// The defense result shows this reward; the advert that doubles it is offered unless there is nothing to double.
    virtual void PrepareForDefenseReward(int32_t /*reward*/) {}
    /// The defense result was closed, and with it the offer.
    virtual void OnDefensePanelClosed() {}
    /// Whether a defense match runs, during which no radio station may be activated.
    virtual bool IsDefenseActive() const { return false; }
    /// Whether the game has the defense mode's controller, which starts a defense in the home shelter.
    virtual bool HasDefenseController() const { return false; }
    /// Asks the server to start a defense in the home shelter.
    virtual void PlayHomeDefense() {}
    /// Seconds until the daily defense tickets come back, never negative.
    virtual double SecondsUntilDefenseTicketsReset() const { return 0; }
    /// Whether a clan capture match runs, during which mission guidance stays hidden.
    virtual bool IsCaptureModeActive() const { return false; }
    /// The defense HUD shows the waves of the radio station whose activation the local player runs.
    virtual void ShowRadioDefense(const RadioStationState& /*station*/) {}
    virtual void HideRadioDefense() {}
    /// Where a dungeon forest's tree meets the ground, when the renderer draws one of them.
    virtual std::optional<Vec2> ForestTreeTrunk(const Object& /*renderer*/) const { return std::nullopt; }
};

}  // namespace cinder
