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

constexpr Color kUnheardColor{1, 0.55f, 0.4f, 1};

}  // namespace

void DialogueEditor::EditSelected() {
    const MapEditorPlaced* selected = _editor.Selected();
    if (!selected || !selected->rig) return;
    const MapEditorMap::Npc* npc = _editor.Map().FindNpc(selected->data->k);
    if (!npc) return;
    Result<MapEditorMap::Npc> copy = FromJson<MapEditorMap::Npc>(ToJson(*npc));
    MapEditorMap::Npc work = copy ? std::move(*copy) : *npc;
    if (work.lines.empty()) work.lines.push_back({1, "", {}});
    Open(std::make_shared<MapEditorMap::Npc>(std::move(work)), selected->data, 0);
}

void DialogueEditor::Open(std::shared_ptr<MapEditorMap::Npc> work, std::shared_ptr<MapEditorMap::Obj> target,
                          int line) {
    _work = std::move(work);
    _target = std::move(target);
    _line = std::clamp(line, 0, static_cast<int>(_work->lines.size()) - 1);
    _pick = -1;
    JournalWindowControls& view = _editor.Ui()->NativeModal("MapDialogueEditor");
    BindInput(view.Part<InputField>("Name"), _work->name, NameLimit,
              [work = _work](const std::string& text) { work->name = text; });
    _list = view.PartObject("LinesContent");
    _right = view.PartObject("DetailContent");
    view.Bind("Test", [this] { Test(); });
    view.Bind("Accept", [this] { Apply(); });
    view.Bind("Cancel", [this] {
        _editor.Ui()->CloseModal();
        _work = nullptr;
    });
    // The lists' captions and headings are made again in a new language, from the same copy.
    LocalizationManager::OnLanguageChanged().Subscribe(view, [this] {
        RebuildList();
        RebuildRight();
    });
    RebuildList();
    RebuildRight();
}

void DialogueEditor::Test() {
    MapEditorWalk* walk = _editor.Walk();
    if (!_work || !walk) return;
    const int line = _line;
    auto work = _work;
    auto target = _target;
    // The talk replaces this window; when it ends, the editor comes back with the same copy and line. The workspace
    // owns this editor, so while the workspace lives, so does it.
    walk->PlayDialogue(work.get(), [this, editor = Ref<MapEditorController>(&_editor), work, target, line] {
        if (!editor || !editor->IsActiveAndEnabled() || !editor->Ui() || !editor->Ui()->Root()) return;
        Open(work, target, line);
    });
}

void DialogueEditor::BindInput(InputField& field, std::string_view text, int limit,
                               std::function<void(const std::string&)> changed, std::function<void()> ended) {
    field.SetLimit(limit);
    field.SetTextSilently(text);
    field.OnValueChanged.Subscribe(field, [changed = std::move(changed)](const std::string& value) {
        if (changed) changed(value);
    });
    if (ended) field.OnEndEdit.Subscribe(field, [ended = std::move(ended)](const std::string&) { ended(); });
}

int DialogueEditor::IndexOf(int id) const {
    if (!_work) return -1;
    const auto found = std::ranges::find(_work->lines, id, &MapEditorMap::Line::id);
    return found == _work->lines.end() ? -1 : static_cast<int>(found - _work->lines.begin());
}

std::string DialogueEditor::TargetLabel(int next) const {
    const int index = next > 0 ? IndexOf(next) : -1;
    if (index < 0) return L::T("mapeditor.dlg.to_end");
    return fmt::format("→ {}. {}", index + 1,
                       MapEditorController::Short(_work->lines[static_cast<size_t>(index)].text, 12));
}

MapEditorMap::Line& DialogueEditor::AddLine() {
    int largest = 0;
    for (const MapEditorMap::Line& line : _work->lines) largest = std::max(largest, line.id);
    _work->lines.push_back({std::max(1, largest + 1), "", {}});
    return _work->lines.back();
}

Label& DialogueEditor::MakeLabel(Object& parent, std::string_view text, Color color) {
    Object& made = UiPrefabLibrary::Create("MapDialogueLabel", &parent);
    auto& label = made.Require<JournalWindowControls>().Part<Label>("Label");
    label.SetText(text);
    label.SetColor(color);
    made.SetActive(true);
    return label;
}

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

