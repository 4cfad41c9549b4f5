/*
 * Edits one NPC's dialogue on a working copy and writes it into the map only when the window is
 * accepted. Typing changes the copy at once, while adding or removing lines and answers is
 * followed by a rebuild of the panels from it. The right panel shows either the selected line's
 * page or the picker for one answer's target, as `_dlgSel` and `_dlgPick` decide, so handlers set
 * these before they rebuild. Answers refer to lines by id, with 0 for the end of the talk, while
 * the selection and the captions go by position.
 */
#include "editor/core/workspace/dialogue_editor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Heading colour for a line after the first that no answer leads to.
constexpr Color kUnheardColor{1, 0.55f, 0.4f, 1};

}  // namespace

void DialogueEditor::EditSelectedDialogue() {
    const MapEditorPlaced* selected = _editor.Selected();
    if (!selected || !selected->rig) return;
    const MapEditorMap::Npc* npc = _editor.Map().FindNpc(selected->data->k);
    if (!npc) return;
    // The copy goes through JSON; if the text can't be read back, the record is copied directly,
    // so the window opens either way.
    Result<MapEditorMap::Npc> copy = FromJson<MapEditorMap::Npc>(ToJson(*npc));
    MapEditorMap::Npc work = copy ? std::move(*copy) : *npc;
    // The window needs at least one line to select. The id is 1 because an answer's `next` of 0
    // means the end of the talk.
    if (work.lines.empty()) work.lines.push_back({1, "", {}});
    OpenDialogueEditor(std::make_shared<MapEditorMap::Npc>(std::move(work)), selected->data, 0);
}

void DialogueEditor::OpenDialogueEditor(std::shared_ptr<MapEditorMap::Npc> work,
                                        std::shared_ptr<MapEditorMap::Obj> target, int selected) {
    _dlg = std::move(work);
    _dlgTarget = std::move(target);
    // Needs a copy with at least one line, since the upper bound would otherwise be -1, below the
    // lower one. With 3 lines, a selection of 5 becomes 2.
    _dlgSel = std::clamp(selected, 0, static_cast<int>(_dlg->lines.size()) - 1);
    _dlgPick = -1;
    JournalWindowControls& view = _editor.Ui()->NativeModal("MapDialogueEditor");
    // The handler holds the copy itself, not `this`, so a change of the name reaches the copy that
    // the field was filled from, even after `_dlg` is reset.
    BindDlgInput(view.Part<InputField>("Name"), _dlg->name, DlgNameLimit,
                 [work = _dlg](const std::string& text) { work->name = text; });
    _dlgList = view.PartObject("LinesContent");
    _dlgRight = view.PartObject("DetailContent");
    view.Bind("Test", [this] { TestDialogue(); });
    view.Bind("Accept", [this] { ApplyDialogue(); });
    // Dropping the copy discards the edits. The rebuild methods return at once while `_dlg` is
    // null.
    view.Bind("Cancel", [this] {
        _editor.Ui()->CloseModal();
        _dlg = nullptr;
    });
    // The lists' captions and headings are made again in a new language, from the same copy.
    LocalizationManager::OnLanguageChanged().Subscribe(view, [this] {
        RebuildDlgList();
        RebuildDlgRight();
    });
    RebuildDlgList();
    RebuildDlgRight();
}

void DialogueEditor::TestDialogue() {
    MapEditorWalk* walk = _editor.Walk();
    if (!_dlg || !walk) return;
    // The line, the copy and the target are taken into locals because the window is opened again
    // from them after the talk, whatever the members hold by then.
    const int line = _dlgSel;
    auto work = _dlg;
    auto target = _dlgTarget;
    // The talk replaces this window; when it ends, the editor comes back with the same copy and line. The workspace
    // owns this editor, so while the workspace lives, so does it.
    walk->PlayDialogue(work.get(), [this, editor = Ref<MapEditorController>(&_editor), work, target, line] {
        if (!editor || !editor->IsActiveAndEnabled() || !editor->Ui() || !editor->Ui()->Root()) return;
        OpenDialogueEditor(work, target, line);
    });
}

void DialogueEditor::BindDlgInput(InputField& field, std::string_view text, int limit,
                                  std::function<void(const std::string&)> changed, std::function<void()> ended) {
    field.SetLimit(limit);
    field.SetTextSilently(text);
    field.OnValueChanged.Subscribe(field, [changed = std::move(changed)](const std::string& value) {
        if (changed) changed(value);
    });
    // The final text is not passed on, since `changed` has already reported it. Without an `ended`
    // handler nothing is subscribed.
    if (ended) field.OnEndEdit.Subscribe(field, [ended = std::move(ended)](const std::string&) { ended(); });
}

