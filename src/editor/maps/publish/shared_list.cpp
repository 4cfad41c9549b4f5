/*
 * Fills in the parts that the lists of shared works have in common and runs their requests. The
 * `Bind` functions write captions and handlers into a view with the values of that moment, so a
 * list binds again when its page or count changes. `Load`, `Vote`, `Report` and `Delete` send a
 * form through `Host::post` and bring the list back through `showAgain` or `show`. The callbacks
 * copy `Host`, since replies come after the call has returned, whereas `Load` keeps a reference to
 * the caller's `Pages`.
 */
#include "editor/maps/publish/shared_list.h"

#include <utility>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "editor/core/kit/kit_texts.h"
#include "editor/core/kit/map_editor_ui.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"

namespace cinder::SharedList {

std::string RatingText(float rating, int32_t votes) {
    // Without votes the rating is ignored: 4.5 with 12 votes gives the rating text, while any
    // rating with 0 votes gives the "no rating" one.
    return votes >= 1 ? L::T("sharedmaps.rating", rating, votes) : L::T("sharedmaps.no_rating");
}

void BindTabs(JournalWindowControls& view, std::span<const std::string_view, 4> names, std::string_view mineKey,
              int current, int32_t myCount, int32_t limit, std::function<void(int)> press) {
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const std::string name = fmt::format("Tab{}", i);
        Label& caption = view.Part<Label>(name + "/Label");
        // `names[kMineTab]` is not used: this caption comes from `mineKey`, which takes the count
        // and the limit.
        if (i == kMineTab) {
            LocalizedText::Bind(caption, mineKey).SetArgs(myCount, limit);
        } else {
            LocalizedText::Bind(caption, names[i]);
        }
        auto& tab = view.Part<Button>(name);
        tab.OnClick.Subscribe(view, [press, i, current] {
            // A press of the tab already shown does nothing, so it does not load the same page
            // again.
            if (i != current) press(i);
        });
        MapEditorUI::SetTab(&tab, i == current);
    }
}

void BindPaging(JournalWindowControls& view, Paging paging) {
    view.Part<Button>("Paging/Previous").SetInteractable(paging.page > 0);
    // The handler checks the page itself as well as the button being disabled, so `previous` is
    // not called on page 0. It judges by the page copied here, not by a later one.
    view.Bind("Paging/Previous", [previous = std::move(paging.previous), page = paging.page] {
        if (page > 0) previous();
    });
    view.Part<Button>("Paging/Next").SetInteractable(paging.hasMore);
    view.Bind("Paging/Next", [next = std::move(paging.next), hasMore = paging.hasMore] {
        if (hasMore) next();
    });
    // Pages count from 0 inside and from 1 on screen: page 0 reads as 1.
    LocalizedText::Bind(view.Part<Label>("Paging/Page"), "sharedmaps.page").SetArgs(paging.page + 1);
    LocalizedText::Bind(view.Part<Label>("Paging/Upload/Label"), paging.uploadKey)
        .SetArgs(paging.myCount, paging.limit);
    view.Bind("Paging/Upload", std::move(paging.upload));
    view.Bind("Paging/Refresh", std::move(paging.refresh));
    view.Bind("Paging/Close", std::move(paging.close));
}

void BindVotes(JournalWindowControls& row, bool mine, int32_t myVote, std::function<void(int)> rate, Action report,
               Action remove) {
    // One flag decides all three, so a row offers either the vote and the report or the deletion.
    row.PartObject("Votes").SetActive(!mine);
    row.PartObject("Report").SetActive(!mine);
    row.PartObject("Delete").SetActive(mine);
    row.Bind("Delete", std::move(remove));
    row.Bind("Report", std::move(report));
    for (int stars = 1; stars <= 5; ++stars) {
        const std::string name = fmt::format("Star{}", stars);
        // A vote of 3 marks "Star1" to "Star3" and leaves the other two unmarked; a vote of 0
        // marks none.
        MapEditorUI::SetOn(&row.Part<Button>(name), myVote >= stars);
        row.Bind(name, [rate, stars] { rate(stars); });
    }
}

void AskReason(MapEditorUI& kit, std::function<std::string()> hint, std::span<const Reason> reasons, Action onCancel,
               std::function<void(std::string)> chosen) {
    JournalWindowControls& view =
        kit.ChoiceList(KitTexts::Of("sharedmaps.report_title"), std::move(hint), std::move(onCancel));
    for (const Reason& reason : reasons) {
        // The key is copied into a string because the choice is made later, when the view in
        // `reasons` need not be valid any more.
        kit.AddChoice(view, KitTexts::Of(reason.label), [chosen, key = std::string(reason.key)] { chosen(key); });
    }
}