void DialogueEditor::RebuildList() {
    if (!_work || !_list) return;
    MapEditorUI::Clear(*_list);
    for (size_t index = 0; index < _work->lines.size(); ++index) {
        const int at = static_cast<int>(index);
        PickButton(*_list, fmt::format("{}. {}", at + 1, MapEditorController::Short(_work->lines[index].text, 34)),
                   at == _line,
                   [this, at] {
                       _line = at;
                       _pick = -1;
                       RebuildList();
                       RebuildRight();
                   })
            .Owner()
            .SetName(fmt::format("Line {}", at + 1));
    }
    if (_work->lines.size() < MaxLines) {
        PickButton(*_list, L::T("mapeditor.dlg.add_line"), false,
                   [this] {
                       AddLine();
                       _line = static_cast<int>(_work->lines.size()) - 1;
                       _pick = -1;
                       RebuildList();
                       RebuildRight();
                   })
            .Owner()
            .SetName("AddLine");
    }
}

void DialogueEditor::RefreshListLabels() {
    // In place: a press on a line's button may be what ended the editing, and it must find its button still there.
    if (!_work || !_list) return;
    for (size_t index = 0; index < _work->lines.size(); ++index) {
        if (Object* button = _list->Find(fmt::format("Line {}", index + 1)))
            button->Require<JournalWindowControls>().Part<Label>("Label").SetText(
                fmt::format("{}. {}", index + 1, MapEditorController::Short(_work->lines[index].text, 34)));
    }
}

void DialogueEditor::RebuildRight() {
    if (!_work || !_right) return;
    MapEditorUI::Clear(*_right);
    if (_line < 0 || _line >= static_cast<int>(_work->lines.size())) return;
    if (_pick >= 0) {
        BuildTargetPicker();
        return;
    }
    MapEditorMap::Line& line = _work->lines[static_cast<size_t>(_line)];
    std::vector<std::string> referrers;
    for (size_t index = 0; index < _work->lines.size(); ++index) {
        const auto& answers = _work->lines[index].answers;
        if (std::ranges::any_of(answers, [&](const MapEditorMap::Answer& answer) { return answer.next == line.id; }))
            referrers.push_back(std::to_string(index + 1));
    }
    std::string heading;
    if (_line == 0) {
        heading = L::T("mapeditor.dlg.first_line");
    } else {
        // English names one line that leads here in the singular; Russian says the same for one as for several.
        const std::string_view ledFrom =
            referrers.size() == 1 ? "mapeditor.dlg.line_led_from_one" : "mapeditor.dlg.line_led_from";
        heading = referrers.empty() ? L::T("mapeditor.dlg.unheard_line", _line + 1)
                                    : L::T(ledFrom, _line + 1, Join(referrers, ", "));
    }
    Object& detail = UiPrefabLibrary::Create("MapDialogueDetail", _right.Get());
    auto& view = detail.Require<JournalWindowControls>();
    auto& headingLabel = view.Part<Label>("Heading");
    headingLabel.SetText(heading);
    headingLabel.SetColor(_line > 0 && referrers.empty() ? kUnheardColor : MapEditorUI::Accent());

    const int lineId = line.id;
    const auto lineOf = [work = _work, lineId]() -> MapEditorMap::Line* {
        const auto found = std::ranges::find(work->lines, lineId, &MapEditorMap::Line::id);
        return found == work->lines.end() ? nullptr : &*found;
    };
    BindInput(
        view.Part<InputField>("Text"), line.text, LineLimit,
        [lineOf](const std::string& text) {
            if (MapEditorMap::Line* edited = lineOf()) edited->text = text;
        },
        [this] { RefreshListLabels(); });
    view.Part<Label>("AnswersTitle")
        .SetText(line.answers.empty() ? L::T("mapeditor.dlg.no_answers")
                                      : L::T("mapeditor.dlg.answers", line.answers.size(), MaxAnswers));
    Object& answers = view.PartObject("Answers");
    const size_t selected = static_cast<size_t>(_line);
    for (size_t index = 0; index < line.answers.size(); ++index) {
        JournalWindowControls& row = view.AddRow(answers);
        row.Owner().SetName(fmt::format("Answer {}", index + 1));
        BindInput(row.Part<InputField>("Input"), line.answers[index].text, AnswerLimit,
                  [work = _work, selected, index](const std::string& text) {
                      if (selected < work->lines.size() && index < work->lines[selected].answers.size())
                          work->lines[selected].answers[index].text = text;
                  });
        row.Part<Label>("Target/Label").SetText(TargetLabel(line.answers[index].next));
        row.Bind("Target", [this, index] {
            _pick = static_cast<int>(index);
            RebuildRight();
        });
        row.Bind("Delete", [this, selected, index] {
            auto& list = _work->lines[selected].answers;
            if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
            RebuildRight();
        });
    }
    view.PartObject("AddAnswer").SetActive(line.answers.size() < MaxAnswers);
    view.Bind("AddAnswer", [this, selected] {
        _work->lines[selected].answers.push_back({"", 0});
        RebuildRight();
    });
    view.PartObject("DeleteLine").SetActive(_work->lines.size() > 1);
    view.Bind("DeleteLine", [this] { DeleteLine(); });
}

