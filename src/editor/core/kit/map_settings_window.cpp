/*
 * Builds the window that edits a map's size, ground and shore, and hands the result back only when
 * the player accepts it. MapSettings copies the incoming values into one shared Working; the
 * button handlers change that copy and then redraw the labels that depend on it. The list of known
 * place sizes only helps to choose: browsing it leaves the map size alone until the apply button
 * copies the shown size over. Sizes pass through one clamp on every path, so the accepted width
 * and height lie within the given limits.
 */
#include <algorithm>
#include <array>
#include <memory>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "editor/core/kit/map_editor_ui.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using KitTexts::Of;

// A place and the side of its square map. The name is a callable text, so it can be made again in
// another language.
struct SizeTarget {
    KitTexts::Text name;
    int size;
};

/// The sizes of the game's own kinds of place, to make a map to measure.
std::vector<SizeTarget> SizeTargets() {
    std::vector<SizeTarget> targets;
    constexpr std::array<int, 5> homes{20, 26, 32, 38, 44};
    // Levels count from 1 in the texts but from 0 in the array: homes[0], 20, is shown as level 1.
    for (size_t level = 0; level < homes.size(); ++level)
        targets.push_back({Of("mapeditor.size.home", level + 1), homes[level]});
    targets.push_back({Of("mapeditor.size.clan"), 36});
    constexpr std::array<int, 4> clans{46, 56, 66, 76};
    for (size_t level = 0; level < clans.size(); ++level)
        targets.push_back({Of("mapeditor.size.clan_extension", level + 1), clans[level]});
    targets.push_back({Of("mapeditor.size.camp"), 200});
    targets.push_back({Of("mapeditor.size.mobs"), 400});
    return targets;
}

// Runs parallel to `presets` in MapSettings: the name at an index labels the size at the same
// index.
constexpr std::array<std::string_view, 5> kPresetNames{"mapeditor.size.mini", "mapeditor.size.small",
                                                       "mapeditor.size.medium", "mapeditor.size.large",
                                                       "mapeditor.size.huge"};

/// What the window changes until it is accepted.
struct Working {
    int sx = 0;
    int sy = 0;
    int ground = 0;
    int shore = 0;
    // Index into the SizeTargets list; it serves the window alone and is not passed to onApply.
    size_t target = 0;
};

}  // namespace

