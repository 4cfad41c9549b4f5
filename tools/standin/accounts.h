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
