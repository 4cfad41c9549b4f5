#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/signal.h"
#include "engine/platform/crypto/rsa.h"
#include "tools/standin/accounts.h"
#include "tools/standin/game_server.h"
#include "tools/standin/peer.h"
#include "tools/standin/web_server.h"

namespace cinder::standin {

class StandIn;

struct Options {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    /// Where the key and the saved state are kept. Without one nothing is saved, and what arrives is kept for a test.
    std::optional<std::filesystem::path> dataFolder;
    /// Installs the features: by default every one in the order that features.inc lists them. A test installs them in
    /// another order to show that what they do together does not hang on it.
    std::function<void(StandIn&)> install;
};

/// The game servers, route server and web API, with just enough behaviour to try the client; see docs/standin.md.
/// Everything happens inside `Poll`, on the caller's thread.
class StandIn final : public StateBag {
public:
    using Handler = std::function<void(Peer&, PayloadView)>;

    static constexpr int32_t kVersion = 57;
    /// Where the web server hosts the packs that the game downloads.
    static constexpr std::string_view kPacksPath = "/packs/";
    /// The least time between two writes of the state file that `SaveSoon` asks for.
    static constexpr Seconds kSaveGap = 0.25s;

    /// Starts listening, with every feature installed. Throws when the data folder cannot be used.
    explicit StandIn(Options options);
    ~StandIn();

    void Poll();
    /// Reads what has reached the game servers and keeps it for the next `Poll`, doing nothing else.
    void Take();
    /// Writes the state file, unless nothing in it changed since the last write.
    void Save();
    /// Saves at the end of this poll, or `kSaveGap` after the file was last written when that was sooner, so that a
    /// change is kept however the stand-in ends and a burst of them writes the file once. What a message or a web
    /// request changes is saved so by itself; a timer that changes what is kept asks for it.
    void SaveSoon();
    /// The contents of the client's deployment file.
    Json Deployment() const;

    Seconds Now() const { return _options.clock->Elapsed(); }
    UtcTime UtcNow() const { return _options.clock->UtcNow(); }
    /// The time of day of the world outside, in milliseconds of Unix time: what the state file keeps moments by, since
    /// `Now` begins again at each start.
    int64_t UnixMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
    }
    const RsaKeyPair& Key() const { return _key; }

    // What a feature adds. All handlers of an id run, in the order of their adding.

    /// For peers that have logged in: `handler(peer, record)`.
    template <Message Record, class RecordHandler>
    void On(RecordHandler handler, MessageId id = Record::kId) {
        OnAnyPeer(id, [deliver = Decoding<Record>(std::move(handler))](Peer& peer, PayloadView payload) {
            if (peer.character) deliver(peer, payload);
        });
    }
    /// The same for a request without a record.
    void On(MessageId id, std::function<void(Peer&)> handler);
    /// Also before the login.
    template <Message Record, class RecordHandler>
    void OnAnyPeer(RecordHandler handler) {
        OnAnyPeer(Record::kId, Decoding<Record>(std::move(handler)));
    }
    void OnAnyPeer(MessageId id, Handler handler) { _handlers[id].push_back(std::move(handler)); }
    /// What the handlers of the message now being handled share: the first of them that asks for a `T` makes it, the
    /// later ones find it as that one left it, and it goes with the message. So features that each hear one request
    /// agree on its outcome, whatever order they were installed in.
    template <class T>
    T& OfThisMessage() {
        return _thisMessage.State<T>();
    }

    void After(Seconds delay, std::function<void()> action);
    void Every(Seconds period, std::function<void()> action);

    // The world.

    /// Those that have logged in, bots included, as they are at each step of going through them.
    auto Players() {
        return _peers | std::views::filter([](const Peer& peer) { return peer.character != nullptr; }) |
               std::views::transform([](Peer& peer) { return &peer; });
    }
    auto PlayersIn(int32_t scene) {
        return Players() |
               std::views::filter([scene](const Peer* player) { return player->character->scene == scene; });
    }
    Peer* FindPlayer(std::string_view name);
    Peer* FindPlayer(int32_t connectionId);
    /// The connection that plays a character, which is one at most, while there is one.
    Peer* PlayerPlaying(int32_t characterId);
    /// Packs the record once, for all who hear it.
    template <Message Record>
    void Broadcast(int32_t scene, const Record& record, const Peer* except = nullptr) {
        bool packed = false;
        for (Peer* player : PlayersIn(scene)) {
            if (player == except || !player->Hears()) continue;
            if (!std::exchange(packed, true)) MessageCodec::PackInto(record, _broadcast);
            player->Send(Record::kId, _broadcast);
        }
    }