// Needs min <= max, as std::clamp is undefined otherwise. onApply gets width, height, ground index
// and shore index, in that order, and may be empty.
void MapEditorUI::MapSettings(int sizeX, int sizeY, int min, int max, int step, std::vector<Text> groundNames,
                              int ground, std::vector<Text> shoreNames, int shore,
                              std::function<void(int, int, int, int)> onApply) {
    JournalWindowControls& view = OpenModal("MapSettings");
    auto work =
        std::make_shared<Working>(Working{std::clamp(sizeX, min, max), std::clamp(sizeY, min, max), ground, shore, 0});
    const auto limit = [min, max](int value) { return std::clamp(value, min, max); };

    Label& info = view.Part<Label>("Info");
    Label& width = view.Part<Label>("Width/Value");
    Label& height = view.Part<Label>("Height/Value");
    const auto refresh = [work, min, max, info = Ref(&info), width = Ref(&width), height = Ref(&height)] {
        if (info) LocalizedText::Show(*info, Of("mapeditor.size.info", work->sx, work->sy, min, max));
        if (width) width->SetText(fmt::format("{}", work->sx));
        if (height) height->SetText(fmt::format("{}", work->sy));
    };

    // The order matches both the keys Step0 to Step5 and `stepLabels`. The outer two deltas rely
    // on the clamp to land on a limit: with limits 20 and 300, a width of 120 goes to -180 and so
    // to 20, or to 420 and so to 300.
    const std::array<int, 6> steps{-max, -5 * step, -step, step, 5 * step, max};
    const std::array<KitTexts::Text, 6> stepLabels{Of("mapeditor.size.min"),
                                                   KitTexts::Plain(fmt::format("-{}", 5 * step)),
                                                   KitTexts::Plain(fmt::format("-{}", step)),
                                                   KitTexts::Plain(fmt::format("+{}", step)),
                                                   KitTexts::Plain(fmt::format("+{}", 5 * step)),
                                                   Of("mapeditor.size.max")};
    for (const bool isWidth : {true, false}) {
        const std::string row = isWidth ? "Width" : "Height";
        for (size_t index = 0; index < steps.size(); ++index) {
            const std::string key = fmt::format("{}/Step{}", row, index);
            LocalizedText::Show(view.Part<Label>(key + "/Label"), stepLabels[index]);
            view.Bind(key, [work, refresh, limit, isWidth, delta = steps[index]] {
                int& value = isWidth ? work->sx : work->sy;
                value = limit(value + delta);
                refresh();
            });
        }
    }

    const std::array<int, 5> presets{min, 80, 160, 240, max};
    for (size_t index = 0; index < presets.size(); ++index) {
        // Clamped before it is shown, so the label tells the size that the button really sets:
        // with a max of 200 the 240 preset reads 200.
        const int size = limit(presets[index]);
        const std::string key = fmt::format("Preset{}", index);
        LocalizedText::Show(view.Part<Label>(key + "/Label"),
                            [name = kPresetNames[index], size] { return fmt::format("{}\n{}", L::T(name), size); });
        view.Bind(key, [work, refresh, size] {
            work->sx = work->sy = size;
            refresh();
        });
    }

    const auto targets = std::make_shared<const std::vector<SizeTarget>>(SizeTargets());
    Label& targetValue = view.Part<Label>("TargetValue");
    // Name and size are copied into the text's function, so it can run again later without looking
    // at `work` or the list.
    const auto showTarget = [work, targets, shown = Ref(&targetValue)] {
        const SizeTarget& target = (*targets)[work->target];
        if (shown) {
            LocalizedText::Show(*shown, [name = target.name, size = target.size] {
                return fmt::format("{} — {}×{}", name(), size, size);
            });
        }
    };
    // Adding the size before taking 1 keeps the unsigned index from wrapping below zero: with 12
    // targets, 0 goes to (0 + 12 - 1) % 12 = 11, the last one.
    view.Bind("TargetPrevious", [work, targets, showTarget] {
        work->target = (work->target + targets->size() - 1) % targets->size();
        showTarget();
    });
    view.Bind("TargetNext", [work, targets, showTarget] {
        work->target = (work->target + 1) % targets->size();
        showTarget();
    });
    // The target's own size may lie outside the limits; a 400 target on a map limited to 300 sets
    // 300.
    view.Bind("TargetApply", [work, targets, refresh, limit] {
        work->sx = work->sy = limit((*targets)[work->target].size);
        refresh();
    });

    const auto choiceRow = [&view, work](std::string_view rowKey,
                                         std::shared_ptr<const std::vector<KitTexts::Text>> names, int& value) {
        Object& row = view.PartObject(rowKey);
        row.SetActive(!names->empty());
        // With no names the row is hidden and its buttons stay unbound, and the index goes back to
        // onApply just as it came in.
        if (names->empty()) return;
        const int count = static_cast<int>(names->size());
        value = std::clamp(value, 0, count - 1);
        Label& shown = view.Part<Label>(fmt::format("{}/Value", rowKey));
        const auto show = [work, names, &value, shown = Ref(&shown)] {
            if (shown) LocalizedText::Show(*shown, (*names)[static_cast<size_t>(value)]);
        };
        show();
        // Steps round in a circle: with 4 names, 0 goes back to 3, and Next takes 3 on to 0.
        view.Bind(fmt::format("{}/Previous", rowKey), [show, &value, count] {
            value = (value + count - 1) % count;
            show();
        });
        view.Bind(fmt::format("{}/Next", rowKey), [show, &value, count] {
            value = (value + 1) % count;
            show();
        });
    };
    // The values live in `work`, which the handlers keep alive with the window.
    choiceRow("Ground", std::make_shared<const std::vector<KitTexts::Text>>(std::move(groundNames)), work->ground);
    choiceRow("Shore", std::make_shared<const std::vector<KitTexts::Text>>(std::move(shoreNames)), work->shore);

    view.Bind("Accept", [this, work, onApply = std::move(onApply)] {
        CloseModal();
        if (onApply) onApply(work->sx, work->sy, work->ground, work->shore);
    });
    view.Bind("Cancel", [this] { CloseModal(); });
    // The first fill of the labels; until here only the handlers would have written them.
    refresh();
    showTarget();
}

}  // namespace cinder
