/*
 * Takes a map through the steps of publishing: local checks, a "prepare" request, the author, the
 * title, if need be the map to replace, and the upload. The steps are windows and requests that
 * return at once, so the state travels in their callbacks: the map and the preparation as shared
 * constant objects, the rest as copies. `done` gets true after a successful upload and false after
 * a refusal, a cancel or a failure. The callbacks hold `this`, so the publisher must live until
 * the last of them has run.
 */
#include "editor/maps/publish/shared_maps_publisher.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/kit/kit_texts.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/preview/map_editor_preview.h"
#include "engine/assets/resources.h"
#include "engine/platform/crypto/encoding.h"

namespace cinder {
namespace {

using KitTexts::Of;

/// The editor's catalog while an editor is open, else the one of the pack, read once.
const MapEditorCatalog* EditorCatalog() {
    if (const MapEditorController* editor = MapEditorController::Instance.Get()) return &editor->Catalog();
    static std::optional<MapEditorCatalog> loaded;
    // Only a successful read is kept. After a missing or unreadable resource the result is null,
    // and the next call tries again.
    if (!loaded) {
        const auto text = Resources::Read(EntryKind::Text, MapEditorCatalog::ResourcePath);
        if (!text) return nullptr;
        auto read = FromJson<MapEditorCatalog>(text->bytes);
        if (!read) return nullptr;
        loaded = std::move(*read);
    }
    return &*loaded;
}

}  // namespace

// Neither the host nor the kit is owned. The host is checked before a request starts, the kit is
// not, so the kit must outlive the publisher.
SharedMapsPublisher::SharedMapsPublisher(Component& host, MapEditorUI& ui) : _host(host), _ui(&ui) {}

int32_t SharedMapsPublisher::EffectiveLimit(const SharedMapsApi::Response& preparation) {
    // A limit of 0 or less counts as not given; taken literally, it would send a first upload to
    // the choice of a map to replace.
    return preparation.limit < 1 ? kDefaultLimit : preparation.limit;
}

std::optional<std::string> SharedMapsPublisher::ClearAuthor(const std::vector<std::string>& characters,
                                                            const std::optional<std::string>& preferred) {
    // The preferred name counts only if the account has it. With characters A and B, a preferred B
    // gives B, while a preferred C gives nothing and the player is asked. With A alone the answer
    // is A, whatever was preferred.
    if (preferred && !preferred->empty() && std::ranges::find(characters, *preferred) != characters.end())
        return preferred;
    if (characters.size() == 1) return characters.front();
    return std::nullopt;
}

void SharedMapsPublisher::Publish(std::optional<MapEditorMap> map, std::optional<std::string> defaultTitle,
                                  std::optional<std::string> characterName, Done done) {
    const auto refuse = [this, &done](KitTexts::Text title, KitTexts::Text message) {
        // `done` is copied into the button's action, so the caller hears of the refusal when the
        // player closes the window, not before.
        _ui->Ask(std::move(title), std::move(message), {{Of("mappublish.ok"), [done] { done(false); }}});
    };
    // The checks run from the map to the account and show the first problem found, before anything
    // is sent.
    if (!map || map->objects.empty()) return refuse(Of("mappublish.title"), Of("mappublish.empty"));
    if (!map->hasSpawn) return refuse(Of("mappublish.title"), Of("mappublish.no_spawn"));
    if (!SharedMapsApi::HasAccount()) return refuse(Of("mappublish.need_account"), Of("mappublish.sign_in"));

    // The later windows and requests share this one map instead of copying it at each step, and
    // being constant it cannot change between them.
    Map shared = std::make_shared<const MapEditorMap>(*std::move(map));
    Post(
        {{"action", "prepare"}}, Of("mappublish.checking"),
        [this, shared, title = defaultTitle.value_or(""), characterName, done](SharedMapsApi::Response reply) {
            auto preparation = std::make_shared<const SharedMapsApi::Response>(std::move(reply));
            std::vector<std::string> characters = preparation->characters.value_or(std::vector<std::string>{});
            // A clear author skips the choice and goes straight to the title.
            if (const auto author = ClearAuthor(characters, characterName))
                return AskTitle(shared, title, *author, preparation, done);
            PickAuthor(
                std::move(characters),
                [this, shared, title, preparation, done](std::string author) {
                    AskTitle(shared, title, std::move(author), preparation, done);
                },
                [done] { done(false); });
        },
        done);
}

void SharedMapsPublisher::PickAuthor(std::vector<std::string> names, std::function<void(std::string)> chosen,
                                     std::function<void()> cancelled) {
    // An account without a character would otherwise face a list of nothing and no word why.
    std::optional<KitTexts::Text> hint;
    if (names.empty()) hint = Of("mappublish.no_characters");
    JournalWindowControls& view = _ui->ChoiceList(Of("mappublish.pick_author"), std::move(hint), std::move(cancelled));
    for (const std::string& name : names) {
        // The caption shows the escaped name, but `chosen` gets the name as the service sent it,
        // since that is what the upload sends back.
        _ui->AddChoice(view, KitTexts::Plain(KitTexts::Player(name)), [this, chosen, name] {
            // The list closes first because `chosen` opens the title prompt; closing afterwards
            // would hit that prompt instead.
            _ui->CloseModal();
            chosen(name);
        });
    }
}

void SharedMapsPublisher::AskTitle(Map map, std::string defaultTitle, std::string author, Preparation preparation,
                                   Done done) {
    const auto accept = [this, map, defaultTitle, author, preparation, done](std::string typed) {
        const std::string title = Trim(typed);
        // The length is taken after trimming, so a title of spaces has length 0. It counts UTF-16
        // units, not bytes: a Cyrillic letter is 1 here, though it takes 2 bytes in UTF-8.
        if (Utf16Length(title) < kShortestTitle) {
            _ui->Ask(Of("mappublish.title"), Of("mappublish.short_title"),
                     {{Of("mappublish.ok"), [this, map, defaultTitle, author, preparation, done] {
                           AskTitle(map, defaultTitle, author, preparation, done);
                       }}});
            return;
        }
        // A count that the service did not send (-1) is below any limit.
        if (preparation->myCount < EffectiveLimit(*preparation)) return Upload(map, title, author, 0, done);
        // Reached when the account is full: with a limit of 10, a count of 9 uploads as a new map
        // with id 0, and a count of 10 comes here.
        PickReplace(map, title, author, preparation, done);
    };
    _ui->Prompt(Of("mappublish.prompt_title"), defaultTitle, Of("mappublish.publish"), accept,
                Of("mappublish.placeholder"), kLongestTitle, Of("mappublish.prompt_hint", KitTexts::Player(author)),
                [done] { done(false); });
}

void SharedMapsPublisher::PickReplace(Map map, std::string title, std::string author, Preparation preparation,
                                      Done done) {
    const int32_t limit = EffectiveLimit(*preparation);
    JournalWindowControls& view = _ui->ChoiceList(Of("mappublish.replace_title"),
                                                  Of("mappublish.replace_hint", limit, limit), [done] { done(false); });
    // If the reply brought no maps, the list has no choices and a cancel is the only way on.
    for (const SharedMapsApi::MapInfo& own : preparation->maps.value_or(std::vector<SharedMapsApi::MapInfo>{})) {
        _ui->AddChoice(view, Of("mappublish.replace", KitTexts::Player(own.title)),
                       [this, map, title, author, done, id = own.id] {
                           // As with the author, the list closes before the next step, so that it
                           // does not close the window of the upload.
                           _ui->CloseModal();
                           Upload(map, title, author, id, done);
                       });
    }
}

std::string SharedMapsPublisher::PreviewOf(const MapEditorMap& map, const MapEditorCatalog* catalog) {
    // The picture is optional: no picture or an exception gives an empty string, and the map is
    // published without it.
    try {
        const std::optional<std::string> png = MapEditorPreview::RenderPng(&map, catalog);
        return png ? ToBase64(AsBytes(*png)) : std::string();
    } catch (const std::exception& error) {
        Log::Warning("[Карты игроков] Превью не нарисовано: {}", error.what());
        return {};
    }
}

void SharedMapsPublisher::Upload(Map map, std::string title, std::string author, int32_t replaceId, Done done) {
    // The service signs the published map itself.
    MapEditorMap copy = map->Clone();
    // The shared map is constant and keeps its protection; only this copy loses it. The preview
    // and the JSON below both come from the copy.
    copy.ClearProtection();
    std::string preview = PreviewOf(copy, EditorCatalog());
    Post(
        {{"action", "upload"},
         {"title", title},
         {"map", copy.ToJson()},
         {"character_name", author},
         {"replace_id", std::to_string(replaceId)},
         {"preview", std::move(preview)}},
        Of("mappublish.uploading"),
        [this, title, replaceId, done](const SharedMapsApi::Response&) {
            // A picture kept under the replaced map's id would show the old map. With id 0 nothing
            // was replaced, so there is nothing to forget.
            if (replaceId > 0) SharedMapsApi::ForgetPreview(replaceId);
            _ui->Toast(Of("mappublish.published", KitTexts::Player(title)), 5);
            done(true);
        },
        done);
}

void SharedMapsPublisher::Fail(std::string error, Done done) {
    // `done` waits for the player to confirm the window, so the caller does not go on while the
    // error is still unread.
    _ui->Ask(Of("mappublish.failed"), KitTexts::Said(std::move(error)),
             {{Of("mappublish.ok"), [done] { done(false); }}});
}

void SharedMapsPublisher::Post(SharedMapsApi::Fields fields, KitTexts::Text busy, SharedMapsApi::OnReply onReply,
                               Done done) {
    // With the host gone there is nothing to run the request on, so the attempt ends as failed,
    // without a window.
    if (!_host) return done(false);
    // `done` is wired to the failure alone; on success `onReply` has to call it or pass it on. The
    // routine runs on the host component, not on the publisher.
    _host->StartRoutine(SharedMapsApi::Post(_ui, std::move(fields), std::move(busy), std::move(onReply),
                                            [this, done](std::string error) { Fail(std::move(error), done); }));
}

}  // namespace cinder