int DialogueEditor::DlgIndex(int id) const {
    if (!_dlg) return -1;
    const auto found = std::ranges::find(_dlg->lines, id, &MapEditorMap::Line::id);
    return found == _dlg->lines.end() ? -1 : static_cast<int>(found - _dlg->lines.begin());
}

std::string DialogueEditor::TargetLabel(int next) const {
    // An id that matches no line reads as the end of the talk, just like 0. An id found at index 2
    // gives "→ 3. " and the start of that line's text.
    const int index = next > 0 ? DlgIndex(next) : -1;
    if (index < 0) return L::T("mapeditor.dlg.to_end");
    return fmt::format("→ {}. {}", index + 1,
                       MapEditorController::Short(_dlg->lines[static_cast<size_t>(index)].text, 12));
}

// Gives the new line an id one above the largest in use: ids 1, 4, 2 give 5. The id of a deleted
// last line can come back, which is why DeleteDlgLine first clears the answers that pointed at it.
// The limit on lines is left to the callers, and the append may move the lines, so references
// taken earlier must not be used afterwards.
MapEditorMap::Line& DialogueEditor::AddDlgLine() {
    int largest = 0;
    for (const MapEditorMap::Line& line : _dlg->lines) largest = std::max(largest, line.id);
    _dlg->lines.push_back({std::max(1, largest + 1), "", {}});
    return _dlg->lines.back();
}

Label& DialogueEditor::DlgLabel(Object& parent, std::string_view text, Color color) {
    Object& made = UiPrefabLibrary::Create("MapDialogueLabel", &parent);
    auto& label = made.Require<JournalWindowControls>().Part<Label>("Label");
    label.SetText(text);
    label.SetColor(color);
    made.SetActive(true);
    return label;
}

// Makes one row for both panels: a line in the list, or a target in the picker. `selected` only
// sets the look at creation, so a changed selection shows after a rebuild. Callers use the
// returned button to name its object.
Button& DialogueEditor::PickButton(Object& parent, std::string_view label, bool selected,
                                   std::function<void()> action) {
    Object& made = UiPrefabLibrary::Create("MapDialogueChoice", &parent);
    auto& view = made.Require<JournalWindowControls>();
    view.Part<Label>("Label").SetText(label);
    auto& button = made.Require<Button>();
    MapEditorUI::SetTab(&button, selected);
    button.OnClick.Subscribe(view, [action = std::move(action)] {
        if (action) action();
    });
    made.SetActive(true);
    return button;
}

void DialogueEditor::RebuildDlgList() {
    if (!_dlg || !_dlgList) return;
    MapEditorUI::Clear(*_dlgList);
    for (size_t index = 0; index < _dlg->lines.size(); ++index) {
        // The handler keeps the position, not the id. That holds because each change in the number
        // of lines rebuilds this list.
        const int at = static_cast<int>(index);
        PickButton(*_dlgList, fmt::format("{}. {}", at + 1, MapEditorController::Short(_dlg->lines[index].text, 34)),
                   at == _dlgSel,
                   [this, at] {
                       _dlgSel = at;
                       // The picked answer belongs to the line shown before. Left set, it would
                       // open the picker for the answer at the same place in the new line.
                       _dlgPick = -1;
                       RebuildDlgList();
                       RebuildDlgRight();
                   })
            .Owner()
            .SetName(fmt::format("Line {}", at + 1));
    }
    // At the limit the button is not made at all, which is what keeps AddDlgLine within 40 lines
    // from here.
    if (_dlg->lines.size() < DlgMaxLines) {
        PickButton(*_dlgList, L::T("mapeditor.dlg.add_line"), false,
                   [this] {
                       AddDlgLine();
                       _dlgSel = static_cast<int>(_dlg->lines.size()) - 1;
                       _dlgPick = -1;
                       RebuildDlgList();
                       RebuildDlgRight();
                   })
            .Owner()
            .SetName("AddLine");
    }
}

void DialogueEditor::RefreshDlgListLabels() {
    // In place: a press on a line's button may be what ended the editing, and it must find its button still there.
    if (!_dlg || !_dlgList) return;
    for (size_t index = 0; index < _dlg->lines.size(); ++index) {
        // Looks the button up by its one-based name and skips a line that has none, so this
        // changes captions but never adds or removes rows.
        if (Object* button = _dlgList->Find(fmt::format("Line {}", index + 1)))
            button->Require<JournalWindowControls>().Part<Label>("Label").SetText(
                fmt::format("{}. {}", index + 1, MapEditorController::Short(_dlg->lines[index].text, 34)));
    }
}

