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
    bool IsShown() const { return static_cast<bool>(_overlay); }

private:
    void OnFrame() override;
    void OnDestroy() override;

    /// Whether the offer still belongs to this login of this character during the event.
    bool StillHolds() const;
    void Show();

    Ref<TcpGameClient> _client;
    std::string _character;
    std::string _preference;
    int32_t _observedLogin = -1;
    double _waitForArtUntil = 0;
    bool _eligible = false;
    bool _shown = false;
    Ref<Object> _overlay;
};

}  // namespace cinder