void Load(Pages& pages, const Host& host, std::optional<std::string> kind, std::string_view busyKey,
          std::function<void(SharedMapsApi::Response)> took, std::function<void(std::string)> showError) {
    // One load at a time: a second call sends nothing, and its `took` and `showError` are dropped.
    // Both outcomes below clear the flag, without which the list could not load again.
    if (pages.loading) return;
    pages.loading = true;
    SharedMapsApi::Fields fields{{"action", "list"},
                                 {"sort", std::string(SortKeys[pages.asked.tab])},
                                 {"mine", pages.asked.tab == kMineTab ? "1" : "0"}};
    if (kind) fields.emplace_back("kind", std::move(kind));
    fields.emplace_back("page", std::to_string(pages.asked.page));
    // `pages` is captured by reference and must outlive the request. The busy text is given only
    // until the first page has come; later loads run without one.
    host.post(
        std::move(fields), pages.loaded ? std::nullopt : std::optional(KitTexts::Of(busyKey)),
        [&pages, took = std::move(took)](SharedMapsApi::Response reply) {
            pages.loaded = true;
            pages.loading = false;
            pages.hasMore = reply.hasMore;
            // A negative count means that the reply carries none, so the earlier count and limit
            // stay.
            if (reply.myCount >= 0) {
                pages.myCount = reply.myCount;
                pages.limit = reply.limit;
            }
            // Set before `took`, so that what it draws already finds the new place, count and
            // `hasMore` in `pages`.
            pages.onScreen = pages.asked;
            took(std::move(reply));
        },
        [&pages, kit = host.kit, showError = std::move(showError)](std::string error) {
            pages.loading = false;
            // The lines on screen keep the place they came under.
            pages.asked = pages.onScreen;
            // With a page on screen a toast is enough, as the lines remain. Before the first page
            // there is nothing to go back to, so the caller shows the error itself.
            if (pages.loaded) {
                kit->Toast(KitTexts::Said(std::move(error)), kErrorSeconds);
            } else {
                showError(std::move(error));
            }
        });
}

void Vote(const Host& host, int32_t id, int stars, std::function<std::string(const SharedMapsApi::Response&)> record) {
    // Read before sending, because by the time of the reply the list may have been built anew or
    // scrolled.
    const float scroll = CurrentScroll(*host.kit);
    host.post(
        {{"action", "rate"}, {"id", std::to_string(id)}, {"stars", std::to_string(stars)}}, std::nullopt,
        [host, record = std::move(record), stars, scroll](SharedMapsApi::Response reply) {
            // `record` must run before the list is shown again, or the line would appear with its
            // old rating.
            const std::string title = record(reply);
            host.showAgain(scroll);
            host.kit->Toast(KitTexts::Of("sharedmaps.rated", KitTexts::Player(title), stars), kConfirmSeconds);
        },
        [host](std::string error) { host.kit->Toast(KitTexts::Said(std::move(error)), kErrorSeconds); });
}

void Report(const Host& host, int32_t id, std::string_view title, std::span<const Reason> reasons, ReportTexts texts) {
    const float scroll = CurrentScroll(*host.kit);
    // A cancel is the player's own step back, so it uses `show`. The reply may come when another
    // window is already open, hence `showAgain` there.
    AskReason(
        *host.kit, KitTexts::Of(texts.hint, KitTexts::Player(title)), reasons, [host, scroll] { host.show(scroll); },
        [host, id, scroll, already = std::string(texts.alreadyReported)](std::string reason) {
            host.post(
                {{"action", "report"}, {"id", std::to_string(id)}, {"reason", std::move(reason)}},
                KitTexts::Of("sharedmaps.sending"),
                [host, scroll, already](SharedMapsApi::Response reply) {
                    host.showAgain(scroll);
                    // A repeated report is a successful reply with `already` set, so it differs
                    // from a first one just in the toast's text.
                    host.kit->Toast(KitTexts::Of(reply.already ? already : "sharedmaps.reported"), kErrorSeconds);
                },
                ShowAgainWithFailure(host, scroll));
        });
}

void Delete(const Host& host, int32_t id, std::string title, DeleteTexts texts,
            std::function<void(const SharedMapsApi::Response&)> gone) {
    // Two requests for one line cannot start from here without a new question: the form is sent
    // from the button's action, not from this call. The texts are copied into strings, as both the
    // button and the reply come later.
    host.kit->Ask(KitTexts::Of(texts.title), KitTexts::Of(texts.question, KitTexts::Player(title)),
                  {{KitTexts::Of("sharedmaps.delete"),
                    [host, id, title, deleted = std::string(texts.deleted), gone = std::move(gone)] {
                        host.post(
                            {{"action", "delete"}, {"id", std::to_string(id)}}, KitTexts::Of("sharedmaps.deleting"),
                            [host, title, deleted, gone](SharedMapsApi::Response reply) {
                                // `gone` goes first, so the line is forgotten before the toast
                                // confirms it.
                                gone(reply);
                                host.kit->Toast(KitTexts::Of(deleted, KitTexts::Player(title)), kConfirmSeconds);
                            },
                            [host](std::string error) {
                                // The question and the busy text took the list's place, so a
                                // failure has to bring it back before the toast.
                                host.show(kTop);
                                host.kit->Toast(KitTexts::Said(std::move(error)), kErrorSeconds);
                            });
                    }},
                   {KitTexts::Of("sharedmaps.cancel"), [host] { host.show(kTop); }}});
}

SharedMapsApi::OnError ShowAgainWithFailure(const Host& host, float scroll) {
    return [host, scroll](std::string error) {
        host.showAgain(scroll);
        host.kit->Toast(KitTexts::Said(std::move(error)), kErrorSeconds);
    };
}

float CurrentScroll(const MapEditorUI& kit) {
    // Without a root or a scroll view the answer is `kTop`, which is 1, not 0: a list shown at
    // that position starts with its first line.
    const Object* root = kit.Root();
    const ScrollView* view = root ? root->FindInChildren<ScrollView>() : nullptr;
    return view ? view->VerticalPosition() : kTop;
}

Routine RestoreScroll(Ref<ScrollView> view, float position) {
    co_await NextFrame();  // The new lines need a layout pass first.
    // The view may have been destroyed during the frame waited, so the reference is checked only
    // now.
    if (view) view->SetVerticalPosition(position);
}

}  // namespace cinder::SharedList
