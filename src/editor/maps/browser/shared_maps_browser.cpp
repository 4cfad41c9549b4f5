/*
 * Runs the window of published maps as a chain of modals and web requests. Open creates the
 * component, its start asks for a page, and the reply replaces _maps and draws the list, whose
 * lines lead on to votes, reports, downloads, entry and removal. The steps share _pages, with the
 * page asked for and the counts, and _maps, whose records are shared pointers so that a late reply
 * can still write to one. Steps that leave the list carry its scroll position along to give it
 * back. OnFrame ends the object when neither a window nor a request is left.
 */
#include "editor/maps/browser/shared_maps_browser.h"

#include <utility>

#include <fmt/format.h>

#include "client/net/tcp_game_client.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/core/kit/kit_texts.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_editor_menu_button.h"
#include "editor/maps/play/map_visit_hero.h"
#include "editor/maps/publish/shared_maps_publisher.h"
#include "editor/maps/signing/map_protection.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace cinder {
namespace {

using KitTexts::Of;
using KitTexts::Said;

using SharedList::kDownloadingSeconds;
using SharedList::kErrorSeconds;
using SharedList::kResultSeconds;
using SharedList::kTop;

}  // namespace

// Defined here because the header only forward-declares the kit and the publisher, and a
// unique_ptr needs the complete type to destroy what it owns.
SharedMapsBrowser::SharedMapsBrowser() = default;
SharedMapsBrowser::~SharedMapsBrowser() = default;

// The kit is made before the publisher, which is given a reference to it; as the members are
// declared in that order too, the publisher is also destroyed first.
void SharedMapsBrowser::Open(std::string characterName, std::shared_ptr<MapVisitHero> hero) {
    if (_open) return;
    Object& holder = Object::Create(std::string(kObjectName));
    SharedMapsBrowser& browser = holder.Add<SharedMapsBrowser>();
    _open = &browser;
    browser._characterName = std::move(characterName);
    browser._hero = std::move(hero);
    browser._ui = std::make_unique<MapEditorUI>(holder);
    browser._publisher = std::make_unique<SharedMapsPublisher>(browser, *browser._ui);
    SharedMapsApi::CaptureToken();
}

// Reload hands the kit to the request, so the assignments in Open have to be done by the time this
// runs.
void SharedMapsBrowser::OnStart() {
    Reload();
}

void SharedMapsBrowser::OnFrame() {
    if (!_ui) return;
    _ui->Tick();
    _ui->CloseOnEscape();
    // Checked after Escape is handled, so closing the last window can end the browser in the same
    // frame. Having no window is not enough: the reply of a running request may still bring the
    // list back.
    if (!_ui->ModalOpen() && SharedMapsApi::Pending() == 0) Owner().Destroy();
}

// Open does nothing while _open is set, so the slot is given up here for the next browser.
void SharedMapsBrowser::OnDestroy() {
    ReleaseInstance(_open, *this);
}

// Runs the request as a routine of this component. A caller that shows its own progress, as
// Download does with a toast, passes no busy text.
void SharedMapsBrowser::Post(SharedMapsApi::Fields fields, std::optional<KitTexts::Text> busy,
                             SharedMapsApi::OnReply onReply, SharedMapsApi::OnError onError) {
    StartRoutine(
        SharedMapsApi::Post(_ui.get(), std::move(fields), std::move(busy), std::move(onReply), std::move(onError)));
}

// The list.

void SharedMapsBrowser::Reload() {
    SharedList::Load(
        _pages, ListHost(), std::nullopt, "sharedmaps.loading",
        [this](SharedMapsApi::Response reply) {
            // The page is replaced whole, and a reply without a list counts as an empty page.
            // Handlers still holding an old record keep it alive through their shared pointer.
            _maps.clear();
            for (MapInfo& map : reply.maps.value_or(std::vector<MapInfo>{}))
                _maps.push_back(std::make_shared<MapInfo>(std::move(map)));
            ShowList(kTop);
        },
        [this](std::string error) { ShowError(std::move(error)); });
}

void SharedMapsBrowser::Switch(int tab, int page) {
    if (_pages.loading) return;
    // Set before Reload, which passes _pages on as the description of what to load.
    _pages.asked = {.tab = tab, .page = page};
    Reload();
}

// The retry goes through Reload, so it asks for whatever page _pages.asked holds when the button
// is pressed.
void SharedMapsBrowser::ShowError(std::string error) {
    _pages.loaded = false;
    _ui->Ask(Of("sharedmaps.title"), Said(std::move(error)),
             {{Of("sharedmaps.retry"), [this] { Reload(); }}, {Of("sharedmaps.close"), nullptr}});
}