    /// Puts a peer into the world as `character`.
    void Enter(Peer& peer, Character& character);
    /// Orders a scene change, or a transfer when the scene is on another game server; the peer then has no
    /// character any more. `kHomeScene` is his own shelter; another's is `ShelterOf` its host.
    void MoveTo(Peer& player, int32_t scene, Vec2 position = {});
    /// Another player, without a connection, `scene` as `MoveTo` takes it. `Close` removes it.
    Peer& AddBot(const std::string& name, int32_t scene, Vec2 position = {});

    GameServer& MainServer() { return _gameServers.front(); }
    /// One more game server, which takes over these scenes. All share one world.
    GameServer& AddGameServer(const std::vector<int32_t>& scenes = {});
    uint16_t PortFor(int32_t scene) const;
    std::list<GameServer>& GameServers() { return _gameServers; }

    // For tests.

    /// The client that connected last. Throws when none is connected.
    Peer& Client();
    /// Makes a character with an account of its own, unless it exists, and returns a session token for it.
    std::string TokenFor(const std::string& characterName);
    /// Until `Restore`, messages of this id go to `handler` alone; without one they get no answer.
    void Replace(MessageId id, Handler handler = {}) { _replacements[id] = std::move(handler); }
    void Restore(MessageId id) { _replacements.erase(id); }
    /// Handles a record as though `peer` had sent it: how a test speaks for a bot, whose `tap` hears the answers.
    template <Message Record>
    void Deliver(Peer& peer, const Record& record) {
        Handle(peer, {{Record::kId, MessageCodec::Pack(record)}});
    }
    void Deliver(Peer& peer, MessageId id) { Handle(peer, {{id, {}}}); }

    std::vector<Arrival> Received(MessageId id) const;
    template <Message Record>
    std::vector<Record> Received() const {
        std::vector<Record> records;
        for (const Arrival& arrival : Received(Record::kId)) {
            records.push_back(MessageCodec::Unpack<Record>(arrival.payload));
        }
        return records;
    }
    const std::vector<Arrival>& AllReceived() const { return _received; }
    void ForgetReceived() { _received.clear(); }

    Accounts accounts;
    WebServer web;

    // Subscribe with a handler that takes a `const Ref<Peer>&`.
    Signal<Ref<Peer>> OnConnected;
    /// After the login's confirmation has been sent.
    Signal<Ref<Peer>> OnLoggedIn;
    /// A player is about to arrive in `character->scene`; a handler may still correct where he stands.
    Signal<Ref<Peer>> OnArriving;
    /// A player arrives in `character->scene`, where he stands once `OnArriving` is over.
    Signal<Ref<Peer>> OnSceneEntered;
    /// A player is leaving `character->scene`, for another or for good.
    Signal<Ref<Peer>> OnSceneLeft;
    /// A player's client has begun to read the other language: what it was told in words of the old one is told again.
    Signal<Ref<Peer>> OnLanguageChanged;
    /// Once a poll's messages, web requests and timers have been handled, before its answers leave: where a feature
    /// looks over what they changed together, in the answers of the same poll.
    Signal<> OnHandled;

private:
    friend class GameServer;

    struct Timer {
        std::function<void()> action;
        std::optional<Seconds> period;
    };

    template <Message Record, class RecordHandler>
    static Handler Decoding(RecordHandler handler) {
        return [handler](Peer& peer, PayloadView payload) { handler(peer, MessageCodec::Unpack<Record>(payload)); };
    }

    Peer& Admit(uint16_t port);
    void Handle(Peer& peer, Arrival arrival);
    void Leave(Peer& peer);
    void Dismiss(Peer& peer);
    void RunTimers();
    void Load();

    Options _options;
    RsaKeyPair _key;
    std::string _lastSaved;
    Seconds _writtenAt{-kSaveGap};
    bool _saveWanted = false;

    std::list<Peer> _peers;
    int32_t _lastPeerId = 0;
    std::list<GameServer> _gameServers;
    std::map<int32_t, uint16_t> _portsByScene;

    std::map<MessageId, std::vector<Handler>> _handlers;
    std::map<MessageId, Handler> _replacements;
    std::multimap<Seconds, Timer> _timers;
    std::vector<Arrival> _received;
    StateBag _thisMessage;
    Payload _broadcast;
};

}  // namespace cinder::standin
