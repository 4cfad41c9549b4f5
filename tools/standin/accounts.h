#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "tools/standin/state_bag.h"

namespace cinder::standin {

/// Where a new character begins.
inline constexpr int32_t kFirstScene = 3;
/// The players' own grounds, where they build: each one's shelter, and his clan's territory.
inline constexpr int32_t kHomeScene = 23;
inline constexpr int32_t kClanTerritoryScene = 39;
/// Each character's shelter is a scene of its own here, which its builds, its creatures and whoever stands there share
/// and no other shelter sees; every client knows each of them as `kHomeScene`. They are numbered from this one, by the
/// character's id.
inline constexpr int32_t kFirstShelter = 1'000'000;
constexpr int32_t ShelterOf(int32_t character) {
    return kFirstShelter + character;
}
constexpr bool IsShelter(int32_t scene) {
    return scene >= kFirstShelter;
}
/// The character whose shelter it is.
constexpr int32_t HostOf(int32_t shelter) {
    return shelter - kFirstShelter;
}
/// The dungeons' scene, whose floors are laid out anew for each run.
inline constexpr int32_t kDungeonScene = 22;
/// Each dungeon run, a lone player's or a group's, is a scene of its own here, with its floor's walk grid, its
/// creatures and its players, which no other run sees; every client knows each of them as `kDungeonScene`. They are
/// numbered from this one, by the run's session id, below the shelters.
inline constexpr int32_t kFirstDungeonRun = 500'000;
constexpr int32_t DungeonRunScene(int32_t session) {
    return kFirstDungeonRun + session;
}
constexpr bool IsDungeonRun(int32_t scene) {
    return scene >= kFirstDungeonRun && scene < kFirstShelter;
}
/// The scene as clients know it: `kHomeScene` for every shelter, `kDungeonScene` for every dungeon run.
constexpr int32_t SceneSeen(int32_t scene) {
    return IsShelter(scene) ? kHomeScene : IsDungeonRun(scene) ? kDungeonScene : scene;
}
/// Where a character goes or stands who is sent to `scene`: to the shelter scene is to his own shelter.
constexpr int32_t SceneFor(int32_t character, int32_t scene) {
    return scene == kHomeScene ? ShelterOf(character) : scene;
}

struct Account : StateBag {
    int32_t id = 0;
    std::string login;
    std::string email;
    bool isGuest = false;
    // Digests: the secrets themselves are not kept.
    std::string password;
    std::vector<std::string> tokens;

    void SetPassword(std::string_view text);
    bool HasPassword(std::string_view text) const;
    /// A new session token, which is good until it is revoked.
    std::string IssueToken();
    void RevokeToken(std::string_view token);
    /// How `tokens` keeps a token.
    static std::string TokenDigest(std::string_view token);

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("login", self.login);
        field("email", self.email);
        field("isGuest", self.isGuest);
        field("password", self.password);
        field("tokens", self.tokens);
    }
};

struct Character : StateBag {
    int32_t id = 0;
    int32_t accountId = 0;
    std::string name;
    std::string look;
    int32_t level = 1;
    int32_t money = 0;
    int32_t scene = kFirstScene;
    Vec2 position{};

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("accountId", self.accountId);
        field("name", self.name);
        field("look", self.look);
        field("level", self.level);
        field("money", self.money);
        field("scene", self.scene);
        field("position", self.position);
    }
};

/// All accounts and their characters. References to them stay good; searches ignore case, and give null on a miss.
class Accounts {
public:
    Account& AddAccount(std::string login, std::string_view password);
    Account* FindAccount(std::string_view login);
    Account* FindAccount(int32_t id);
    Account* FindByToken(std::string_view token);

    Character& AddCharacter(const Account& account, std::string name);
    /// It can no longer be found, though a peer that is playing it may go on.
    void RemoveCharacter(const Character& character);
    Character* FindCharacter(std::string_view name);
    Character* FindCharacter(int32_t id);
    std::vector<Character*> CharactersOf(const Account& account);

    std::list<Account>& AllAccounts() { return _accounts; }

    Json Save() const;
    /// Throws when `saved` is not what `Save` gave.
    void Load(const Json& saved);

private:
    int32_t _lastId = 0;
    std::list<Account> _accounts;
    std::list<Character> _characters;
    std::list<Character> _removed;
};

}  // namespace cinder::standin