// Rebuilds the window from _maps and _pages without a request, so a cancelled question or a
// finished download can return to the list at its old position. The order matters: the slots are
// cleared, MapLine fills them again for the new rows, and only then does the preview loader read
// them.
void SharedMapsBrowser::ShowList(float scroll) {
    _previewSlots.clear();
    JournalWindowControls& view = _ui->NativeModal(kTemplate);
    // Remembered so that ListInFront can tell this window from another one of the kit.
    _listWindow = view.Owner();

    // A change of tab starts at page 0, since a page number of one sort means nothing in another.
    SharedList::BindTabs(view, SortNames, "sharedmaps.mine_count", Tab(), _pages.myCount, _pages.limit,
                         [this](int tab) { Switch(tab, 0); });

    Label& empty = view.Part<Label>("Empty");
    empty.Owner().SetActive(_maps.empty());
    LocalizedText::Bind(empty, Tab() == kMineTab ? "sharedmaps.empty_mine" : "sharedmaps.empty");

    for (const Line& map : _maps) MapLine(view, map);
    // Only a position below the top needs restoring: 0.4 starts the routine, 1 does not.
    if (scroll < kTop) StartRoutine(SharedList::RestoreScroll(view.Part<ScrollView>("List"), scroll));

    // The paging handlers read the tab and page when pressed, not when drawn: with page 2 asked
    // for, previous goes to 1 and next to 3.
    SharedList::BindPaging(view, {.page = Page(),
                                  .hasMore = _pages.hasMore,
                                  .uploadKey = "sharedmaps.upload",
                                  .myCount = _pages.myCount,
                                  .limit = _pages.limit,
                                  .previous = [this] { Switch(Tab(), Page() - 1); },
                                  .next = [this] { Switch(Tab(), Page() + 1); },
                                  .upload = [this] { ChooseLocalMap(); },
                                  .refresh = [this] { Reload(); },
                                  .close = [this] { _ui->CloseModal(); }});

    // The previous run is stopped first, as it would go on requesting pictures for rows that have
    // been replaced.
    _previewLoader.Stop();
    _previewLoader = StartRoutine(LoadPreviews());
}

// Adds one row for a record. The handlers hold the shared pointer by value, so they work on the
// same record even after a reload has replaced _maps.
void SharedMapsBrowser::MapLine(JournalWindowControls& view, const Line& map) {
    JournalWindowControls& row = view.AddRow(view.PartObject("Content"));
    auto& preview = row.Part<RawImage>("Preview");
    // The image stays off until LoadPreviews has a picture for it; a map without a preview gets no
    // slot, so nothing is requested for it.
    preview.SetEnabled(false);
    if (map->hasPreview) _previewSlots[map->id] = preview;

    row.Part<Label>("Title").SetText(map->title);
    row.PartObject("Hidden").SetActive(map->hidden);
    // The author is the player's own text, shown as it is.
    const std::string author =
        map->author.empty() ? std::string() : KitTexts::Player(map->author) + (map->protectedWork ? " ✓ · " : " · ");
    // The author part is fixed here, for example "Name ✓ · " for a protected work and nothing for
    // an empty author. The rest is read from the record whenever the function runs, so it follows
    // changes of the rating and the downloads.
    LocalizedText::Show(row.Part<Label>("Info"), [author, map] {
        return author + L::T("sharedmaps.size", map->sizeX, map->sizeY, map->objects) + " · " +
               L::T("sharedmaps.downloads", SharedList::RatingText(map->rating, map->votes), map->downloads);
    });

    SharedList::BindVotes(
        row, map->mine, map->myVote, [this, map](int stars) { Rate(map, stars); }, [this, map] { AskReport(map); },
        [this, map] { AskDelete(map); });

    auto& action = row.Part<Button>("Action");
    // A remembered download turns the button into the way in, otherwise it fetches the map.
    // Redrawing the list after a download is therefore enough to switch the button.
    if (const std::optional<std::string> file = SharedMapsApi::DownloadedFile(map->id)) {
        LocalizedText::Bind(row.Part<Label>("Action/Label"), "sharedmaps.enter");
        MapEditorUI::SetStyle(&action, MapEditorUI::ButtonStyle::Primary);
        row.Bind("Action", [this, map, file = *file] { AskEnter(map, file); });
    } else {
        LocalizedText::Bind(row.Part<Label>("Action/Label"), "sharedmaps.download");
        row.Bind("Action", [this, map] { Download(map); });
    }
}

