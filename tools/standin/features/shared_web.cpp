// The map editor's web scripts: the maps and the items that players share, signed downloads included, the ground
// cover of a character's shelter or clan territory, and read-only copies of characters for local play.

#include "tools/standin/features/shared_web.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/crypto/rsa.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// Both limits are per account, and maps and items are counted apart.
constexpr int kMapLimit = 3;
constexpr int kItemLimit = 20;
constexpr int kMapsPerPage = 8;
constexpr int kItemsPerPage = 12;
// Holds for maps and items alike, counted in UTF-16 units after trimming.
constexpr int kShortestTitle = 3;
/// A map's title is as long as the editor's prompt for it takes, an item's as its own prompt and its reader take.
constexpr int kLongestMapTitle = 40;
constexpr int kLongestItemTitle = 30;
constexpr int kLongestItemId = 24;
// The size limits are in bytes of the text as received: 4 << 20 is 4194304.
constexpr size_t kLargestMap = size_t{4} << 20;
// This bounds the Base64 text, so the picture itself can take at most three quarters of it, 384
// KiB.
constexpr size_t kLargestPreview = size_t{512} << 10;
// The item's picture lies inside its file, so it counts towards this limit.
constexpr size_t kLargestItem = size_t{128} << 10;
constexpr size_t kLargestTerrain = size_t{16} << 20;
/// Reports from as many accounts hide a map or an item from the others.
constexpr size_t kReportsToHide = 3;
// The first line of the text that Signed signs; a different heading gives a different signature
// for the same map.
constexpr std::string_view kSignedHeading = "CINDERBARROW_MAP_V1";
constexpr std::string_view kReasons[] = {"title", "empty", "stolen", "other"};

/// A map or an item that a player shared.
struct Shared {
    int32_t id = 0;
    int32_t accountId = 0;
    int32_t characterId = 0;
    std::string author;
    std::string title;
    /// The map document's or the item file's text.
    std::string text;
    /// Base64 of a PNG: a map's preview, an item's picture.
    std::string png;
    // Set for items alone, to 0 or 1; the sizes and the object count below are set for maps alone.
    int32_t kind = 0;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t objects = 0;
    // In seconds since 1970, and part of the signed text.
    int64_t created = 0;
    int32_t downloads = 0;
    /// Stars by account.
    std::map<int32_t, int32_t> votes;
    std::vector<int32_t> reporters;

    // Report adds an account once at most, so the length of the list is a number of different
    // accounts.
    bool Hidden() const { return reporters.size() >= kReportsToHide; }
    // The mean of the stars: votes of 4 and 5 give 4.5. Without votes it is 0, which also avoids a
    // division by zero.
    float Rating() const {
        if (votes.empty()) return 0;
        int32_t sum = 0;
        for (const auto& [account, stars] : votes) sum += stars;
        return static_cast<float>(sum) / static_cast<float>(votes.size());
    }

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("accountId", self.accountId);
        field("characterId", self.characterId);
        field("author", self.author);
        field("title", self.title);
        field("text", self.text);
        field("png", self.png);
        field("kind", self.kind);
        field("sizeX", self.sizeX);
        field("sizeY", self.sizeY);
        field("objects", self.objects);
        field("created", self.created);
        field("downloads", self.downloads);
        field("votes", self.votes);
        field("reporters", self.reporters);
    }
};

/// What a character's shelter and his clan's territory carry.
struct GroundCover {
    // The terrain text as it was installed; empty means no cover. A clan's cover is not here but
    // in SharedWork::clanCover.
    std::string home;

    static void Fields(auto& field, auto& self) { field("home", self.home); }
};

// What the four scripts share over the whole server. Maps and items draw their ids from the one
// counter, which only rises, so the id of a deleted work is not given out again. New works go to
// the end of their vector, and the lists rely on that for their order.
struct SharedWork {
    static constexpr std::string_view kSavedAs = "sharedWork";
    int32_t lastId = 0;
    std::vector<Shared> maps;
    std::vector<Shared> items;
    /// By character id.
    std::map<int32_t, GroundCover> cover;
    /// The clans' territories, by clan name.
    std::map<std::string, std::string> clanCover;

    static void Fields(auto& field, auto& self) {
        field("lastId", self.lastId);
        field("maps", self.maps);
        field("items", self.items);
        field("cover", self.cover);
        field("clanCover", self.clanCover);
    }
};

