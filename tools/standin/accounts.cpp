#include "tools/standin/accounts.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"

namespace cinder::standin {
namespace {

std::string Digest(std::string_view secret) {
    return ToHex(Sha256(AsBytes(secret)));
}

// Gives the first match in list order. The pointer stays good while other records come and go, as
// list nodes do not move.
template <class T>
T* FindIn(std::list<T>& records, auto matches) {
    const auto found = std::ranges::find_if(records, matches);
    return found == records.end() ? nullptr : &*found;
}

template <class T>
Json SaveAll(const std::list<T>& records) {
    Json::Array saved;
    // The state bag goes under "state", beside the record's own fields, where `LoadAll` looks for
    // it.
    for (const T& record : records) saved.push_back(ToJsonValue(record).Set("state", record.SaveState()));
    return saved;
}

template <class T>
void LoadAll(const Json& saved, std::list<T>& records) {
    for (const Json& item : saved.Items()) {
        // The record is read in place, after those already in the list; nothing is cleared first.
        T& record = records.emplace_back();
        if (const auto read = ReadJsonValue(item, record); !read) throw std::runtime_error(read.error());
        record.LoadState(item["state"]);
    }
}

}  // namespace

void Account::SetPassword(std::string_view text) {
    // The id is part of what is hashed: for account 7 and "abc" that is "7:abc". A changed id
    // would make the stored password fail.
    password = Digest(fmt::format("{}:{}", id, text));
}

bool Account::HasPassword(std::string_view text) const {
    return password == Digest(fmt::format("{}:{}", id, text));
}

std::string Account::IssueToken() {
    std::string token = NewUniqueId();
    // Added to the earlier tokens, so other sessions of the account go on.
    tokens.push_back(Digest(token));
    return token;
}

std::string Account::TokenDigest(std::string_view token) {
    return Digest(token);
}

void Account::RevokeToken(std::string_view token) {
    std::erase(tokens, Digest(token));
}

Account& Accounts::AddAccount(std::string login, std::string_view password) {
    // With the shared counter, a first account gets 1 and its first character 2.
    Account& account = _accounts.emplace_back(Account{.id = ++_lastId, .login = std::move(login)});
    // Needs the id, which is set above.
    account.SetPassword(password);
    return account;
}

Account* Accounts::FindAccount(std::string_view login) {
    return FindIn(_accounts, [&](const Account& account) { return EqualsIgnoreCase(account.login, login); });
}

Account* Accounts::FindAccount(int32_t id) {
    return FindIn(_accounts, [&](const Account& account) { return account.id == id; });
}

Account* Accounts::FindByToken(std::string_view token) {
    const std::string digest = Digest(token);
    return FindIn(_accounts, [&](const Account& account) { return std::ranges::count(account.tokens, digest) > 0; });
}

Character& Accounts::AddCharacter(const Account& account, std::string name) {
    return _characters.emplace_back(Character{.id = ++_lastId, .accountId = account.id, .name = std::move(name)});
}

void Accounts::RemoveCharacter(const Character& character) {
    const auto found = std::ranges::find(_characters, character.id, &Character::id);
    // Splicing moves the node itself, so references to the character hold, while searches and
    // `Save` pass it by.
    if (found != _characters.end()) _removed.splice(_removed.end(), _characters, found);
}

Character* Accounts::FindCharacter(std::string_view name) {
    return FindIn(_characters, [&](const Character& character) { return EqualsIgnoreCase(character.name, name); });
}

Character* Accounts::FindCharacter(int32_t id) {
    return FindIn(_characters, [id](const Character& character) { return character.id == id; });
}

std::vector<Character*> Accounts::CharactersOf(const Account& account) {
    std::vector<Character*> owned;
    for (Character& character : _characters) {
        if (character.accountId == account.id) owned.push_back(&character);
    }
    return owned;
}

Json Accounts::Save() const {
    return Json().Set("lastId", _lastId).Set("accounts", SaveAll(_accounts)).Set("characters", SaveAll(_characters));
}

void Accounts::Load(const Json& saved) {
    // Restored so that new ids go on after the loaded ones.
    _lastId = saved["lastId"].AsInt().value_or(0);
    LoadAll(saved["accounts"], _accounts);
    LoadAll(saved["characters"], _characters);
}

}  // namespace cinder::standin
