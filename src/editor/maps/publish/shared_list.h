#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/ref.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class JournalWindowControls;
class MapEditorUI;
class ScrollView;

/// What the players' maps and the players' items show and do alike: their sort tabs, their paging row, the votes of
/// a line and the report's reasons.
namespace SharedList {

using Action = std::function<void()>;

struct Reason {
    std::string_view key;
    /// The text key of its label.
    std::string_view label;
};

inline constexpr std::array<std::string_view, 4> SortKeys{"top", "new", "popular", "mine"};
inline constexpr int kMineTab = 3;
/// The top of a list, as a vertical position.
inline constexpr float kTop = 1;
/// How long the lists' toasts stay: a failure, a confirmation, the outcome of a step, and a download under way.
inline constexpr float kErrorSeconds = 4;
inline constexpr float kConfirmSeconds = 2.5f;
inline constexpr float kResultSeconds = 5;
inline constexpr float kDownloadingSeconds = 10;

/// "оценка 4,5 (12)", or "без оценок".
std::string RatingText(float rating, int32_t votes);

/// The captions of "Tab0" to "Tab3" from `names`, the last with the account's count and limit in `mineKey`'s text;
/// the current tab marked, and a press of another one given to `press`.
void BindTabs(JournalWindowControls& view, std::span<const std::string_view, 4> names, std::string_view mineKey,
              int current, int32_t myCount, int32_t limit, std::function<void(int)> press);

struct Paging {
    int page = 0;
    bool hasMore = false;
    /// The text key of the upload button's caption, with the count and the limit.
    std::string_view uploadKey;
    int32_t myCount = 0;
    int32_t limit = 0;
    Action previous, next, upload, refresh, close;
};
/// The row "Paging": "Previous" and "Next" usable only where there is a page, the page's number, and the buttons.
void BindPaging(JournalWindowControls& view, Paging paging);

/// A line's "Votes" and "Report" for another player's work, "Delete" for an own one, and the stars up to `myVote`
/// marked.
void BindVotes(JournalWindowControls& row, bool mine, int32_t myVote, std::function<void(int)> rate, Action report,
               Action remove);

/// The choice of a report's reason, titled "Пожаловаться" with `hint`.
void AskReason(MapEditorUI& kit, std::function<std::string()> hint, std::span<const Reason> reasons, Action onCancel,
               std::function<void(std::string)> chosen);

/// What a list lends to the vote and the report of one of its lines.
struct Host {
    MapEditorUI* kit = nullptr;
    /// Sends a form to the service, under a busy text or none.
    std::function<void(SharedMapsApi::Fields, std::optional<KitTexts::Text>, SharedMapsApi::OnReply,
                       SharedMapsApi::OnError)>
        post;
    /// Shows the list again at a position, unless a window that the player went on to stands in front of it.
    std::function<void(float)> showAgain;
    /// Shows the list again at a position in any case.
    std::function<void(float)> show;
};

/// The host of `list`, whose `Post` sends its forms and `ShowList` shows it, and whose `again` shows it once more
/// after a late reply.
template <class List>
Host HostOf(List& list, MapEditorUI* kit, void (List::*again)(float)) {
    return {.kit = kit,
            .post =
                [&list](SharedMapsApi::Fields fields, std::optional<KitTexts::Text> busy,
                        SharedMapsApi::OnReply onReply, SharedMapsApi::OnError onError) {
                    list.Post(std::move(fields), std::move(busy), std::move(onReply), std::move(onError));
                },
            .showAgain = [&list, again](float scroll) { (list.*again)(scroll); },
            .show = [&list](float scroll) { list.ShowList(scroll); }};
}

/// Where a list stands: the place asked for and that of the lines on screen, to which a failed load goes back, and
/// what the last page said.
struct Pages {
    /// A tab of `SortKeys`, a kind (only the items have kinds; 0 is any) and a page, from 0.
    struct Place {
        int tab = 0;
        int kind = 0;
        int page = 0;
    };
    Place asked;
    Place onScreen;
    bool hasMore = false;
    /// A page came since the list was opened: the next load shows no busy text, and its failure is a toast.
    bool loaded = false;
    bool loading = false;
    int32_t myCount = 0;
    int32_t limit = 0;
};

/// Asks for the page at `pages.asked`, with the field "kind" when one is given. The page that comes goes to `took`
/// once `pages` holds what it says; a failure goes back to the page on screen and is a toast, or, before any page
/// came, goes to `showError`. Nothing happens while a page is loading.
void Load(Pages& pages, const Host& host, std::optional<std::string> kind, std::string_view busyKey,
          std::function<void(SharedMapsApi::Response)> took, std::function<void(std::string)> showError);

/// Sends a vote of `stars` for the line of `id`. The answer goes to `record`, which keeps the line's new rating and
/// gives its title for the confirmation; the list is shown again where it was.
void Vote(const Host& host, int32_t id, int stars, std::function<std::string(const SharedMapsApi::Response&)> record);

/// A vote for a map's or an item's line.
template <class Line>
void Rate(const Host& host, std::shared_ptr<Line> line, int stars) {
    Vote(host, line->id, stars, [line](const SharedMapsApi::Response& reply) {
        line->rating = reply.rating;
        line->votes = reply.votes;
        line->myVote = reply.myVote;
        return line->title;
    });
}

/// The text keys in which two lists' reports differ.
struct ReportTexts {
    /// The hint of the choice of a reason, with the line's title.
    std::string_view hint;
    /// What the answer of a line that the player had reported before says.
    std::string_view alreadyReported;
};

/// Asks for a reason and reports the line of `id` for it; a cancel shows the list again where it was.
void Report(const Host& host, int32_t id, std::string_view title, std::span<const Reason> reasons, ReportTexts texts);

/// The text keys in which two lists' deletions differ, each with the line's title: the question's title, the question
/// and the confirmation.
struct DeleteTexts {
    std::string_view title;
    std::string_view question;
    std::string_view deleted;
};

/// Asks whether to delete the player's own line of `id` and deletes it: the answer goes to `gone`, which forgets the
/// line and loads the list again, before the confirmation; a cancel or a failure shows the list at its top.
void Delete(const Host& host, int32_t id, std::string title, DeleteTexts texts,
            std::function<void(const SharedMapsApi::Response&)> gone);

/// What a failed request that a line sent does: the list comes again where it was, and the failure as a toast.
SharedMapsApi::OnError ShowAgainWithFailure(const Host& host, float scroll);

/// The vertical position of the first list that the kit shows, the top when there is none.
float CurrentScroll(const MapEditorUI& kit);
/// Puts the list at `position` a frame later, when its new lines have been laid out.
Routine RestoreScroll(Ref<ScrollView> view, float position);

}  // namespace SharedList

}  // namespace cinder