WebReply Ok(Json reply = Json::Object()) {
    return WebReply::Of(reply.Set("ok", true));
}

// A refusal is an ordinary reply with ok set to false and the reason as text for the person.
WebReply Refuse(std::string_view why) {
    return WebReply::Of(Json().Set("ok", false).Set("error", why));
}

// Form fields arrive as text and are read as JSON: "12" gives 12, while an empty field or a bare
// word gives nothing, and the caller picks the default.
std::optional<int32_t> NumberOf(const WebRequest& request, const std::string& field) {
    const auto json = Json::Parse(request[field]);
    return json ? json->AsInt() : std::nullopt;
}

/// One script: the account behind the token, and the action asked for.
class Script {
public:
    // The request is kept by reference, so a Script must not outlive the handler call that made
    // it. The flag chooses between items and maps for all that follows.
    Script(StandIn& server, const WebRequest& request, bool items)
        : _server(server),
          _request(request),
          _items(items),
          _account(server.accounts.FindByToken(request["authorizationToken"])) {}

    WebReply Answer() {
        // The account is null for an unknown token. The methods below dereference it without a
        // test, so this check has to come first.
        if (!_account) return Refuse("Сессия недействительна. Войдите снова.");
        const std::string action = _request["action"];
        if (action == "list") return List();
        if (action == "get") return Get();
        if (action == "rate") return Rate();
        if (action == "report") return Report();
        if (action == "delete") return Delete();
        if (action == "prepare") return Prepare();
        if (action == "upload") return Upload();
        // Maps alone have this action, since an item's picture already comes with its line in the
        // list.
        if (action == "preview" && !_items) return Preview();
        return Refuse("Неизвестное действие");
    }

private:
    // The one place that picks the collection; the other methods go through it and so serve maps
    // and items alike.
    std::vector<Shared>& All() {
        SharedWork& work = _server.State<SharedWork>();
        return _items ? work.items : work.maps;
    }
    int Limit() const { return _items ? kItemLimit : kMapLimit; }
    int32_t MyCount() { return static_cast<int32_t>(std::ranges::count(All(), _account->id, &Shared::accountId)); }
    // A missing or unreadable id is looked up as 0, which no stored work has, as ids start at 1.
    // The pointer leads into the vector and is void once a work is added or erased.
    Shared* Find() {
        const std::optional<int32_t> id = NumberOf(_request, "id");
        const auto found = std::ranges::find(All(), id.value_or(0), &Shared::id);
        return found == All().end() ? nullptr : &*found;
    }
    std::string_view Missing() const { return _items ? "Предмет не найден" : "Карта не найдена"; }
    Character* OwnCharacter(std::string_view name) {
        for (Character* own : _server.accounts.CharactersOf(*_account)) {
            if (FoldCase(own->name) == FoldCase(name)) return own;
        }
        return nullptr;
    }

    // A line of a list as this account sees it: mine and myVote depend on who asks, and myVote is
    // 0 when he has not voted. The work's text is left out and comes with Get.
    Json Line(const Shared& shared) const {
        Json line = Json()
                        .Set("id", shared.id)
                        .Set("title", shared.title)
                        .Set("author", shared.author)
                        .Set("rating", shared.Rating())
                        .Set("votes", static_cast<int32_t>(shared.votes.size()))
                        .Set("downloads", shared.downloads)
                        .Set("mine", shared.accountId == _account->id)
                        .Set("hidden", shared.Hidden())
                        .Set("myVote", shared.votes.contains(_account->id) ? shared.votes.at(_account->id) : 0);
        if (_items) return line.Set("png", shared.png).Set("kind", shared.kind);
        // A map's line says only whether there is a preview; the picture is fetched by the preview
        // action.
        return line.Set("sizeX", shared.sizeX)
            .Set("sizeY", shared.sizeY)
            .Set("objects", shared.objects)
            .Set("hasPreview", !shared.png.empty())
            .Set("protectedWork", true);
    }
    Json Lines(const std::vector<const Shared*>& shared) const {
        Json lines = Json::Array();
        for (const Shared* each : shared) lines.Append(Line(*each));
        return lines;
    }
    // Hidden works are included, so an author still sees what reports have hidden from others. The
    // newest comes first.
    std::vector<const Shared*> Own() {
        std::vector<const Shared*> own;
        for (const Shared& shared : All()) {
            if (shared.accountId == _account->id) own.push_back(&shared);
        }
        std::ranges::reverse(own);
        return own;
    }

