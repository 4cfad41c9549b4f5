/*
 * Runs the browser of shared items and the publishing of an own one as chains of windows and
 * requests. Open and Switch lead to Reload, whose reply fills _items for ShowList to draw; a
 * download comes back through ShowListAgain, which leaves a foreign window alone. Publishing goes
 * from Publish through AskTitle to Upload, and `done` travels along until one step ends the chain.
 * Requests run as routines of the host, so a reply finds its state in _pages, in a shared row or
 * in what its lambda captured. A step calls Opened right after opening a window that counts as the
 * browser's own.
 */
#include "editor/maps/shared_items/shared_items.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "editor/core/kit/kit_texts.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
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

// The key under which the local id of a downloaded item is kept: for the shared id 42 it is
// "SharedItem.Local.42".
std::string PreferenceOf(int32_t id) {
    return fmt::format("{}{}", SharedItems::kLocalPreference, id);
}

std::string KindText(bool isItem) {
    return L::T(isItem ? "shareditems.item" : "shareditems.decor");
}

}  // namespace

SharedItems::SharedItems(Component& host, MapEditorUI& ui, std::function<void()> onChanged)
    : _host(host), _ui(&ui), _onChanged(std::move(onChanged)) {}

// A limit of 0 or below gives kDefaultLimit, 20; a limit of 1 already stands.
int32_t SharedItems::EffectiveLimit(const SharedMapsApi::Response& preparation) {
    return preparation.limit < 1 ? kDefaultLimit : preparation.limit;
}

