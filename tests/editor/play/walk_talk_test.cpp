// Talking to a map's NPCs during a walk: who is in reach, the talk window's lines and answers, and the end of a talk.

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

class WalkTalk : public EditorPlay {
protected:
    MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }

    /// A saved map with NPCs at these places and the spawn point at the origin, opened in the editor.
    void OpenMapWith(std::vector<std::pair<MapEditorMap::Npc, Vec2>> npcs) {
        MapEditorMap map;
        map.name = "talk";
        map.hasSpawn = true;
        for (auto& [npc, at] : npcs) {
            npc.id = fmt::format("{:010x}", map.npcs.size() + 1);
            map.objects.push_back({"npc:" + npc.id, at.x, at.y, false});
            map.npcs.push_back(npc);
        }
        ASSERT_TRUE(MapEditorStorage::Save(map));
        Editor().OpenMap("talk", false);
        ASSERT_EQ(Editor().PlacedObjects().size(), npcs.size());
    }

    static MapEditorMap::Npc TwoLines(std::string name) {
        MapEditorMap::Npc npc;
        npc.name = std::move(name);
        npc.lines = {{1, "Здравствуй, путник.", {{"Кто ты?", 2}, {"Прощай", 0}}}, {2, "", {}}};
        return npc;
    }

    std::string TalkCaption() { return player.Read("MapTalkButton/Button/Label"); }
    std::string TalkTitle() {
        return Editor().Ui()->Modal()->Require<JournalWindowControls>().Part<Label>("Title").Text();
    }
};

TEST_F(WalkTalk, ENearAnNpcPlaysItsDialogueLineByLineAndTheWalkWaitsMeanwhile) {
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    MapEditorMap::Npc silent;
    silent.name = "Молчун";
    OpenMapWith({{TwoLines("  Старик\n"), Vec2(1.6f, 0)}, {silent, Vec2(0.5f, 0)}});
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());

    // The NPC without lines stands nearer and is never chosen; the one at 1.6 is in reach.
    ASSERT_TRUE(player.Finds("MapTalkButton/Button"));
    EXPECT_EQ(TalkCaption(), "Говорить: Старик");
    player.Press(KeyCode::E);
    EXPECT_EQ(ModalName(), "MapTalk");
    EXPECT_TRUE(player.Sees("Здравствуй, путник."));
    EXPECT_EQ(TalkTitle(), "Старик");
    const Vec2 at = Walk().TestPos();
    player.Hold(KeyCode::A, 0.5s);
    EXPECT_EQ(Walk().TestPos(), at) << "the walk stands while the window is open";

    Answer("Кто ты?");
    EXPECT_TRUE(player.Sees("…")) << "a blank line";
    Answer("Закончить разговор");
    EXPECT_EQ(ModalName(), "");
    player.Hold(KeyCode::A, 0.5s);
    EXPECT_LT(Walk().TestPos().x, at.x);
    EXPECT_FALSE(player.Finds("MapTalkButton/Button")) << "out of reach";

    // Escape closes the talk, and a second one leaves the test.
    player.Hold(KeyCode::D, 0.5s).Press(KeyCode::E);
    EXPECT_EQ(ModalName(), "MapTalk");
    player.Press(KeyCode::Escape);
    EXPECT_EQ(ModalName(), "");
    EXPECT_TRUE(Editor().TestMode());
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
}

TEST_F(WalkTalk, ADialogueEndsOnceAfterItsLastWindowAndAnEmptyOneAtOnce) {
    server.MainServer().Stop();
    ASSERT_TRUE(OpenEditor());
    OpenMapWith({{TwoLines(" "), Vec2(1, 0)}, {TwoLines("Второй"), Vec2(-1, 0)}});
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    EXPECT_EQ(TalkCaption(), "Говорить: Второй") << "of two at one distance, the later";

    int ended = 0;
    const MapEditorMap::Npc* npc = Editor().Map().FindNpc(Editor().PlacedObjects()[0]->data->k);
    Walk().PlayDialogue(npc, [&ended] { ++ended; });
    EXPECT_EQ(TalkTitle(), "Персонаж");
    Answer("Кто ты?");
    RunFrames(2);
    EXPECT_EQ(ended, 0) << "the next line is the same talk";
    Answer("Закончить разговор");
    RunFrames(2);
    EXPECT_EQ(ended, 1);

    Walk().PlayDialogue(npc, [&ended] { ++ended; });
    Answer("Прощай");
    RunFrames(2);
    EXPECT_EQ(ended, 2);
    Walk().PlayDialogue(nullptr, [&ended] { ++ended; });
    EXPECT_EQ(ended, 3);

    // A talk replaced by another window of the editor ends too.
    Walk().PlayDialogue(npc, [&ended] { ++ended; });
    Editor().Ui()->Ask(KitTexts::Plain("Вопрос"), KitTexts::Plain(""), {{KitTexts::Plain("Ок"), nullptr}});
    RunFrames(2);
    EXPECT_EQ(ended, 4);
}

}  // namespace
}  // namespace cinder