    WebReply List() {
        const std::string sort = _request["sort"];
        const bool mine = _request["mine"] == "1" || sort == "mine";
        // Without a kind the value is -1, which switches the filter off.
        const int32_t kind = NumberOf(_request, "kind").value_or(-1);
        std::vector<const Shared*> shown;
        for (const Shared& shared : All()) {
            const bool own = shared.accountId == _account->id;
            // In the list of one's own works the others are dropped. In the common list a hidden
            // work is dropped unless it is one's own.
            if (mine ? !own : shared.Hidden() && !own) continue;
            if (_items && kind >= 0 && shared.kind != kind) continue;
            shown.push_back(&shared);
        }
        std::ranges::reverse(shown);  // The newest first; the sorts below keep that order among equals.
        if (sort == "top") std::ranges::stable_sort(shown, std::greater{}, &Shared::Rating);
        if (sort == "popular") std::ranges::stable_sort(shown, std::greater{}, &Shared::downloads);
        const int perPage = _items ? kItemsPerPage : kMapsPerPage;
        // A negative page is read as the first one.
        const int page = std::max(0, NumberOf(_request, "page").value_or(0));
        // Both ends are clamped to the list. With 20 maps, page 2 runs from 16 to 20 and has no
        // more after it, and page 3 runs from 20 to 20 and is empty rather than out of range.
        const auto first = std::min(shown.size(), static_cast<size_t>(page) * perPage);
        const auto end = std::min(shown.size(), first + perPage);
        return Ok(Json()
                      .Set(_items ? "items" : "maps", Lines({shown.begin() + first, shown.begin() + end}))
                      .Set("hasMore", end < shown.size())
                      .Set("myCount", MyCount())
                      .Set("limit", Limit()));
    }

    WebReply Get() {
        Shared* shared = Find();
        // A hidden work is refused in the same words as one that does not exist.
        if (!shared || (shared->Hidden() && shared->accountId != _account->id)) return Refuse(Missing());
        // An author who takes his own work back counts no download, as his line in the list does not.
        if (shared->accountId != _account->id) ++shared->downloads;
        if (_items) return Ok(Json().Set("item", shared->text).Set("title", shared->title));
        return Ok(Signed(*shared).Set("title", shared->title));
    }