Asset<Texture> SharedItems::DecodePng(std::string_view base64) {
    const std::optional<Bytes> bytes = FromBase64(base64);
    if (!bytes) return nullptr;
    const std::string_view file(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The size is read from the header before any pixels are decoded, so a small file that claims
    // a huge picture is turned away without the memory for it.
    const std::optional<BitmapSize> size = ReadBitmapSize(file, CustomItem::kLargestPicture);
    if (!size || size->width > CustomItem::kLargestPicture || size->height > CustomItem::kLargestPicture)
        return nullptr;
    std::optional<Bitmap> bitmap = DecodeBitmap(file, CustomItem::kLargestPicture);
    if (!bitmap) return nullptr;
    return Texture::Create("Предмет игрока", *bitmap, {.filter = TextureFilter::Point, .wrap = TextureWrap::Clamp});
}

// The preference alone is no proof, as the item may have left the storage since. The stored id is
// looked up among the downloaded items too, and a missing one counts as not downloaded.
bool SharedItems::IsDownloaded(int32_t id) {
    const std::string local = Service<Preferences>().GetString(PreferenceOf(id));
    return !local.empty() && CustomItemStorage::Find(local, true).has_value();
}

void SharedItems::Post(SharedMapsApi::Fields fields, std::optional<KitTexts::Text> busy, SharedMapsApi::OnReply onReply,
                       SharedMapsApi::OnError onError) {
    // With the host gone nothing is sent and neither callback runs.
    if (!_host) return;
    _host->StartRoutine(SharedMapsApi::Post(_ui, std::string(SharedMapsApi::kItemsScript), std::move(fields),
                                            std::move(busy), std::move(onReply), std::move(onError)));
}

// Has to follow the opening directly, since it takes whatever modal is in front at that moment.
void SharedItems::Opened() {
    _window = _ui->Modal();
}

// No open modal counts as well, so a late reply may bring the list back after its window was
// closed. An unset _window matches no open modal.
bool SharedItems::OwnWindowInFront() const {
    return !_ui->ModalOpen() || (_window && _ui->Modal() == _window.Get());
}

void SharedItems::ShowListAgain(float scroll) {
    // A window that is none of this browser's, as an unsaved drawing, stays.
    if (OwnWindowInFront()) ShowList(scroll);
}

// The list.

void SharedItems::Open() {
    if (!SharedMapsApi::HasAccount()) {
        _ui->Ask(Of("mappublish.need_account"), Of("shareditems.sign_in_to_browse"), {{Of("mappublish.ok"), nullptr}});
        return;
    }
    _pages.loaded = false;
    Reload();
}

void SharedItems::Reload() {
    // The kind is passed one lower than the filter's index: all becomes -1, decor 0 and items 1,
    // the same 1 that ItemRow reads as an item.
    SharedList::Load(
        _pages, ListHost(), std::to_string(Kind() - 1), "shareditems.loading",
        [this](SharedMapsApi::Response reply) {
            // The page is replaced as a whole, and a reply without items leaves it empty. Handlers
            // that still hold an old row keep that row alive.
            _items.clear();
            for (ItemInfo& item : reply.items.value_or(std::vector<ItemInfo>{}))
                _items.push_back(std::make_shared<ItemInfo>(std::move(item)));
            ShowList(kTop);
        },
        [this](std::string error) { ShowError(std::move(error)); });
}

void SharedItems::Switch(int tab, int kind, int page) {
    // A click during a load is dropped, so _pages.asked does not change under a request that is
    // still under way.
    if (_pages.loading) return;
    _pages.asked = {.tab = tab, .kind = kind, .page = page};
    Reload();
}

void SharedItems::ShowError(std::string error) {
    _pages.loaded = false;
    // Retry asks again for whatever tab, kind and page _pages.asked holds by then.
    _ui->Ask(Of("shareditems.title"), Said(std::move(error)),
             {{Of("sharedmaps.retry"), [this] { Reload(); }}, {Of("sharedmaps.close"), nullptr}});
    Opened();
}

float SharedItems::CurrentScroll() const {
    return SharedList::CurrentScroll(*_ui);
}

// Draws from _items and _pages without a request, so a row changed by a reply is shown by calling
// this again.
void SharedItems::ShowList(float scroll) {
    // Holds the pictures of one drawing of the list; without the clearing it would grow with each
    // redraw.
    _rowTex.clear();
    JournalWindowControls& view = _ui->NativeModal(kTemplate);
    Opened();

    SharedList::BindTabs(view, SortNames, "shareditems.mine_count", Tab(), _pages.myCount, _pages.limit,
                         [this](int tab) { Switch(tab, Kind(), 0); });
    // The template's parts are named Kind0 to Kind2 in the order of KindNames, so the index is
    // also the filter's value.
    for (int k = 0; k < static_cast<int>(KindNames.size()); ++k) {
        const std::string name = fmt::format("Kind{}", k);
        LocalizedText::Bind(view.Part<Label>(name + "/Label"), KindNames[k]);
        auto& kind = view.Part<Button>(name);
        // Only a click on another kind reloads, and it starts at page 0, since the page number
        // belongs to the old filter.
        kind.OnClick.Subscribe(view, [this, k] {
            if (k != Kind()) Switch(Tab(), k, 0);
        });
        MapEditorUI::SetOn(&kind, k == Kind());
    }

    Label& empty = view.Part<Label>("Empty");
    empty.Owner().SetActive(_items.empty());
    LocalizedText::Bind(empty, Tab() == kMineTab ? "sharedmaps.empty_mine" : "sharedmaps.empty");

    for (const Row& item : _items) ItemRow(view, item);
    // A list at the top needs no restoring. A lower position is set by a routine on the host,
    // started once the rows are in place.
    if (scroll < kTop && _host) _host->StartRoutine(SharedList::RestoreScroll(view.Part<ScrollView>("List"), scroll));

    SharedList::BindPaging(view, {.page = Page(),
                                  .hasMore = _pages.hasMore,
                                  .uploadKey = "shareditems.upload",
                                  .myCount = _pages.myCount,
                                  .limit = _pages.limit,
                                  .previous = [this] { Switch(Tab(), Kind(), Page() - 1); },
                                  .next = [this] { Switch(Tab(), Kind(), Page() + 1); },
                                  .upload = [this] { ChooseOwnItem(); },
                                  .refresh = [this] { Reload(); },
                                  .close = [this] { _ui->CloseModal(); }});
}

void SharedItems::ItemRow(JournalWindowControls& view, const Row& item) {
    JournalWindowControls& row = view.AddRow(view.PartObject("Content"));
    auto& preview = row.Part<RawImage>("Preview");
    if (Asset<Texture> picture = DecodePng(item->png)) {
        preview.SetTexture(picture);
        // Keeps the picture alive until the next ShowList clears the list.
        _rowTex.push_back(std::move(picture));
    } else {
        // A picture that cannot be decoded hides only the preview; the row keeps its title, votes
        // and download.
        preview.Owner().SetActive(false);
    }
    row.Part<Label>("Title").SetText(item->title);
    row.PartObject("Hidden").SetActive(item->hidden);
    // Without an author the separator goes too, so the line starts with the kind.
    const std::string author = item->author.empty() ? std::string() : KitTexts::Player(item->author) + " · ";
    // The lambda holds the shared row, so it reads the rating, votes and downloads as they are
    // when it runs.
    LocalizedText::Show(row.Part<Label>("Info"), [author, item] {
        return author + KindText(item->kind == 1) + " · " +
               L::T("sharedmaps.downloads", SharedList::RatingText(item->rating, item->votes), item->downloads);
    });

    // Each action holds the row itself and not its index, so it still means the same item after a
    // reload has replaced _items.
    SharedList::BindVotes(
        row, item->mine, item->myVote, [this, item](int stars) { Rate(item, stars); },
        [this, item] { AskReport(item); }, [this, item] { AskDelete(item); });
    const bool downloaded = IsDownloaded(item->id);
    LocalizedText::Bind(row.Part<Label>("Action/Label"),
                        downloaded ? "shareditems.downloaded_mark" : "sharedmaps.download");
    if (downloaded) MapEditorUI::SetStyle(&row.Part<Button>("Action"), MapEditorUI::ButtonStyle::Primary);
    // The downloaded mark does not block the button: the item can be fetched again.
    row.Bind("Action", [this, item] { Download(item); });
}

// What a row does.

SharedList::Host SharedItems::ListHost() {
    // Hands over ShowListAgain rather than ShowList, so a redraw asked for from there does not
    // cover a foreign window.
    return SharedList::HostOf(*this, _ui, &SharedItems::ShowListAgain);
}

void SharedItems::Rate(Row item, int stars) {
    SharedList::Rate(ListHost(), std::move(item), stars);
}

void SharedItems::AskReport(Row item) {
    SharedList::Report(ListHost(), item->id, item->title, ReportReasons,
                       {.hint = "shareditems.report_hint", .alreadyReported = "shareditems.already_reported"});
    Opened();
}

void SharedItems::Download(Row item) {
    // Read before the request, while the list still stands; a redraw builds a new window and would
    // lose the position.
    const float scroll = CurrentScroll();
    _ui->Toast(Of("sharedmaps.downloading"), kDownloadingSeconds);
    Post(
        {{"action", "get"}, {"id", std::to_string(item->id)}}, std::nullopt,
        [this, item, scroll](SharedMapsApi::Response reply) {
            Result<CustomItem> parsed = FromJson<CustomItem>(reply.item.value_or(""));
            // The tests stop at the first failure: the text must parse, then pass Normalize, then
            // Decode. Nothing is stored unless all three succeed.
            if (!parsed || !parsed->Normalize() || !parsed->Decode()) {
                ShowListAgain(scroll);
                _ui->Toast(Of("shareditems.broken"), kErrorSeconds);
                return;
            }
            CustomItem downloaded = *std::move(parsed);
            // The reply's title wins over the name inside the item's data; an absent or empty
            // title leaves that name.
            if (reply.title && !reply.title->empty()) downloaded.name = *reply.title;
            downloaded.Normalize();  // Cuts the title to the longest name.
            const Result<void> saved = CustomItemStorage::Save(downloaded, true);
            if (saved) {
                // Written only after the item is saved, and before the list is drawn, because
                // IsDownloaded reads it to mark the row.
                Service<Preferences>().SetString(PreferenceOf(item->id), downloaded.id);
                // Raises the shown count without a reload; fetching one's own item leaves it
                // unchanged.
                if (!item->mine) ++item->downloads;
            }
            ShowListAgain(scroll);
            if (!saved) {
                _ui->Toast(Of("sharedmaps.save_failed", KitTexts::Failure(saved.error())), kResultSeconds);
                return;
            }
            _ui->Toast(Of("shareditems.downloaded", KitTexts::Player(downloaded.name)), kResultSeconds);
            // Called last, and only when an item was really stored.
            if (_onChanged) _onChanged();
        },
        SharedList::ShowAgainWithFailure(ListHost(), scroll));
}

void SharedItems::AskDelete(Row item) {
    SharedList::Delete(ListHost(), item->id, item->title,
                       {.title = "shareditems.delete_title",
                        .question = "shareditems.delete_question",
                        .deleted = "shareditems.deleted"},
                       [this](const SharedMapsApi::Response& reply) {
                           // A negative count means that the service sent none, so the known one
                           // is kept.
                           if (reply.myCount >= 0) _pages.myCount = reply.myCount;
                           Reload();
                       });
    Opened();
}

// Publishing an own drawing.

void SharedItems::ChooseOwnItem() {
    // False lists the player's own drawings; the downloaded ones are saved with true.
    const std::vector<CustomItem> own = CustomItemStorage::List(false);
    JournalWindowControls& view = _ui->NativeModal(kChoiceTemplate);
    Opened();
    Label& hint = view.Part<Label>("Hint");
    if (own.empty()) {
        LocalizedText::Bind(hint, "shareditems.no_own_items");
    } else {
        LocalizedText::Bind(hint, "shareditems.own_items").SetArgs(_pages.myCount, _pages.limit);
    }
    for (const CustomItem& item : own) {
        JournalWindowControls& row = view.AddRow(view.PartObject("Content"));
        auto& icon = row.Part<Image>("Icon");
        const Asset<Sprite> sprite = item.GetSprite();
        icon.SetSprite(sprite);
        icon.Owner().SetActive(sprite != nullptr);
        // `own` is gone when this method returns, so the label and the click handler hold copies
        // and no references into it.
        LocalizedText::Show(row.Part<Label>("Label"), [name = item.name, isItem = item.IsItem()] {
            return fmt::format("{} ({})", KitTexts::Player(name), KindText(isItem));
        });
        row.Owner().Require<Button>().OnClick.Subscribe(row, [this, item] {
            // A publication that fails or is cancelled leads back to this choice. One that
            // succeeds loads the first page of the account's own items, with the kind filter left
            // as it was.
            Publish(item, [this](bool published) {
                if (!published) return ChooseOwnItem();
                _pages.asked.page = 0;
                _pages.asked.tab = kMineTab;
                Reload();
            });
        });
    }
    // Going back draws the page already loaded, without a new request.
    view.Bind("Cancel", [this] { ShowList(kTop); });
}

// `done` must be callable, as it is called untested. An item without a picture is refused at once,
// with no window.
void SharedItems::Publish(std::optional<CustomItem> item, Done done) {
    if (!item || item->png.empty()) return done(false);
    if (!SharedMapsApi::HasAccount()) {
        _ui->Ask(Of("mappublish.need_account"), Of("shareditems.sign_in_to_publish"),
                 {{Of("mappublish.ok"), [done] { done(false); }}});
        Opened();
        return;
    }
    // The windows and requests that follow all hold the item, so it is shared and read-only
    // instead of being copied into each lambda.
    auto shared = std::make_shared<const CustomItem>(*std::move(item));
    Post(
        {{"action", "prepare"}}, Of("mappublish.checking"),
        [this, shared, done](SharedMapsApi::Response reply) {
            auto preparation = std::make_shared<const SharedMapsApi::Response>(std::move(reply));
            const std::vector<std::string> names = preparation->characters.value_or(std::vector<std::string>{});
            if (names.size() == 1) return AskTitle(shared, names.front(), preparation, done);
            // An account without a character would otherwise face a list of nothing and no word why.
            std::optional<KitTexts::Text> hint;
            if (names.empty()) hint = Of("shareditems.no_characters");
            JournalWindowControls& view =
                _ui->ChoiceList(Of("mappublish.pick_author"), std::move(hint), [done] { done(false); });
            Opened();
            for (const std::string& name : names) {
                _ui->AddChoice(view, KitTexts::Plain(KitTexts::Player(name)), [this, shared, name, preparation, done] {
                    // Closed before AskTitle opens its prompt; in the other order this call could
                    // close the prompt instead.
                    _ui->CloseModal();
                    AskTitle(shared, name, preparation, done);
                });
            }
        },
        [this, done](std::string error) { Fail(std::move(error), done); });
}

void SharedItems::AskTitle(std::shared_ptr<const CustomItem> item, std::string author, Preparation preparation,
                           Done done) {
    const auto accept = [this, item, author, preparation, done](std::string typed) {
        const std::string title = Trim(typed);
        // Counted in UTF-16 units after trimming: " ab " has 2, below the 3 required. The title is
        // then asked for again, starting from the item's name and not from what was typed.
        if (Utf16Length(title) < kShortestTitle) {
            _ui->Ask(Of("shareditems.title"), Of("mappublish.short_title"),
                     {{Of("mappublish.ok"),
                       [this, item, author, preparation, done] { AskTitle(item, author, preparation, done); }}});
            Opened();
            return;
        }
        // With a limit of 20, a count of 19 uploads at once with the replace id 0, meaning none; a
        // count of 20 leads to the choice of an item to replace.
        const int32_t limit = EffectiveLimit(*preparation);
        // A count that the service did not send (-1) is below any limit.
        if (preparation->myCount < limit) return Upload(item, title, author, 0, done);
        JournalWindowControls& view = _ui->ChoiceList(
            Of("shareditems.replace_title"), Of("shareditems.replace_hint", limit, limit), [done] { done(false); });
        Opened();
        // The choices come from the "prepare" reply and not from _items, which may hold another
        // tab or page, or nothing when publishing started outside the browser.
        for (const ItemInfo& own : preparation->items.value_or(std::vector<ItemInfo>{})) {
            _ui->AddChoice(view, Of("mappublish.replace", KitTexts::Player(own.title)),
                           [this, item, title, author, done, id = own.id] {
                               _ui->CloseModal();
                               Upload(item, title, author, id, done);
                           });
        }
    };
    // The longest title is left to the prompt, while `accept` tests only the shortest.
    _ui->Prompt(Of("mappublish.prompt_title"), item->name, Of("mappublish.publish"), accept,
                Of("shareditems.placeholder"), kLongestTitle, Of("shareditems.prompt_hint", KitTexts::Player(author)),
                [done] { done(false); });
    Opened();
}

void SharedItems::Upload(std::shared_ptr<const CustomItem> item, std::string title, std::string author,
                         int32_t replaceId, Done done) {
    Post(
        {{"action", "upload"},
         {"title", title},
         {"item", ToJson(*item)},
         {"character_name", author},
         {"replace_id", std::to_string(replaceId)}},
        Of("shareditems.uploading"),
        [this, title, done](const SharedMapsApi::Response&) {
            _ui->Toast(Of("shareditems.published", KitTexts::Player(title)), kResultSeconds);
            // Comes last because the callback may go straight on to another window, as the one
            // from ChooseOwnItem does by reloading the list.
            done(true);
        },
        [this, done](std::string error) { Fail(std::move(error), done); });
}

// `done` waits for the player's answer, so the window a caller opens next does not replace the
// reason before it is read.
void SharedItems::Fail(std::string error, Done done) {
    _ui->Ask(Of("mappublish.failed"), Said(std::move(error)), {{Of("mappublish.ok"), [done] { done(false); }}});
    Opened();
}

}  // namespace cinder
