#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class TcpGameClient;
struct BattlePassSnapshotMessage;

/// Offers the Christmas parcel over the whole screen once in each login of a character, as soon as he stands in the
/// world, during the server's Christmas event; unless the player asked, for this season and character, not to see it
/// again. It lives beside the connection, and every battle pass snapshot arms it again.
class DecemberParcelLoginOffer final : public Component {
public:
    static constexpr std::string_view kOverlayName = "ChristmasParcelLoginOffer";
    static constexpr double ArtWaitSeconds = 1.5;

    /// After every battle pass snapshot.
    static void Snapshot(TcpGameClient& owner, const BattlePassSnapshotMessage& message);
    /// The preference that hides the offer of a season from a character.
    static std::string HideKey(int32_t seasonId, int32_t seasonMonth, std::string_view character);

    void Close();
    void Buy();
    bool IsShown() const { return static_cast<bool>(overlay); }

    /// The connection whose snapshot came last, and the character and hide key of that snapshot.
    Ref<TcpGameClient> client;
    std::string character;
    std::string preference;
    /// The connection's login revision at that snapshot.
    int32_t observedLogin = -1;
    /// Real time until which the offer waits for the items' icons; 0 until it begins to.
    double waitForArtUntil = 0;
    /// The event runs, no demo plays, and a character is known.
    bool eligible = false;
    /// The offer of this login is handled: shown, or skipped as the player hid it.
    bool shown = false;
    Ref<Object> overlay;

private:
    void OnFrame() override;
    void OnDestroy() override;

    /// Whether the offer still belongs to this login of this character during the event.
    bool StillHolds() const;
    void Show();
};

}  // namespace cinder