    /// The map with its signature record, as the service signs it.
    Json Signed(const Shared& shared) {
        // A copy, so that the tampering below reaches the reply and not the stored map.
        std::string text = shared.text;
        const auto digest = Sha256({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        const std::string hash = ToLower(ToHex(digest));
        const auto created = static_cast<int32_t>(shared.created);
        // Six lines without a line break at the end: heading, map id, account id, character id,
        // time and hash. Whoever verifies the signature has to build the same text from the
        // protection fields, in this order. The map itself is covered through its hash.
        const std::string signedText = fmt::format("{}\n{}\n{}\n{}\n{}\n{}", kSignedHeading, shared.id,
                                                   shared.accountId, shared.characterId, created, hash);
        const Bytes signature =
            _server.Key().Sign({reinterpret_cast<const uint8_t*>(signedText.data()), signedText.size()});
        // Runs after hashing and signing, so the text that is sent no longer matches its hash. The
        // last character becomes a space, or a tab where it was a space already, so it changes in
        // either case.
        if (_server.State<SharedWebFaults>().tamper && !text.empty()) text.back() = text.back() == ' ' ? '\t' : ' ';
        return Json()
            .Set("map", text)
            .Set("protectionId", shared.id)
            .Set("protectionAccountId", shared.accountId)
            .Set("protectionPlayerId", shared.characterId)
            .Set("protectionCreated", created)
            .Set("protectionVersion", 1)
            .Set("protectedAuthor", shared.author)
            .Set("protectionHash", hash)
            .Set("protectionSignature", ToBase64(signature));
    }

    WebReply Rate() {
        Shared* shared = Find();
        if (!shared) return Refuse(Missing());
        const int32_t stars = NumberOf(_request, "stars").value_or(0);
        if (stars < 1 || stars > 5) return Refuse("Оценка — от 1 до 5 звёзд");
        if (shared->accountId == _account->id) {
            return Refuse(_items ? "Свой предмет оценивать нельзя" : "Свою карту оценивать нельзя");
        }
        // Votes are keyed by account, so rating again replaces the earlier stars and does not add
        // a vote.
        shared->votes[_account->id] = stars;
        return Ok(Json()
                      .Set("rating", shared->Rating())
                      .Set("votes", static_cast<int32_t>(shared->votes.size()))
                      .Set("myVote", stars));
    }

    WebReply Report() {
        Shared* shared = Find();
        if (!shared) return Refuse(Missing());
        if (std::ranges::find(kReasons, _request["reason"]) == std::end(kReasons)) return Refuse("Неизвестная причина");
        if (shared->accountId == _account->id) return Refuse("На своё жаловаться нельзя");
        // A repeated report is still answered with ok, but is marked as already made and not
        // counted again.
        if (std::ranges::find(shared->reporters, _account->id) != shared->reporters.end())
            return Ok(Json().Set("already", true));
        // The third account to get here makes the work hidden.
        shared->reporters.push_back(_account->id);
        return Ok(Json().Set("already", false));
    }

    WebReply Delete() {
        Shared* shared = Find();
        // Another's work is answered as if it did not exist.
        if (!shared || shared->accountId != _account->id) return Refuse(Missing());
        // The id is copied into the lambda because erasing shifts the elements, and the pointer
        // would then lead to another work.
        std::erase_if(All(), [id = shared->id](const Shared& each) { return each.id == id; });
        return Ok(Json().Set("myCount", MyCount()));
    }

    // What an author needs before an upload: the characters he may sign with, how much of the
    // limit is used, and the works he could replace.
    WebReply Prepare() {
        Json names = Json::Array();
        for (const Character* own : _server.accounts.CharactersOf(*_account)) names.Append(own->name);
        return Ok(Json()
                      .Set("characters", names)
                      .Set("myCount", MyCount())
                      .Set("limit", Limit())
                      .Set(_items ? "items" : "maps", Lines(Own())));
    }

    // Nothing stored changes until the title, the character and the file have passed, so a refused
    // upload leaves the earlier works as they were.
    WebReply Upload() {
        const std::string title = Trim(_request["title"]);
        const int longest = _items ? kLongestItemTitle : kLongestMapTitle;
        if (Utf16Length(title) < kShortestTitle || Utf16Length(title) > longest) {
            return Refuse(fmt::format("Название — от {} до {} символов", kShortestTitle, longest));
        }
        const Character* character = OwnCharacter(_request["character_name"]);
        if (!character) return Refuse("Персонаж не найден");
        // The id stays 0 until it is known whether this replaces a work or adds one.
        Shared made{.accountId = _account->id, .characterId = character->id, .author = character->name, .title = title};
        if (const std::optional<std::string> refused = _items ? ReadItem(made) : ReadMap(made)) return Refuse(*refused);
        made.created = _server.UnixMilliseconds() / 1000;

        const int32_t replaced = NumberOf(_request, "replace_id").value_or(0);
        // Handled before the limit, so an account with all its places taken can still replace a
        // work. The new one keeps the old id and place in the order, while its votes and downloads
        // start afresh.
        if (replaced != 0) {
            const auto old = std::ranges::find(All(), replaced, &Shared::id);
            if (old == All().end() || old->accountId != _account->id) return Refuse(Missing());
            made.id = old->id;
            *old = std::move(made);
            return Ok();
        }
        if (MyCount() >= Limit()) {
            return Refuse(_items ? fmt::format("Можно выложить не больше {} предметов", kItemLimit)
                                 : fmt::format("Можно выложить не больше {} карт", kMapLimit));
        }
        // The counter is raised only here, so refused uploads and replacements use up no id.
        made.id = ++_server.State<SharedWork>().lastId;
        All().push_back(std::move(made));
        return Ok();
    }

    // Fills the map's fields and returns the reason for a refusal, or nothing when the map is
    // good. The sizes are checked before the text is parsed.
    std::optional<std::string> ReadMap(Shared& made) {
        made.text = _request["map"];
        made.png = _request["preview"];
        if (made.text.size() > kLargestMap) return "Карта слишком большая";
        if (made.png.size() > kLargestPreview) return "Превью слишком большое";
        const auto map = Json::Parse(made.text);
        if (!map || !map->IsObject()) return "Карта повреждена";
        // A size that is missing or not a number becomes 0 and does not refuse the map; objects
        // that are not an array count as none.
        made.sizeX = (*map)["sizeX"].AsInt().value_or(0);
        made.sizeY = (*map)["sizeY"].AsInt().value_or(0);
        made.objects = (*map)["objects"].IsArray() ? static_cast<int32_t>((*map)["objects"].Items().size()) : 0;
        return std::nullopt;
    }

    std::optional<std::string> ReadItem(Shared& made) {
        made.text = _request["item"];
        if (made.text.size() > kLargestItem) return "Предмет слишком большой";
        const auto item = Json::Parse(made.text);
        // The item may have failed to parse, and that is refused only below, so the reads here
        // test it first.
        const std::string id = item ? (*item)["id"].AsString().value_or("") : "";
        made.png = item ? (*item)["png"].AsString().value_or("") : "";
        // One to 24 digits and small Latin letters: "lamp2" passes, "Lamp" and "lamp_2" do not.
        const bool idIsSafe = !id.empty() && id.size() <= kLongestItemId &&
                              std::ranges::all_of(id, [](char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'z'); });
        if (!item || !item->IsObject() || !idIsSafe || made.png.empty()) return "Файл предмета повреждён";
        // Any kind but 1, a missing one included, is stored as 0.
        made.kind = (*item)["kind"].AsInt().value_or(0) == 1 ? 1 : 0;
        return std::nullopt;
    }

    WebReply Preview() {
        const Shared* shared = Find();
        if (!shared || shared->png.empty()) return Refuse("Превью нет");
        return Ok(Json().Set("png", shared->png));
    }

    StandIn& _server;
    const WebRequest& _request;
    bool _items;
    Account* _account;
};

// Prepare reports on all the account's characters and ends there. Remove and install first settle
// whose cover is meant, then work on it through one pointer, so the rules on clans hold for both.
WebReply BaseTerrain(StandIn& server, const WebRequest& request) {
    const Account* account = server.accounts.FindByToken(request["authorizationToken"]);
    if (!account) return Refuse("Сессия недействительна. Войдите снова.");
    SharedWork& work = server.State<SharedWork>();
    const std::string action = request["action"];
    if (action == "prepare") {
        Json bases = Json::Array();
        for (Character* own : server.accounts.CharactersOf(*account)) {
            const ClanRole role = ClanRoleOf(server, *own);
            // A character without a clan has an empty clan name. Nothing is stored under that
            // name, since the clan branch below refuses it before it touches the map.
            const auto clanCover = work.clanCover.find(role.clan);
            bases.Append(Json()
                             .Set("name", own->name)
                             .Set("clan", role.clan)
                             .Set("leader", role.leader)
                             .Set("home", !work.cover[own->id].home.empty())
                             .Set("clanSet", clanCover != work.clanCover.end() && !clanCover->second.empty()));
        }
        return Ok(Json().Set("bases", bases));
    }
    Character* character = nullptr;
    for (Character* own : server.accounts.CharactersOf(*account)) {
        if (FoldCase(own->name) == FoldCase(request["character_name"])) character = own;
    }
    if (!character) return Refuse("Персонаж не найден");
    const std::string target = request["target"];
    // Will point into one of the two maps; elements of a std::map stay where they are when others
    // are added, so it remains valid to the end.
    std::string* cover = nullptr;
    if (target == "home") {
        // This adds an empty entry for a character who had none, which reads the same as no cover.
        cover = &work.cover[character->id].home;
    } else if (target == "clan") {
        const ClanRole role = ClanRoleOf(server, *character);
        if (role.clan.empty()) return Refuse("Персонаж не состоит в клане");
        if (!role.leader) return Refuse("Клановую территорию меняет только лидер клана");
        cover = &work.clanCover[role.clan];
    } else {
        return Refuse("Неизвестная цель");
    }
    if (action == "remove") {
        // The entry stays with an empty text, which the readers treat like a missing one.
        cover->clear();
        return Ok();
    }
    if (action != "install") return Refuse("Неизвестное действие");
    const std::string terrain = request["terrain"];
    // The length is tested first, so a text that is too long is never parsed and fails the check
    // of the cells like a broken one.
    const auto read = terrain.size() <= kLargestTerrain ? Json::Parse(terrain) : Fail("too large");
    // The pointer leads into the parsed document, which has to live as long as the cells are used.
    const Json* cells = read && read->IsObject() ? read->Find("cells") : nullptr;
    // The cells are one flat list with three whole numbers for each: 12 numbers are 4 cells, 13
    // are refused. An empty list passes and gives 0 cells.
    if (!cells || !cells->IsArray() || cells->Items().size() % 3 != 0) return Refuse("Покрытие повреждено");
    if (!std::ranges::all_of(cells->Items(), [](const Json& each) { return each.AsInt().has_value(); })) {
        return Refuse("Покрытие повреждено");
    }
    *cover = terrain;
    return Ok(Json().Set("cells", static_cast<int32_t>(cells->Items().size() / 3)));
}

// Each item carries the number of its slot, so gaps survive: with slots 0 and 2 filled, the list
// has two entries, numbered 0 and 2.
Json Snapped(StandIn& server, const std::vector<StoredSlot>& slots) {
    Json items = Json::Array();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const StoredSlot& stored = slots[slot];
        // Items whose name the server does not know are left out, as empty slots are.
        if (stored.IsEmpty() || !ItemNamed(server, stored.item)) continue;
        items.Append(Json()
                         .Set("slot", static_cast<int32_t>(slot))
                         .Set("qty", stored.amount)
                         .Set("mag", stored.rounds)
                         .Set("name", stored.item)
                         .Set("ammo", stored.ammo));
    }
    return items;
}

