#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/kit/kit_texts.h"
#include "engine/assets/asset.h"
#include "engine/platform/web/http_message.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class MapEditorUI;
class Texture;

/// The one web client of the map editor's online services: the shared maps, the shared items, the ground cover of the
/// player's base and the copies of his characters. Every request is a form POST that carries the account token first,
/// waits at most 30 s and reads one JSON reply into `Response`; it ends in exactly one of its two callbacks, with the
/// reply or with a text for the player. It also keeps the previews fetched so far, and which file each download of a
/// shared map was stored under.
class SharedMapsApi {
public:
    static constexpr std::string_view kMapsScript = "maps/shared_maps.php";
    static constexpr std::string_view kItemsScript = "maps/shared_items.php";
    static constexpr std::string_view kBaseTerrainScript = "maps/base_terrain.php";
    static constexpr std::string_view kDownloadPreference = "SharedMap.File.";

    static constexpr std::string_view kNoAccount = "Нужен вход в аккаунт";
    static constexpr std::string_view kUnavailable = "Сервис пока недоступен";
    static constexpr std::string_view kNoConnection = "Нет связи с сервером";
    static constexpr std::string_view kUnreadable = "Сервер ответил непонятно";
    static constexpr std::string_view kServerError = "Ошибка сервера";

    /// The largest preview that is decoded: a bigger one, by its header, is no picture.
    static constexpr int kPreviewWidth = 320;
    static constexpr int kPreviewHeight = 200;

    struct MapInfo {
        int32_t id = 0;
        std::string title;
        std::string author;
        int32_t sizeX = 0;
        int32_t sizeY = 0;
        int32_t objects = 0;
        float rating = 0;
        int32_t votes = 0;
        int32_t downloads = 0;
        bool mine = false;
        bool hidden = false;
        bool hasPreview = false;
        bool protectedWork = false;
        int32_t myVote = 0;

        static void Fields(auto& field, auto& self) {
            field("id", self.id);
            field("title", self.title);
            field("author", self.author);
            field("sizeX", self.sizeX);
            field("sizeY", self.sizeY);
            field("objects", self.objects);
            field("rating", self.rating);
            field("votes", self.votes);
            field("downloads", self.downloads);
            field("mine", self.mine);
            field("hidden", self.hidden);
            field("hasPreview", self.hasPreview);
            field("protectedWork", self.protectedWork);
            field("myVote", self.myVote);
        }
    };

    struct ItemInfo {
        int32_t id = 0;
        std::string title;
        std::string author;
        /// The picture, as Base64 of a PNG, sent with the list.
        std::string png;
        /// 1 an item, 0 decor.
        int32_t kind = 0;
        float rating = 0;
        int32_t votes = 0;
        int32_t downloads = 0;
        bool mine = false;
        bool hidden = false;
        int32_t myVote = 0;

        static void Fields(auto& field, auto& self) {
            field("id", self.id);
            field("title", self.title);
            field("author", self.author);
            field("png", self.png);
            field("kind", self.kind);
            field("rating", self.rating);
            field("votes", self.votes);
            field("downloads", self.downloads);
            field("mine", self.mine);
            field("hidden", self.hidden);
            field("myVote", self.myVote);
        }
    };

    /// One thing that a character's copy wears or carries.
    struct SnapItem {
        int32_t slot = 0;
        /// Entries below 1 are skipped.
        int32_t qty = 0;
        int32_t mag = 0;
        /// The item's name as the game's items know it.
        std::string name;
        /// The loaded ammunition's key; may be empty.
        std::string ammo;

        static void Fields(auto& field, auto& self) {
            field("slot", self.slot);
            field("qty", self.qty);
            field("mag", self.mag);
            field("name", self.name);
            field("ammo", self.ammo);
        }
    };

    /// A character of the account, with what his shelter and his clan's territory carry.
    struct BaseInfo {
        std::string name;
        /// Empty without a clan.
        std::string clan;
        bool leader = false;
        /// The shelter carries ground cover already.
        bool home = false;
        /// The clan's territory carries ground cover already.
        bool clanSet = false;

        static void Fields(auto& field, auto& self) {
            field("name", self.name);
            field("clan", self.clan);
            field("leader", self.leader);
            field("home", self.home);
            field("clanSet", self.clanSet);
        }
    };

