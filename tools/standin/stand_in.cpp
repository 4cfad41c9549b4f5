#include "tools/standin/stand_in.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tools/standin/features/install.h"

namespace cinder::standin {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kKeyFile = "standin-key.pem";
constexpr const char* kStateFile = "state.json";
/// The web server's port of the last run: the client keeps each character's settings under the web address.
constexpr const char* kWebPortFile = "web-port";

/// The last key read, by its text: reading one takes about as long as the rest of a stand-in's start.
std::optional<RsaKeyPair> KeyOf(const std::string& pem) {
    static std::mutex lock;
    static std::string lastPem;
    static std::optional<RsaKeyPair> last;
    const std::scoped_lock guard(lock);
    if (!last || pem != lastPem) {
        last = RsaKeyPair::FromPem(pem);
        lastPem = pem;
    }
    return last;
}

/// Making a key takes longer than most tests, so they share one.
RsaKeyPair ObtainKey(const Options& options) {
    const auto file = options.dataFolder.value_or(Folders::UserCache("cinderbarrow")) / kKeyFile;
    if (auto kept = KeyOf(ReadFileText(file).value_or(""))) return *std::move(kept);

    auto key = RsaKeyPair::Generate();
    if (const auto written = ReplaceFile(file, key.ToPem(), FileAccess::OwnerOnly); !written) {
        Log::Warning("[StandIn] {}", written.error());
    }
    return key;
}

/// The port that the web server had in the data folder's last run, or 0.
uint16_t KeptWebPort(const Options& options) {
    if (!options.dataFolder) return 0;
    const auto port = ParseInt(Trim(ReadFileText(*options.dataFolder / kWebPortFile).value_or("")));
    return port && *port > 0 && *port <= std::numeric_limits<uint16_t>::max() ? static_cast<uint16_t>(*port) : 0;
}

}  // namespace

StandIn::StandIn(Options options)
    : web(options.clock, /*keepsRequests=*/!options.dataFolder, KeptWebPort(options)),
      _options(std::move(options)),
      _key(ObtainKey(_options)) {
    if (_options.dataFolder && web.Port() != KeptWebPort(_options)) {
        const auto written = ReplaceFile(*_options.dataFolder / kWebPortFile, std::to_string(web.Port()));
        if (!written) Log::Warning("[StandIn] {}", written.error());
    }
    Load();
    AddGameServer();
    if (_options.install) {
        _options.install(*this);
    } else {
        InstallFeatures(*this);
    }
}

StandIn::~StandIn() = default;

void StandIn::Poll() {
    for (GameServer& server : _gameServers) server.Receive();
    const bool asked = web.Handle();
    if (asked) SaveSoon();
    RunTimers();
    for (auto peer = _peers.begin(); peer != _peers.end();) {
        Peer& player = *peer++;
        if (player.character && player.IsBot() && player._closing) Dismiss(player);
    }
    Log::Guard("stand-in settling", [&] { OnHandled.Raise(); });
    // Before the game servers' answers leave, so that nobody hears of a change that a crash would undo. A web request
    // is not answered before what it changed is written, however soon after the last write: its caller takes the
    // answer for his change kept, as a settings write does, and a request comes seldom enough.
    if (_saveWanted && (asked || Now() - _writtenAt >= kSaveGap)) {
        _saveWanted = false;
        Log::Guard("stand-in save", [&] { Save(); });
    }
    for (GameServer& server : _gameServers) server.Flush();
    web.Flush();
}

void StandIn::Take() {
    for (GameServer& server : _gameServers) server.Take();
}

void StandIn::Load() {
    if (!_options.dataFolder || !std::filesystem::exists(*_options.dataFolder / kStateFile)) return;
    const auto file = *_options.dataFolder / kStateFile;
    const auto saved = Json::Parse(ReadFileText(file).value_or(""));
    if (!saved) throw std::runtime_error(fmt::format("{}: {}", file.string(), saved.error()));
    accounts.Load(*saved);
    LoadState((*saved)["world"]);
}

