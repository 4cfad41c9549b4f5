// Talking to the map's NPCs while walking: the talk button for the nearest NPC with a dialogue, the E key, and the
// talk window that shows one line at a time with its answers.

#include "base/text.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "editor/maps/play/destroy_hook.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

// Clears _talkNpc along with making the new button, so the first NPC that UpdateTalkButton finds
// counts as a change and gets the button shown and captioned.
void MapTestWalk::BuildTalkButton() {
    Object& holder = UiPrefabLibrary::Create("MapTalkButton", _testUi.Get());
    auto& view = holder.Require<JournalWindowControls>();
    _talkButton = view.Bind("Button", [this] { TalkToNearest(); });
    _talkText = view.Part<Label>("Button/Label");
    _talkNpc = nullptr;
}

// Picks the nearest placed object whose NPC has something to say. The button is touched only when
// that pick differs from _talkNpc, so standing beside the same NPC does not rebuild the caption on
// each call.
void MapTestWalk::UpdateTalkButton() {
    const MapEditorMap& map = _editor.Map();
    Placed* best = nullptr;
    const MapEditorMap::Npc* bestNpc = nullptr;
    // Kept squared to spare a square root, and lowered to the best distance so far. With
    // candidates in reach at squared distances 4, 1 and 2, it drops to 4, then 1, and the third is
    // skipped.
    float bound = TalkRadius * TalkRadius;
    for (const auto& placed : _editor.PlacedObjects()) {
        if (!placed->rig) continue;
        const Vec2 offset = Vec2(placed->data->x, placed->data->y) - _testPos;
        const float d2 = offset.x * offset.x + offset.y * offset.y;
        if (d2 > bound) continue;
        const MapEditorMap::Npc* npc = map.FindNpc(placed->data->k);
        if (!npc || npc->lines.empty()) continue;
        best = placed.get();
        bestNpc = npc;
        bound = d2;
    }
    if (best != _talkNpc) {
        _talkNpc = best;
        if (_talkButton) _talkButton->Owner().SetActive(best != nullptr);
        if (best && _talkText) {
            // The lambda owns its copy of the shortened name, so running it does not depend on
            // bestNpc.
            LocalizedText::Show(
                *_talkText,
                [name = IsBlank(bestNpc->name) ? std::string() : MapEditorController::Short(bestNpc->name, 18)] {
                    return name.empty() ? L::T("mapplay.talk") : L::T("mapplay.talk_named", name);
                });
        }
    }
    if (!best) return;
    if (Input::WentDown(KeyCode::E)) TalkToNearest();
}

// Serves both the button and the E key. An open modal blocks it, so pressing E during a talk does
// not start a second one.
void MapTestWalk::TalkToNearest() {
    if (!_talkNpc || _editor.Ui()->ModalOpen()) return;
    const MapEditorMap::Npc* npc = _editor.Map().FindNpc(_talkNpc->data->k);
    if (!npc) return;
    // Lets go of the joystick before the window opens, so no held direction is left over from the
    // walk.
    _joyPointer = NoPointer;
    _joyDir = Vec2(0);
    if (_joyBase) _joyBase->Owner().SetActive(false);
    SetTestAnim(false);
    PlayDialogue(npc, nullptr);
}

// With no NPC or no lines there is no window to close, so onEnd runs at once.
void MapTestWalk::PlayDialogue(const MapEditorMap::Npc* npc, std::function<void()> onEnd) {
    if (npc && !npc->lines.empty()) return ShowTalkLine(*npc, npc->lines.front(), std::move(onEnd));
    if (onEnd) onEnd();
}

void MapTestWalk::ShowTalkLine(const MapEditorMap::Npc& npc, const MapEditorMap::Line& line,
                               std::function<void()> onEnd) {
    MapEditorUI& kit = *_editor.Ui();
    JournalWindowControls& view = kit.NativeModal("MapTalk");
    if (IsBlank(npc.name))
        LocalizedText::Bind(view.Part<Label>("Title"), "mapplay.character");
    else
        view.Part<Label>("Title").SetText(Trim(npc.name));

    const int generation = ++_talkGen;
    // The hook runs at the end of the frame, perhaps after the editor is gone with its scene.
    view.Owner().Add<DestroyHook>().action = [editor = Ref<MapEditorController>(_editor), walk = this, generation,
                                              onEnd] {
        if (!editor || editor->Walk() != walk || generation != walk->_talkGen) return;
        // The count moves on before onEnd runs, because onEnd may itself start another dialogue.
        walk->_talkGen = generation + 1;
        if (onEnd) onEnd();
    };

    view.Part<Label>("Body").SetText(IsBlank(line.text) ? "…" : line.text);
    Object& content = view.PartObject("Content");
    if (line.answers.empty()) {
        JournalWindowControls& row = view.AddRow(content);
        LocalizedText::Bind(row.Part<Label>("Label"), "mapplay.end_talk");
        // Closing is enough here: the destroy hook calls onEnd.
        row.Owner().Require<Button>().OnClick.Subscribe(row, [&kit] { kit.CloseModal(); });
        return;
    }
    // The NPC's record is copied, so that a row still answers after the map has changed under it.
    auto talk = std::make_shared<MapEditorMap::Npc>(npc);
    for (const MapEditorMap::Answer& answer : line.answers) {
        JournalWindowControls& row = view.AddRow(content);
        row.Part<Label>("Label").SetText(IsBlank(answer.text) ? "…" : answer.text);
        row.Owner().Require<Button>().OnClick.Subscribe(row, [this, &kit, talk, next = answer.next, onEnd] {
            if (next > 0) {
                const auto found = std::ranges::find(talk->lines, next, &MapEditorMap::Line::id);
                if (found != talk->lines.end()) return ShowTalkLine(*talk, *found, onEnd);
            }
            kit.CloseModal();
        });
    }
}

}  // namespace cinder