void DialogueEditor::RebuildDlgRight() {
    if (!_dlg || !_dlgRight) return;
    MapEditorUI::Clear(*_dlgRight);
    if (_dlgSel < 0 || _dlgSel >= static_cast<int>(_dlg->lines.size())) return;
    // A picked answer replaces the whole page with the picker; the page returns once `_dlgPick` is
    // -1 again.
    if (_dlgPick >= 0) {
        BuildTargetPicker();
        return;
    }
    MapEditorMap::Line& line = _dlg->lines[static_cast<size_t>(_dlgSel)];
    std::vector<std::string> referrers;
    for (size_t index = 0; index < _dlg->lines.size(); ++index) {
        const auto& answers = _dlg->lines[index].answers;
        if (std::ranges::any_of(answers, [&](const MapEditorMap::Answer& answer) { return answer.next == line.id; }))
            referrers.push_back(std::to_string(index + 1));
    }
    std::string heading;
    if (_dlgSel == 0) {
        heading = L::T("mapeditor.dlg.first_line");
    } else {
        // English names one line that leads here in the singular; Russian says the same for one as for several.
        const std::string_view ledFrom =
            referrers.size() == 1 ? "mapeditor.dlg.line_led_from_one" : "mapeditor.dlg.line_led_from";
        heading = referrers.empty() ? L::T("mapeditor.dlg.unheard_line", _dlgSel + 1)
                                    : L::T(ledFrom, _dlgSel + 1, Join(referrers, ", "));
    }
    Object& detail = UiPrefabLibrary::Create("MapDialogueDetail", _dlgRight.Get());
    auto& view = detail.Require<JournalWindowControls>();
    auto& headingLabel = view.Part<Label>("Heading");
    headingLabel.SetText(heading);
    // The first line keeps the accent colour even with no referrers, since it is not expected to
    // be reached through an answer.
    headingLabel.SetColor(_dlgSel > 0 && referrers.empty() ? kUnheardColor : MapEditorUI::Accent());

    const int lineId = line.id;
    // Finds the line anew by id at each change, because `line` is a reference into a vector that
    // can move or shrink. For a line deleted meanwhile it gives null and the text is dropped.
    const auto lineOf = [work = _dlg, lineId]() -> MapEditorMap::Line* {
        const auto found = std::ranges::find(work->lines, lineId, &MapEditorMap::Line::id);
        return found == work->lines.end() ? nullptr : &*found;
    };
    BindDlgInput(
        view.Part<InputField>("Text"), line.text, DlgLineLimit,
        [lineOf](const std::string& text) {
            if (MapEditorMap::Line* edited = lineOf()) edited->text = text;
        },
        [this] { RefreshDlgListLabels(); });
    view.Part<Label>("AnswersTitle")
        .SetText(line.answers.empty() ? L::T("mapeditor.dlg.no_answers")
                                      : L::T("mapeditor.dlg.answers", line.answers.size(), DlgMaxAnswers));
    Object& answers = view.PartObject("Answers");
    const size_t selected = static_cast<size_t>(_dlgSel);
    for (size_t index = 0; index < line.answers.size(); ++index) {
        JournalWindowControls& row = view.AddRow(answers);
        row.Owner().SetName(fmt::format("Answer {}", index + 1));
        BindDlgInput(row.Part<InputField>("Input"), line.answers[index].text, DlgAnswerLimit,
                     [work = _dlg, selected, index](const std::string& text) {
                         // Checks both positions against the copy as it is now, so a late change
                         // from a row whose line or answer is gone writes nothing past the end.
                         if (selected < work->lines.size() && index < work->lines[selected].answers.size())
                             work->lines[selected].answers[index].text = text;
                     });
        row.Part<Label>("Target/Label").SetText(TargetLabel(line.answers[index].next));
        row.Bind("Target", [this, index] {
            _dlgPick = static_cast<int>(index);
            RebuildDlgRight();
        });
        // Erasing shifts the later answers down by one, while their rows still hold the old
        // positions; the rebuild makes the rows again with the right ones.
        row.Bind("Delete", [this, selected, index] {
            auto& list = _dlg->lines[selected].answers;
            if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            RebuildDlgRight();
        });
    }
    // Hiding the button is the only check on the number of answers; the handler itself adds
    // without counting.
    view.PartObject("AddAnswer").SetActive(line.answers.size() < DlgMaxAnswers);
    view.Bind("AddAnswer", [this, selected] {
        // A new answer ends the talk until a target is picked.
        _dlg->lines[selected].answers.push_back({"", 0});
        RebuildDlgRight();
    });
    // The last line can't be deleted, which keeps the copy non-empty as the selection requires.
    view.PartObject("DeleteLine").SetActive(_dlg->lines.size() > 1);
    view.Bind("DeleteLine", [this] { DeleteDlgLine(); });
}

