#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_map.h"

namespace cinder {

class Button;
class InputField;
class Label;
class MapEditorController;
class Object;

/// The NPC dialogue editor ("MapDialogueEditor"): a working copy of an NPC's name and lines, each line with up to four
/// answers that lead to other lines or end the talk, tried in the walk's talk window and written into the map as one
/// undo step. The workspace owns it.
class DialogueEditor {
public:
    static constexpr size_t DlgMaxLines = 40;
    static constexpr size_t DlgMaxAnswers = 4;
    static constexpr int DlgLineLimit = 300;
    static constexpr int DlgAnswerLimit = 80;
    static constexpr int DlgNameLimit = 24;

    explicit DialogueEditor(MapEditorController& editor) : _editor(editor) {}

    /// The selection's "Dialogue": a copy of the NPC's name and lines, with one empty line when it has none.
    void EditSelectedDialogue();
    /// The working copy while the window is open.
    const MapEditorMap::Npc* Work() const { return _dlg.get(); }
    /// The index of the line that the window shows.
    int SelectedLine() const { return _dlgSel; }

private:
    /// Opens the window on a working copy, also when a test of it ends.
    void OpenDialogueEditor(std::shared_ptr<MapEditorMap::Npc> work, std::shared_ptr<MapEditorMap::Obj> target,
                            int selected);
    /// "Accept": the copy's name and lines into the map, as one undo step.
    void ApplyDialogue();
    void TestDialogue();
    /// Sets the field's limit and text before it reports changes to `changed`, and the ends of editing to `ended`.
    static void BindDlgInput(InputField& field, std::string_view text, int limit,
                             std::function<void(const std::string&)> changed, std::function<void()> ended = {});
    /// The index of the working copy's first line with the id; -1 for none.
    int DlgIndex(int id) const;
    /// Where an answer leads, as its button says.
    std::string TargetLabel(int next) const;
    MapEditorMap::Line& AddDlgLine();
    static Label& DlgLabel(Object& parent, std::string_view text, Color color);
    static Button& PickButton(Object& parent, std::string_view label, bool selected, std::function<void()> action);
    void RebuildDlgList();
    void RefreshDlgListLabels();
    void RebuildDlgRight();
    void DeleteDlgLine();
    void BuildTargetPicker();

    MapEditorController& _editor;
    std::shared_ptr<MapEditorMap::Npc> _dlg;
    std::shared_ptr<MapEditorMap::Obj> _dlgTarget;
    int _dlgSel = 0;
    /// The answer whose target is being picked; -1 on the line's page.
    int _dlgPick = -1;
    Ref<Object> _dlgList;
    Ref<Object> _dlgRight;
};

}  // namespace cinder