void StandIn::Save() {
    if (!_options.dataFolder) return;
    std::string text = accounts.Save().Set("world", SaveState()).ToString(JsonLayout::Indented);
    if (text == _lastSaved) return;
    _writtenAt = Now();
    const auto written = ReplaceFile(*_options.dataFolder / kStateFile, text, FileAccess::OwnerOnly);
    if (!written) throw std::runtime_error(written.error());
    _lastSaved = std::move(text);
}

void StandIn::SaveSoon() {
    if (_options.dataFolder) _saveWanted = true;
}

Json StandIn::Deployment() const {
    return Json()
        .Set("supportEmail", "support@example.org")
        .Set("networkAddress", kLoopback)
        .Set("port", _gameServers.front().Port())
        .Set("version", kVersion)
        .Set("localConnectionsOnly", true)
        .Set("LoginPublicKeyXml", _key.ToXml())
        .Set("mapSigningModulus", _key.ModulusBase64())
        .Set("mapSigningExponent", _key.ExponentBase64())
        .Set("statusServerAddress", kLoopback)
        .Set("statusServerPort", web.Port())
        .Set("prodWebRoot", web.Origin())
        .Set("localWebRoot", web.Origin())
        .Set("contentUrl", web.Origin() + std::string(kPacksPath))
        .Set("version_license_agreement", "1")
        .Set("version_privacy_policy", "1")
        .Set("vkClientId", "standin")
        .Set("vkAuthUrl", web.Origin() + "/vk/authorize")
        .Set("rewardedAdverts", "standin")
        .Set("advertUnitId", "standin-rewarded");
}

void StandIn::On(MessageId id, std::function<void(Peer&)> handler) {
    OnAnyPeer(id, [handler = std::move(handler)](Peer& peer, PayloadView) {
        if (peer.character) handler(peer);
    });
}

void StandIn::After(Seconds delay, std::function<void()> action) {
    _timers.emplace(Now() + delay, Timer{std::move(action)});
}

void StandIn::Every(Seconds period, std::function<void()> action) {
    _timers.emplace(Now() + period, Timer{std::move(action), period});
}

void StandIn::RunTimers() {
    // Without the margin, rounding would put off a timer that is due at exactly this frame.
    const Seconds now = Now() + 1us;
    while (!_timers.empty() && _timers.begin()->first <= now) {
        auto timer = _timers.extract(_timers.begin());
        Log::Guard("stand-in timer", timer.mapped().action);
        if (const auto period = timer.mapped().period) {
            // After a stall the missed turns are skipped.
            timer.key() = timer.key() + *period > now ? timer.key() + *period : now + *period;
            _timers.insert(std::move(timer));
        }
    }
}

Peer* StandIn::FindPlayer(std::string_view name) {
    for (Peer* player : Players()) {
        if (EqualsIgnoreCase(player->character->name, name)) return player;
    }
    return nullptr;
}

Peer* StandIn::FindPlayer(int32_t connectionId) {
    const auto found = std::ranges::find(_peers, connectionId, &Peer::Id);
    return found != _peers.end() && found->character ? &*found : nullptr;
}

Peer* StandIn::PlayerPlaying(int32_t characterId) {
    for (Peer* player : Players()) {
        if (player->character->id == characterId) return player;
    }
    return nullptr;
}

void StandIn::Enter(Peer& peer, Character& character) {
    Leave(peer);
    if (Peer* earlier = FindPlayer(character.name)) {
        Leave(*earlier);
        earlier->Tell("Вы были отключены: персонаж вошёл в игру с другого устройства.");
        earlier->Close();
    }
    peer.character = &character;
    // One who was put in the shelter scene by its number stands in his own.
    character.scene = SceneFor(character.id, character.scene);
    // Before anyone is told where he stands.
    OnArriving.Raise(peer);
    OnSceneEntered.Raise(peer);
}