// Get copies the level, the money and the two sets of slots into the reply, and takes nothing from
// the character.
WebReply Snapshot(StandIn& server, const WebRequest& request) {
    const Account* account = server.accounts.FindByToken(request["authorizationToken"]);
    if (!account) return Refuse("Сессия недействительна. Войдите снова.");
    const std::string action = request["action"];
    if (action == "list") {
        Json names = Json::Array();
        for (const Character* own : server.accounts.CharactersOf(*account)) names.Append(own->name);
        return Ok(Json().Set("characters", names));
    }
    if (action != "get") return Refuse("Неизвестное действие");
    for (Character* own : server.accounts.CharactersOf(*account)) {
        if (FoldCase(own->name) != FoldCase(request["character_name"])) continue;
        Belongings& belongings = BelongingsOf(*own);
        return Ok(Json()
                      .Set("name", own->name)
                      .Set("level", own->level)
                      .Set("coins", own->money)
                      .Set("ammunitions", Snapped(server, belongings.equipment))
                      .Set("inventory", Snapped(server, belongings.inventory)));
    }
    return Refuse("Персонаж не найден");
}

/// The faults that a person asked for, around a script.
WebReply WithFaults(StandIn& server, WebReply reply) {
    // The script has already run when its reply gets here, so what it stored stays stored even if
    // the person is shown a refusal.
    const SharedWebFaults& faults = server.State<SharedWebFaults>();
    if (!faults.refusal.empty()) reply = Refuse(faults.refusal);
    // 200 stands for no fault and leaves the reply's own status alone.
    if (faults.status != 200) reply.status = faults.status;
    reply.delay = faults.delay;
    return reply;
}

}  // namespace