Routine SharedMapsBrowser::LoadPreviews() {
    // The lines' pictures, top to bottom, one request at a time.
    std::vector<std::pair<int32_t, Ref<RawImage>>> slots;
    // _previewSlots is ordered by id, so the lines are walked instead to get the order on screen.
    // Copying the slots also keeps the loop independent of both containers, which may change while
    // a request is awaited.
    for (const Line& map : _maps) {
        if (const auto slot = _previewSlots.find(map->id); slot != _previewSlots.end())
            slots.emplace_back(map->id, slot->second);
    }
    for (const auto& [id, slot] : slots) {
        // Declared inside the loop, so a failed load leaves it empty instead of holding the
        // previous line's picture.
        Asset<Texture> picture;
        co_await SharedMapsApi::LoadPreview(id, [&picture](Asset<Texture> loaded) { picture = std::move(loaded); });
        // Both are checked after the wait: the load may have given no picture, and the row may be
        // gone by then.
        if (picture && slot) {
            slot->SetTexture(picture);
            slot->SetEnabled(true);
        }
    }
    _previewLoader = {};
}

float SharedMapsBrowser::CurrentScroll() const {
    return _ui ? SharedList::CurrentScroll(*_ui) : kTop;
}

bool SharedMapsBrowser::ListInFront() const {
    return !_ui->ModalOpen() || (_listWindow && _ui->Modal() == _listWindow.Get());
}

void SharedMapsBrowser::ShowListAgain(float scroll) {
    // A window that the player went on to, as the publisher's, stays.
    if (ListInFront()) ShowList(scroll);
}

// What a line does.

SharedList::Host SharedMapsBrowser::ListHost() {
    // The shared code for votes, reports and removal returns to the list through ShowListAgain, so
    // its late replies do not cover another window.
    return SharedList::HostOf(*this, _ui.get(), &SharedMapsBrowser::ShowListAgain);
}

void SharedMapsBrowser::Rate(Line map, int stars) {
    SharedList::Rate(ListHost(), std::move(map), stars);
}

void SharedMapsBrowser::AskReport(Line map) {
    SharedList::Report(ListHost(), map->id, map->title, ReportReasons,
                       {.hint = "sharedmaps.report_hint", .alreadyReported = "sharedmaps.already_reported"});
}

// Tries the cleaned name first and then numbers from 2: with "Fort" and "Fort (2)" taken, the
// result is "Fort (3)". The empty result also covers a name too long to carry a number, and
// callers have to handle it.
std::optional<std::string> SharedMapsBrowser::FreeDownloadName(std::string_view name) {
    const std::string base = MapEditorStorage::Sanitize(name);
    if (!MapEditorStorage::Exists(base, true)) return base;
    for (int number = 2; number <= kLastCopyNumber; ++number) {
        const std::string numbered = fmt::format("{} ({})", base, number);
        // A number that the cut to the longest file name would take off names a file already there.
        if (MapEditorStorage::Sanitize(numbered) != numbered) return std::nullopt;
        if (!MapEditorStorage::Exists(numbered, true)) return numbered;
    }
    return std::nullopt;
}

// Fetches the map, verifies it, parses it, names it and saves it among the downloads. Each failure
// after the reply brings the list back and shows its own toast, and nothing is saved or remembered
// unless every step succeeded.
void SharedMapsBrowser::Download(Line map) {
    // Read before the request, because the list may be rebuilt or closed by the time the reply
    // arrives.
    const float scroll = CurrentScroll();
    _ui->Toast(Of("sharedmaps.downloading"), kDownloadingSeconds);
    Post(
        {{"action", "get"}, {"id", std::to_string(map->id)}}, std::nullopt,
        [this, map, scroll](SharedMapsApi::Response reply) {
            const std::string text = reply.map.value_or("");
            // The signature is checked against the text as received, before parsing, so a text
            // that fails never reaches the parser.
            if (!MapProtection::Verify(text, reply)) {
                ShowListAgain(scroll);
                _ui->Toast(Of("sharedmaps.bad_signature"), kResultSeconds);
                return;
            }
            Result<MapEditorMap> parsed = MapEditorMap::FromJson(text);
            if (!parsed) {
                ShowListAgain(scroll);
                _ui->Toast(Of("sharedmaps.broken_map"), kErrorSeconds);
                return;
            }
            MapEditorMap document = *std::move(parsed);
            document.Normalize();
            // An absent title falls back to the line's; an empty one stays.
            document.name = reply.title ? *reply.title : map->title;
            MapProtection::Apply(document, reply);

            const std::optional<std::string> file = FreeDownloadName(document.name);
            // Having no free name becomes an ordinary failure, so it shares the failure toast
            // below. It also means that a successful save implies a file name, which the
            // dereferences of file after it rely on.
            Result<void> saved = file ? MapEditorStorage::Save(document, *file, true)
                                      : Result<void>(Fail(L::T("sharedmaps.no_free_name", document.name)));
            if (saved) {
                SharedMapsApi::RememberDownload(map->id, *file);
                // The count on the shared record is raised locally, without a reload; a download
                // of one's own map leaves it as it is.
                if (!map->mine) ++map->downloads;
            }
            // Comes after the download is remembered and counted, so the redrawn line already
            // shows the new button and number.
            ShowListAgain(scroll);
            if (saved) {
                _ui->Toast(Of("sharedmaps.downloaded", KitTexts::Player(*file)), kResultSeconds);
            } else {
                _ui->Toast(Of("sharedmaps.save_failed", KitTexts::Failure(saved.error())), kResultSeconds);
            }
        },
        SharedList::ShowAgainWithFailure(ListHost(), scroll));
}

