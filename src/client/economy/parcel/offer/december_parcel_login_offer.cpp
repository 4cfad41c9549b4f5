/*
 * Decides when a login's parcel offer opens and when it must go. Snapshot stores whose offer it is
 * and arms it, OnFrame waits until the world, the shop and the icons are ready, and Show opens the
 * window once. StillHolds compares the stored login with the live connection in both OnFrame and
 * Buy, so a stale offer closes or does not buy.
 */
#include "client/economy/parcel/offer/december_parcel_login_offer.h"

#include <fmt/format.h>

#include "client/economy/donations/donations_ui.h"
#include "client/economy/parcel/december_parcel_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/progression/battle_pass.h"

namespace cinder {

// Season and month enter as a difference, so the key stays the same while both advance together:
// season 20 in month 8 and season 21 in month 9 both give 24.
std::string DecemberParcelLoginOffer::HideKey(int32_t seasonId, int32_t seasonMonth, std::string_view character) {
    // In 64 bits: the server's season and month may lie anywhere in 32, and their difference outside them.
    return fmt::format("ChristmasParcel.LoginOffer.{}.{}", int64_t{seasonId} - seasonMonth + 12, character);
}

void DecemberParcelLoginOffer::Snapshot(TcpGameClient& owner, const BattlePassSnapshotMessage& message) {
    const bool live = message.christmasEventActive && !owner.IsDemoPlayback();
    auto* offer = owner.Owner().Get<DecemberParcelLoginOffer>();
    if (!offer) {
        // The component is first created for a live event. Once it exists, later snapshots still
        // pass through, so that the end of the event closes an open offer.
        if (!live) return;
        offer = &owner.Owner().Add<DecemberParcelLoginOffer>();
    }
    const std::string character = owner.CurrentCharacterName();
    const std::string key = HideKey(message.seasonId, message.seasonMonth, character);
    // A further snapshot of the same login leaves `shown` alone, so the offer does not return
    // after it was closed.
    if (key != offer->preference || owner.ParcelLoginRevision() != offer->observedLogin) {
        offer->Close();
        offer->shown = false;
        offer->waitForArtUntil = 0;
    }
    offer->client = owner;
    offer->preference = key;
    offer->character = character;
    offer->observedLogin = owner.ParcelLoginRevision();
    offer->eligible = live && !character.empty();
    if (!offer->eligible) offer->Close();
}

bool DecemberParcelLoginOffer::StillHolds() const {
    const TcpGameClient* connection = client.Get();
    return eligible && connection && connection->IsConnected() && TcpGameClient::ChristmasParcelEventActive() &&
           connection->CurrentCharacterName() == character && connection->ParcelLoginRevision() == observedLogin;
}

void DecemberParcelLoginOffer::OnFrame() {
    // From here on `client` may be dereferenced, as StillHolds has checked it.
    if (!StillHolds()) return Close();
    if (shown || client->IsSceneTransitionInProgress()) return;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players || !players->LocalView() || !DonationsUi::Instance) return;
    if (!DecemberParcelView::HasItemArt()) {
        // The icons may still be on their way: they are given a moment, and then the offer shows without them.
        if (waitForArtUntil == 0) waitForArtUntil = Time::RealNow() + ArtWaitSeconds;
        if (Time::RealNow() < waitForArtUntil) return;
    }
    // Set before the preference is read, so a hidden offer also counts as handled and is not
    // checked again each frame.
    shown = true;
    if (Service<Preferences>().GetInt(preference) != 0) return;
    Show();
}

void DecemberParcelLoginOffer::Show() {
    Object& layer = UiPrefabLibrary::Create(kOverlayName);
    layer.SetName(std::string(kOverlayName));
    overlay = layer;
    DecemberParcelView::Confirm(
        layer, [this] { Close(); }, [this] { Buy(); },
        [key = preference](bool hide) {
            auto& preferences = Service<Preferences>();
            if (hide) {
                preferences.SetInt(key, 1);
            } else {
                preferences.Remove(key);
            }
        });
}

void DecemberParcelLoginOffer::Buy() {
    // Checked again at the click, because the connection, the event or the character may have
    // changed since the last frame.
    if (!overlay || !StillHolds() || !DonationsUi::Instance) return;
    // Another purchase awaiting its reply keeps the offer open.
    if (DonationsUi::Instance->PurchaseParcelFromLogin()) Close();
}

void DecemberParcelLoginOffer::Close() {
    // Repeated calls do no harm, as an empty overlay is skipped. `shown` stays set.
    if (Object* layer = overlay.Get()) layer->Destroy();
    overlay = nullptr;
}

void DecemberParcelLoginOffer::OnDestroy() {
    Close();
}

}  // namespace cinder