void InstallSharedWeb(StandIn& server) {
    // Maps and items share the one Script class, and its last argument tells them apart.
    server.web.On("maps/shared_maps.php", [&server](const WebRequest& request) {
        return WithFaults(server, Script(server, request, false).Answer());
    });
    server.web.On("maps/shared_items.php", [&server](const WebRequest& request) {
        return WithFaults(server, Script(server, request, true).Answer());
    });
    server.web.On("maps/base_terrain.php",
                  [&server](const WebRequest& request) { return WithFaults(server, BaseTerrain(server, request)); });
    server.web.On("maps/character_snapshot.php",
                  [&server](const WebRequest& request) { return WithFaults(server, Snapshot(server, request)); });
}

// Looks up with find, so asking adds no entry. An empty text means that the shelter has no cover,
// whether none was installed or it was removed.
std::string HomeCoverOf(StandIn& server, int32_t characterId) {
    const auto& cover = server.State<SharedWork>().cover;
    const auto found = cover.find(characterId);
    return found == cover.end() ? std::string() : found->second.home;
}

std::string ClanCoverOf(StandIn& server, const std::string& clan) {
    const auto& cover = server.State<SharedWork>().clanCover;
    const auto found = cover.find(clan);
    return found == cover.end() ? std::string() : found->second;
}

}  // namespace cinder::standin