// With a character the player chooses between a walk and the editor; without one only the editor
// is offered. Cancelling redraws the list at the position it had before the question.
void SharedMapsBrowser::AskEnter(Line map, std::string file) {
    const float scroll = CurrentScroll();
    if (_hero) {
        const KitTexts::Text character = _hero->name.empty()
                                             ? Of("sharedmaps.own_character")
                                             : Of("sharedmaps.named_character", KitTexts::Player(_hero->name));
        _ui->Ask(Of("sharedmaps.enter_title"), Of("sharedmaps.enter_walk", KitTexts::Player(map->title), character),
                 {{Of("sharedmaps.walk"), [this, map, file, scroll] { Enter(map, file, true, scroll); }},
                  {Of("sharedmaps.to_editor"), [this, map, file, scroll] { Enter(map, file, false, scroll); }},
                  {Of("sharedmaps.cancel"), [this, scroll] { ShowList(scroll); }}});
        return;
    }
    _ui->Ask(Of("sharedmaps.enter_title"), Of("sharedmaps.enter_editor", KitTexts::Player(map->title)),
             {{Of("sharedmaps.enter"), [this, map, file, scroll] { Enter(map, file, false, scroll); }},
              {Of("sharedmaps.cancel"), [this, scroll] { ShowList(scroll); }}});
}

// An own map is entered at once; for another player's map the kit asks for confirmation first, and
// declining returns to the list.
void SharedMapsBrowser::Enter(const Line& map, std::string file, bool withHero, float scroll) {
    if (map->mine) return Go(std::move(file), withHero);
    _ui->ConfirmPlayerMap(true, [this, file, withHero] { Go(file, withHero); }, [this, scroll] { ShowList(scroll); });
}

void SharedMapsBrowser::Go(std::string file, bool withHero) {
    // Every field of the parked request is set, so that nothing of an earlier one is left over.
    MapEditorController::RequestOpen(std::move(file), false, {}, withHero ? _hero : nullptr);
    // The open request is already parked at this point, since either way out leaves this screen.
    // With a game client the connection is dropped and no scene is loaded here; without one the
    // menu scene is loaded directly.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->Disconnect();
    } else {
        (void)Scenes::Load(MapEditorMenuButton::MenuScene, LoadMode::Single);
    }
}

void SharedMapsBrowser::AskDelete(Line map) {
    SharedList::Delete(
        ListHost(), map->id, map->title,
        {.title = "sharedmaps.delete_title", .question = "sharedmaps.delete_question", .deleted = "sharedmaps.deleted"},
        [this, id = map->id](const SharedMapsApi::Response& reply) {
            // A negative count means the reply carried none, so the known one stays.
            if (reply.myCount >= 0) _pages.myCount = reply.myCount;
            SharedMapsApi::ForgetPreview(id);
            // The list is loaded again instead of redrawn, because _maps still holds the removed
            // map.
            Reload();
        });
}

// Publishing an own map.

void SharedMapsBrowser::ChooseLocalMap() {
    // Lists the player's own files, not the downloaded ones, which the calls with true refer to.
    // With no files the window holds just the hint.
    const std::vector<std::string> files = MapEditorStorage::List(false);
    const KitTexts::Text hint =
        files.empty() ? Of("sharedmaps.no_local_maps") : Of("sharedmaps.local_maps", _pages.myCount, _pages.limit);
    JournalWindowControls& view = _ui->ChoiceList(Of("sharedmaps.which_map"), hint, [this] { ShowList(kTop); });
    for (const std::string& file : files)
        _ui->AddChoice(view, KitTexts::Plain(KitTexts::Player(file)), [this, file] { PublishLocal(file); });
}

void SharedMapsBrowser::PublishLocal(std::string file) {
    Result<MapEditorMap> loaded = MapEditorStorage::Load(file, false);
    if (!loaded) {
        // The choice stays open for another one.
        _ui->Toast(Of("sharedmaps.not_opened", KitTexts::Failure(loaded.error())), kErrorSeconds);
        return;
    }
    // A publication that does not go through returns to the choice of file; a successful one opens
    // the tab of own maps, loaded anew so that it includes the new map.
    _publisher->Publish(*std::move(loaded), file, _characterName, [this](bool published) {
        if (!published) return ChooseLocalMap();
        _pages.asked = {.tab = kMineTab};
        Reload();
    });
}

}  // namespace cinder