void DialogueEditor::DeleteLine() {
    const auto at = _work->lines.begin() + _line;
    const int id = at->id;
    _work->lines.erase(at);
    for (MapEditorMap::Line& line : _work->lines) {
        for (MapEditorMap::Answer& answer : line.answers) {
            if (answer.next == id) answer.next = 0;
        }
    }
    _line = std::clamp(_line, 0, static_cast<int>(_work->lines.size()) - 1);
    RebuildList();
    RebuildRight();
}

void DialogueEditor::BuildTargetPicker() {
    MapEditorMap::Line& line = _work->lines[static_cast<size_t>(_line)];
    if (_pick >= static_cast<int>(line.answers.size())) {
        _pick = -1;
        RebuildRight();
        return;
    }
    const size_t selected = static_cast<size_t>(_line);
    const size_t pick = static_cast<size_t>(_pick);
    const int next = line.answers[pick].next;
    Object& right = *_right;
    MakeLabel(right, L::T("mapeditor.dlg.where_answer_leads", MapEditorController::Short(line.answers[pick].text, 40)),
              MapEditorUI::Accent());
    const auto choose = [this, selected, pick](int id) {
        _work->lines[selected].answers[pick].next = id;
        _pick = -1;
        RebuildList();
        RebuildRight();
    };
    PickButton(right, L::T("mapeditor.dlg.end"), next < 1 || IndexOf(next) < 0, [choose] { choose(0); })
        .Owner()
        .SetName("End");
    for (size_t index = 0; index < _work->lines.size(); ++index) {
        const MapEditorMap::Line& each = _work->lines[index];
        PickButton(right, fmt::format("{}. {}", index + 1, MapEditorController::Short(each.text, 60)), next == each.id,
                   [choose, id = each.id] { choose(id); })
            .Owner()
            .SetName(fmt::format("Line {}", index + 1));
    }
    if (_work->lines.size() < MaxLines) {
        PickButton(right, L::T("mapeditor.dlg.new_line"), false,
                   [this, selected, pick] {
                       const int id = AddLine().id;
                       _work->lines[selected].answers[pick].next = id;
                       _line = static_cast<int>(_work->lines.size()) - 1;
                       _pick = -1;
                       RebuildList();
                       RebuildRight();
                   })
            .Owner()
            .SetName("NewLine");
    }
    PickButton(right, L::T("mapeditor.back"), false,
               [this] {
                   _pick = -1;
                   RebuildRight();
               })
        .Owner()
        .SetName("Back");
}

void DialogueEditor::Apply() {
    _editor.Ui()->CloseModal();
    if (!_work) return;
    const bool silent =
        _work->lines.size() == 1 && IsBlank(_work->lines.front().text) && _work->lines.front().answers.empty();
    if (_editor.SetNpcDialogue(_target, Trim(_work->name), silent ? std::vector<MapEditorMap::Line>{} : _work->lines)) {
        _editor.Toast([silent] { return L::T(silent ? "mapeditor.dlg.silent" : "mapeditor.dlg.saved"); }, 4);
    }
    _work = nullptr;
}

}  // namespace cinder