void StandIn::MoveTo(Peer& player, int32_t scene, Vec2 position) {
    Character& character = *player.character;
    Leave(player);
    character.scene = SceneFor(character.id, scene);
    character.position = position;
    const int32_t seen = SceneSeen(character.scene);
    if (const uint16_t port = PortFor(seen); !player.IsBot() && port != player.ServerPort()) {
        return player.Send(InterServerTransferMsg{seen, position, fmt::format("standin-{}", port), kLoopback, port});
    }
    Enter(player, character);
    player.Send(ChangeSceneMsgClient{seen, character.position});
}

Peer& StandIn::AddBot(const std::string& name, int32_t scene, Vec2 position) {
    if (!accounts.FindCharacter(name)) TokenFor(name);
    Character& character = *accounts.FindCharacter(name);
    character.scene = SceneFor(character.id, scene);
    character.position = position;
    Peer& bot = _peers.emplace_back(++_lastPeerId, 0);
    Enter(bot, character);
    return bot;
}

GameServer& StandIn::AddGameServer(const std::vector<int32_t>& scenes) {
    GameServer& server = _gameServers.emplace_back(*this);
    for (const int32_t scene : scenes) _portsByScene[scene] = server.Port();
    return server;
}

uint16_t StandIn::PortFor(int32_t scene) const {
    return _portsByScene.contains(scene) ? _portsByScene.at(scene) : _gameServers.front().Port();
}

Peer& StandIn::Client() {
    const auto found = std::find_if(_peers.rbegin(), _peers.rend(), [](const Peer& peer) { return !peer.IsBot(); });
    if (found == _peers.rend()) throw std::logic_error("No client is connected to the stand-in");
    return *found;
}

std::string StandIn::TokenFor(const std::string& characterName) {
    const Character* character = accounts.FindCharacter(characterName);
    if (!character)
        character = &accounts.AddCharacter(accounts.AddAccount(characterName, NewUniqueId()), characterName);
    return accounts.FindAccount(character->accountId)->IssueToken();
}

std::vector<Arrival> StandIn::Received(MessageId id) const {
    std::vector<Arrival> arrivals;
    std::ranges::copy_if(_received, std::back_inserter(arrivals), [&](const Arrival& one) { return one.id == id; });
    return arrivals;
}

Peer& StandIn::Admit(uint16_t port) {
    Peer& peer = _peers.emplace_back(++_lastPeerId, port);
    Log::Guard("stand-in greeting", [&] { OnConnected.Raise(peer); });
    return peer;
}

void StandIn::Handle(Peer& peer, Arrival arrival) {
    arrival.time = Now();
    arrival.serverPort = peer.ServerPort();
    if (!_options.dataFolder) _received.push_back(arrival);
    // Steering and pings change nothing that is kept but where he stands, which the periodic save keeps.
    if (arrival.id != MessageId::PlayerInput && arrival.id != MessageId::Ping) SaveSoon();

    // Copies, because a handler may add, replace or restore handlers.
    const auto replacement = _replacements.find(arrival.id);
    const auto handlers = replacement == _replacements.end() ? _handlers[arrival.id] : std::vector{replacement->second};
    // A handler may have a bot handle a message of its own meanwhile, which shares nothing with this one.
    StateBag outer = std::exchange(_thisMessage, StateBag());
    for (const Handler& handler : handlers) {
        if (handler) Log::Guard("stand-in " + ToString(arrival.id), [&] { handler(peer, arrival.payload); });
    }
    _thisMessage = std::move(outer);
}

void StandIn::Leave(Peer& peer) {
    if (peer.character) Log::Guard("stand-in farewell", [&] { OnSceneLeft.Raise(peer); });
    peer.character = nullptr;
}

void StandIn::Dismiss(Peer& peer) {
    if (peer.character) SaveSoon();
    Leave(peer);
    _peers.remove_if([address = &peer](const Peer& other) { return &other == address; });
}

}  // namespace cinder::standin