    /// The reply of every action of every script. A key that the reply lacks leaves its field as it is here; a text or
    /// a list that it lacks stays absent, which is not the same as empty.
    struct Response {
        bool ok = false;
        std::optional<std::string> error;
        std::optional<std::vector<MapInfo>> maps;
        std::optional<std::vector<ItemInfo>> items;
        /// A downloaded item's file text.
        std::optional<std::string> item;
        std::optional<std::vector<std::string>> characters;
        bool hasMore = false;
        bool already = false;
        /// -1 when it was not sent.
        int32_t myCount = -1;
        int32_t limit = 0;
        std::optional<std::string> title;
        /// A downloaded map's document.
        std::optional<std::string> map;
        /// Base64 of a PNG.
        std::optional<std::string> png;
        float rating = 0;
        int32_t votes = 0;
        int32_t myVote = 0;
        std::optional<std::vector<BaseInfo>> bases;
        std::optional<std::string> name;
        int32_t level = 0;
        int32_t coins = 0;
        std::optional<std::vector<SnapItem>> ammunitions;
        std::optional<std::vector<SnapItem>> inventory;
        int32_t cells = 0;
        // The signature of a downloaded map.
        int32_t protectionId = 0;
        int32_t protectionAccountId = 0;
        int32_t protectionPlayerId = 0;
        int32_t protectionCreated = 0;
        int32_t protectionVersion = 0;
        std::optional<std::string> protectedAuthor;
        /// Lower-case hexadecimal SHA-256 of the map's text.
        std::optional<std::string> protectionHash;
        /// Base64.
        std::optional<std::string> protectionSignature;

        static void Fields(auto& field, auto& self) {
            field("ok", self.ok);
            field("error", self.error);
            field("maps", self.maps);
            field("items", self.items);
            field("item", self.item);
            field("characters", self.characters);
            field("hasMore", self.hasMore);
            field("already", self.already);
            field("myCount", self.myCount);
            field("limit", self.limit);
            field("title", self.title);
            field("map", self.map);
            field("png", self.png);
            field("rating", self.rating);
            field("votes", self.votes);
            field("myVote", self.myVote);
            field("bases", self.bases);
            field("name", self.name);
            field("level", self.level);
            field("coins", self.coins);
            field("ammunitions", self.ammunitions);
            field("inventory", self.inventory);
            field("cells", self.cells);
            field("protectionId", self.protectionId);
            field("protectionAccountId", self.protectionAccountId);
            field("protectionPlayerId", self.protectionPlayerId);
            field("protectionCreated", self.protectionCreated);
            field("protectionVersion", self.protectionVersion);
            field("protectedAuthor", self.protectedAuthor);
            field("protectionHash", self.protectionHash);
            field("protectionSignature", self.protectionSignature);
        }
    };

    /// Caller's fields, sent in this order after the token. An absent value is sent as an empty field.
    using Fields = std::vector<std::pair<std::string, std::optional<std::string>>>;
    using OnReply = std::function<void(Response)>;
    using OnError = std::function<void(std::string)>;
    using OnPreview = std::function<void(Asset<Texture>)>;

    /// Reads the token of the start-up's token store, when there is one; a failure is only logged.
    static void CaptureToken();
    /// The account's token; the one read last while there is no token store. Absent until one was read.
    static std::optional<std::string> Token();
    static bool HasAccount();

    /// The address of a script of the web API.
    static std::string UrlOf(std::string_view script);

    /// A request to the shared maps' script. To be started on a live host: a window, the publisher's or the editor.
    /// With both `kit` and `busy`, the kit shows the busy notice while it runs. Stopping the routine aborts the
    /// request, and it then calls neither callback.
    static Routine Post(MapEditorUI* kit, Fields fields, std::optional<KitTexts::Text> busy, OnReply onReply,
                        OnError onError);
    static Routine Post(MapEditorUI* kit, std::string script, Fields fields, std::optional<KitTexts::Text> busy,
                        OnReply onReply, OnError onError);

    /// Requests started and not yet ended or stopped.
    static int32_t Pending() { return _pending; }
    static void SetPending(int32_t value) { _pending = value; }

    /// Calls back once, with the map's preview or null; one already fetched comes at once and sends nothing.
    static Routine LoadPreview(int32_t id, OnPreview onPreview);
    static void ForgetPreview(int32_t id);
    /// The previews fetched so far.
    static const std::map<int32_t, Asset<Texture>>& Previews() { return _previews; }
    /// A picture of at most 320 by 200 pixels from Base64 of a PNG; the size is read from its header first. Null for
    /// anything else.
    static Asset<Texture> DecodePreview(std::string_view base64, std::string name);

    /// Keeps the file that a shared map was downloaded into, at once.
    static void RememberDownload(int32_t id, std::string_view fileName);
    /// That file while it is still there. A key that names a file no longer there is deleted.
    static std::optional<std::string> DownloadedFile(int32_t id);

    /// The player's text for a request that got no usable reply, or for a refusal; none for a success.
    static std::optional<std::string> ErrorOf(const HttpResponse& failure);
    static std::optional<std::string> ErrorOf(const Response& reply);

private:
    static inline int32_t _pending = 0;
    static inline std::optional<std::string> _token;
    static inline std::map<int32_t, Asset<Texture>> _previews;
};

}  // namespace cinder
