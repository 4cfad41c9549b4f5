/*
 * Connects the player code to the rest of the client: it provides the outlets through which other
 * parts reach the player, registers his components and routes server messages to them. The outlets
 * keep no state of their own and look the registry up at each call, so they can be installed
 * before a registry exists. The message handlers likewise look up their targets when a message
 * arrives.
 */
#include "client/player/install.h"

#include "client/combat/peaceful/npc_kvest.h"
#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/maps_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/player/admin_spectate_client.h"
#include "client/player/downed_ui.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/login_events_panel.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/world/companion.h"
#include "shared/protocol/payload.h"

namespace cinder {
namespace {

// Null while there is no registry. Callers should ask anew each time and not store the pointer,
// since the outlets outlive a single registry.
PlayerClientRegistry* Registry() {
    return PlayerClientRegistry::Instance.Get();
}

// Forwards to the registry, the input and the spectator code. Without a registry its commands do
// nothing and its queries give an empty answer such as null or 0, so callers need not check Exists
// first.
struct Players final : PlayersOutlet {
    bool Exists() const override { return Registry() != nullptr; }
    void EnqueueMessage(MessageId id, PayloadView payload) override {
        // With no registry to queue it, the message is dropped and not kept for later.
        if (PlayerClientRegistry* registry = Registry()) registry->EnqueueMessage(id, payload);
    }
    bool IsPersistentLoadInProgress() const override { return PlayerClientRegistry::IsPersistentLoadInProgress(); }
    bool IsPersistentLoadPendingForScene(int32_t idScene) const override {
        return PlayerClientRegistry::IsPersistentLoadPendingForScene(idScene);
    }
    // The order matters: the registry is prepared for the new scene and the player moved before
    // the map starts, and the snapshots are requested last, so that their answers meet a scene
    // that is set up.
    void EnterChangedScene() override {
        PlayerClientRegistry* registry = Registry();
        if (!registry) return;
        registry->PrepareForSceneBootstrap();
        registry->perenos_player();
        // A registry without a map camera skips the map and still requests its snapshots.
        if (Object* mapCamera = registry->mapCameraObj.Get()) Service<MapsOutlet>().StartNewScene(*mapCamera);
        registry->RequestInitialSnapshots();
    }
    void SuppressNextClanWarEntryPanelOnce() override { PlayerClientRegistry::SuppressNextClanWarEntryPanelOnce(); }
    Object* LocalPlayer() const override {
        PlayerView* view = PlayerClientRegistry::LocalPlayerView();
        return view ? &view->Owner() : nullptr;
    }
    // Null covers several cases alike: a key that names no character, no player input, or no such
    // character near enough in that scene. The key is parsed first, so an unknown one does not
    // reach the search.
    Object* NearbyQuestNpc(std::string_view characterKey, int32_t sceneId) const override {
        const std::optional<CharacterID> id = ParseCharacterID(characterKey);
        PlayerInputClient* input = PlayerInputClient::Instance();
        NPC_Kvest* npc = nullptr;
        // The search fills npc, which may be read only after it has returned true.
        if (!id || !input || !input->TryGetNearbyQuestNpc(*id, sceneId, npc)) return nullptr;
        return &npc->Owner();
    }
    void SetLocalLook(std::string_view look) override {
        if (PlayerView* view = PlayerClientRegistry::LocalPlayerView()) view->SetLook(look);
    }
    void SetMony(int32_t money) override {
        if (PlayerClientRegistry* registry = Registry()) registry->SetMony(money);
    }
    int32_t CalculatePlayerPower() const override {
        const PlayerClientRegistry* registry = Registry();
        return registry ? registry->CalculatePlayerPower() : 0;
    }
    bool IsSpectating() const override { return AdminSpectateClient::Active(); }
    void StartAdminSpectate(std::string_view nick) override { AdminSpectateClient::Start(nick); }
    void StopAdminSpectate() override { AdminSpectateClient::Stop(); }
    std::string AdminSpectateMessage() const override { return AdminSpectateClient::LastMessage(); }
    std::string AdminSpectateTarget() const override { return AdminSpectateClient::TargetNick(); }
};

// Puts together a new record at each call, so a caller that keeps one does not see later changes
// and has to ask again.
struct LocalCharacterSource final : LocalCharacterOutlet {
    std::optional<LocalCharacter> Character() const override {
        PlayerClientRegistry* registry = Registry();
        if (!registry) return std::nullopt;
        // Stays empty until the first status has come from the server, so that a boss nobody has
        // heard of yet is not taken for a dead one.
        std::optional<WorldBossSighting> boss;
        if (registry->WorldBossStatusReceived())
            boss = WorldBossSighting{.isAlive = registry->WorldBossAlive(),
                                     .kind = registry->WorldBossKind(),
                                     .locationName = registry->WorldBossLocationName(),
                                     .secondsUntilSpawn = registry->WorldBossSecondsUntilSpawn()};
        return LocalCharacter{
            .nickName = registry->nickName,
            .clanName = registry->clan_name,
            .administratorLevel = registry->playerAdministrator,
            .hasFinishedFirstTutorial = registry->Education1 != 0,
            .defenseTicketsRemaining = registry->GetDefenseParticipationTicketsRemaining(),
            .captureModeAvailableNow = registry->CaptureModeAvailableNow(),
            .lastRewardDate = registry->data_nagrad,
            .daysPlayed = registry->day_play,
            .worldBoss = boss,
            .level = registry->level,
            .health = registry->healch,
            .maxHealth = registry->maxHealth,
            .serverVersion = registry->versionServer,
            // Empty for a channel of all levels, as the outlet says: its text is the labels' to choose.
            .channelRange =
                PlayerClientRegistry::HasChannelBand() ? PlayerClientRegistry::GetChannelRangeDisplay() : std::string(),
            .serverClockDifference = registry->GetServerClientTimeDiffDisplay(),
        };
    }
};

}  // namespace

// Run once at start, since each call would subscribe another logout handler. The services are
// provided before the messages are routed.
void InstallPlayers(Application& app) {
    ProvideService<PlayersOutlet, Players>();
    ProvideService<LocalCharacterOutlet, LocalCharacterSource>();
    // The location's interface goes as soon as he leaves, so that the start menu and its message come up under no HUD.
    Service<SessionNews>().OnCharacterLoggedOut.Subscribe([] {
        // Looked up when the event fires, not when it is subscribed: at installation there may be
        // no registry yet. Its canvas is tested as well, as it may be unset.
        PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        if (registry && registry->canvasObj) registry->canvasObj->SetActive(false);
    });
    app.RegisterComponents<PlayerClientRegistry, PlayerInputClient, Joystick>();
    // Bound to the registry's instance, which the handler receives as a reference and so does not
    // test for null.
    Service<MessageRoutes>().To<WorldBossStatusMsg>(
        PlayerClientRegistry::Instance, [](PlayerClientRegistry& registry, const WorldBossStatusMsg& status) {
            // The registry takes the status before the panel is told, so that a panel which reads
            // it back finds the new values.
            registry.ApplyWorldBossStatus(status.alive == 1, status.locationName, status.secondsUntilSpawn,
                                          status.kind);
            if (LoginEventsPanel::Instance) LoginEventsPanel::Instance->OnWorldBossStatusChanged();
        });
    Service<MessageRoutes>().Add<AdminSpectateStateMsg>([](const AdminSpectateStateMsg& msg) {
        // The state is applied even when there is no HUD. The result only tells the HUD whether to
        // show the text with it.
        const bool showText = AdminSpectateClient::Apply(msg);
        if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ApplyAdminSpectateState(msg, showText);
    });
    // A companion searched a corpse for the player, who may then open it at once.
    Service<MessageRoutes>().Add<CompanionCorpseSearchedMsg>([](const CompanionCorpseSearchedMsg& msg) {
        if (PlayerInputClient* input = PlayerInputClient::Instance()) input->MarkCorpseInspected(msg.corpseId);
    });
}

// The panel for downed players is installed on its own, apart from InstallPlayers. Its handlers
// are passed as plain functions without an instance, so both messages reach DownedUI whether or
// not a panel exists, and it must cope with that itself.
void InstallDownedPanel(Application& app) {
    app.RegisterComponents<DownedUI>();
    Service<MessageRoutes>().Add<DownedStateMsg>(DownedUI::OnDownedState);
    Service<MessageRoutes>().Add<ReviveProgressMsg>(DownedUI::OnReviveProgress);
}

}  // namespace cinder