void DialogueEditor::DeleteDlgLine() {
    const auto at = _dlg->lines.begin() + _dlgSel;
    // The id is read before the erase, which invalidates the iterator.
    const int id = at->id;
    _dlg->lines.erase(at);
    for (MapEditorMap::Line& line : _dlg->lines) {
        for (MapEditorMap::Answer& answer : line.answers) {
            // Answers that led to the deleted line now end the talk. Otherwise they would lead to
            // whichever new line got the same id later.
            if (answer.next == id) answer.next = 0;
        }
    }
    // The selection stays at its position, so it moves to the following line, or to the new last
    // one: deleting index 2 of 3 lines selects index 1.
    _dlgSel = std::clamp(_dlgSel, 0, static_cast<int>(_dlg->lines.size()) - 1);
    RebuildDlgList();
    RebuildDlgRight();
}

// Fills the right panel with the possible targets of the answer at `_dlgPick`. RebuildDlgRight
// calls it after clearing the panel and checking `_dlgSel`.
void DialogueEditor::BuildTargetPicker() {
    MapEditorMap::Line& line = _dlg->lines[static_cast<size_t>(_dlgSel)];
    if (_dlgPick >= static_cast<int>(line.answers.size())) {
        // Reset before the call back into RebuildDlgRight, which would otherwise come straight
        // here again without end.
        _dlgPick = -1;
        RebuildDlgRight();
        return;
    }
    const size_t selected = static_cast<size_t>(_dlgSel);
    const size_t pick = static_cast<size_t>(_dlgPick);
    const int next = line.answers[pick].next;
    Object& right = *_dlgRight;
    DlgLabel(right, L::T("mapeditor.dlg.where_answer_leads", MapEditorController::Short(line.answers[pick].text, 40)),
             MapEditorUI::Accent());
    // Holds positions rather than a reference to the answer, because it runs on a later click.
    const auto choose = [this, selected, pick](int id) {
        _dlg->lines[selected].answers[pick].next = id;
        _dlgPick = -1;
        RebuildDlgList();
        RebuildDlgRight();
    };
    // Shown as chosen for a target that no longer exists as well, in agreement with TargetLabel.
    PickButton(right, L::T("mapeditor.dlg.end"), next < 1 || DlgIndex(next) < 0, [choose] { choose(0); })
        .Owner()
        .SetName("End");
    for (size_t index = 0; index < _dlg->lines.size(); ++index) {
        const MapEditorMap::Line& each = _dlg->lines[index];
        PickButton(right, fmt::format("{}. {}", index + 1, MapEditorController::Short(each.text, 60)), next == each.id,
                   [choose, id = each.id] { choose(id); })
            .Owner()
            .SetName(fmt::format("Line {}", index + 1));
    }
    if (_dlg->lines.size() < DlgMaxLines) {
        PickButton(right, L::T("mapeditor.dlg.new_line"), false,
                   [this, selected, pick] {
                       // The line is added first and the answer is looked up by position
                       // afterwards, since the append may move the lines and leave `line`
                       // dangling.
                       const int id = AddDlgLine().id;
                       _dlg->lines[selected].answers[pick].next = id;
                       // Goes on to the new line, so that its text can be written right away.
                       _dlgSel = static_cast<int>(_dlg->lines.size()) - 1;
                       _dlgPick = -1;
                       RebuildDlgList();
                       RebuildDlgRight();
                   })
            .Owner()
            .SetName("NewLine");
    }
    PickButton(right, L::T("mapeditor.back"), false,
               [this] {
                   _dlgPick = -1;
                   RebuildDlgRight();
               })
        .Owner()
        .SetName("Back");
}

void DialogueEditor::ApplyDialogue() {
    _editor.Ui()->CloseModal();
    if (!_dlg) return;
    // A single blank line without answers is what an NPC with no dialogue opens with, so it is
    // stored as no lines at all. A blank line that has answers is kept.
    const bool silent =
        _dlg->lines.size() == 1 && IsBlank(_dlg->lines.front().text) && _dlg->lines.front().answers.empty();
    // The lines are passed as a copy, and the working copy is released only after this.
    if (_editor.SetNpcDialogue(_dlgTarget, Trim(_dlg->name),
                               silent ? std::vector<MapEditorMap::Line>{} : _dlg->lines)) {
        _editor.Toast([silent] { return L::T(silent ? "mapeditor.dlg.silent" : "mapeditor.dlg.saved"); }, 4);
    }
    _dlg = nullptr;
}

}  // namespace cinder
