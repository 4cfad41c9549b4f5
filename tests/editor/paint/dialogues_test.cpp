// The NPC dialogue editor: its working copy, lines and answers with their targets, the limits, the test in the talk
// window and what accepting writes into the map.

#include <gtest/gtest.h>

#include "client/shell/localization/localization_manager.h"
#include "engine/input/key_code.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Works the dialogue window through its buttons and fields. SetUp places an NPC and leaves it
// selected, because the window is opened from the selection's panel. The dialogue then exists
// twice: `Npc()` reads the one in the map and `Work()` the window's working copy. Edits go to the
// copy, Accept writes it to the map as a single undo step, and Cancel drops it. Answers point at
// lines by id, while the headings and labels number the lines by position, so the tests keep the
// two apart.
class Dialogues : public EditorPlay {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenEditor());
        player.Click("Sections/Section1").Click("ItemsContent/Случайный");
        ASSERT_NE(Editor().Selected(), nullptr);
    }

    // The editor hands its map out as const. Casting that away plants a dialogue without an undo
    // step, so a later count measures the window alone.
    MapEditorMap::Npc& Npc() { return const_cast<MapEditorMap&>(Editor().Map()).npcs.front(); }
    /// Gives the NPC lines of these ids, each with its answers' targets.
    void Give(std::vector<MapEditorMap::Line> lines) { Npc().lines = std::move(lines); }
    // Dereferenced unchecked, so call it only while the dialogue window holds a working copy.
    const MapEditorMap::Npc& Work() { return *Editor().Dialogues().Work(); }
    void Open() {
        player.Click("Selection/Dialogue");
        ASSERT_EQ(ModalName(), "MapDialogueEditor");
    }
};

TEST_F(Dialogues, AnNpcWithoutDialogueOpensWithOneEmptyLineAndAcceptingItLeavesItSilent) {
    EXPECT_TRUE(player.Finds("Selection/Dialogue"));
    const size_t steps = Editor().UndoCount();
    Open();
    ASSERT_EQ(Work().lines.size(), 1u);
    EXPECT_EQ(Work().lines[0].id, 1);
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Реплика 1 — с неё начинается разговор");
    EXPECT_EQ(player.Read("DetailContent/Detail/AnswersTitle"),
              "Ответов нет — в разговоре будет кнопка «Закончить разговор»");
    EXPECT_FALSE(player.Finds("DetailContent/Detail/DeleteLine")) << "one line always stays";
    player.Click("MapDialogueEditor/Accept");
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    // The window shows one line to have something to edit, but a lone empty line is not written,
    // so the map's list stays empty.
    EXPECT_TRUE(Npc().lines.empty());
    EXPECT_TRUE(player.Sees("Диалога нет — персонаж молчит"));
    EXPECT_EQ(Editor().UndoCount(), steps + 1) << "an unchanged dialogue is still one undo step";
}

TEST_F(Dialogues, ANameAndTwoLinkedLinesAreWrittenAsOneUndoStepAndNameTheNpc) {
    Open();
    // The spaces around the name are deliberate: the accepted name below is expected without them.
    player.Fill("MapDialogueEditor/Name", "  Мельник ");
    player.Fill("DetailContent/Detail/Text", "Здравствуй!");
    player.Click("DetailContent/Detail/AddAnswer");
    player.Fill("Answers/Answer 1/Input", "Кто ты?");
    player.Click("Answers/Answer 1/Target");
    EXPECT_TRUE(player.Sees("Куда ведёт ответ «Кто ты?»:")) << Work().lines[0].answers[0].text;
    EXPECT_EQ(player.Find("DetailContent/End").Name(), "End");
    // Picking a new line as the target does three things at once: it adds the line, points the
    // answer at its id and selects it.
    player.Click("DetailContent/NewLine");
    ASSERT_EQ(Work().lines.size(), 2u);
    EXPECT_EQ(Editor().Dialogues().SelectedLine(), 1) << "the new line is selected";
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Реплика 2 · сюда ведут ответы реплик 1");
    player.Fill("DetailContent/Detail/Text", "Мельник я.");
    player.Click("LinesContent/Line 1");
    // The second line got its text after the link was made, so the label has to be built from the
    // target's present text.
    EXPECT_EQ(player.Read("Answers/Answer 1/Target/Label"), "→ 2. Мельник я.");
    const size_t steps = Editor().UndoCount();
    player.Click("MapDialogueEditor/Accept");
    EXPECT_EQ(Editor().UndoCount(), steps + 1);
    EXPECT_EQ(Npc().name, "Мельник");
    ASSERT_EQ(Npc().lines.size(), 2u);
    EXPECT_EQ(Npc().lines[0].answers[0].next, Npc().lines[1].id);
    EXPECT_EQ(player.Read("SelectionTitle"), "Мельник");
    EXPECT_TRUE(player.Sees("Диалог сохранён в карту. В «Тесте» подойдите к персонажу — «Говорить»."));
    player.Press(KeyCode::LeftControl, KeyCode::Z);
    EXPECT_TRUE(Editor().Map().npcs.front().lines.empty());
}

TEST_F(Dialogues, NewLinesTakeTheLargestIdPlusOneAndADeletedLinesTargetsEndTheTalk) {
    // The gap in the ids separates id from position: the third line has id 5. A new line must get
    // 5 + 1 = 6, where counting the lines would give 4.
    Give({{1, "Один", {{"к пяти", 5}}}, {2, "Два", {}}, {5, "Пять", {{"к себе", 5}}}});
    Open();
    player.Click("LinesContent/AddLine");
    EXPECT_EQ(Work().lines.back().id, 6);
    player.Click("DetailContent/Detail/DeleteLine");
    player.Click("LinesContent/AddLine");
    EXPECT_EQ(Work().lines.back().id, 6) << "the largest id is free again";

    player.Click("LinesContent/Line 3");
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Реплика 3 · сюда ведут ответы реплик 1, 3");
    player.Click("DetailContent/Detail/DeleteLine");
    // Zero is the target that ends the talk. A link left at 5 would lead to no line, and since ids
    // are handed out again it could later reach an unrelated one.
    EXPECT_EQ(Work().lines[0].answers[0].next, 0);
    player.Click("LinesContent/Line 1");
    EXPECT_EQ(player.Read("Answers/Answer 1/Target/Label"), "→ конец");
    player.Click("LinesContent/Line 2");
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Реплика 2 · сюда не ведёт ни один ответ — её не услышат");

    player.Click("LinesContent/Line 1").Click("DetailContent/Detail/DeleteLine");
    EXPECT_EQ(Work().lines[0].text, "Два");
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Реплика 1 — с неё начинается разговор");
}

TEST_F(Dialogues, InEnglishAHeadingNamesTheOneLineThatLeadsToItInTheSingular) {
    Give({{1, "One", {{"on", 2}}}, {2, "Two", {{"on", 3}}}, {3, "Three", {{"back", 2}}}});
    Open();
    // The language changes with the window already open. Clicking a line builds its heading anew,
    // which is how it comes out in English.
    LocalizationManager::SetLanguage("en");
    player.Click("LinesContent/Line 3");
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Line 3 · the answers of line 2 lead here");
    player.Click("LinesContent/Line 2");
    EXPECT_EQ(player.Read("DetailContent/Detail/Heading"), "Line 2 · the answers of lines 1, 3 lead here");
}

TEST_F(Dialogues, LongTextsAreShortenedAndTheLimitsHideTheAddButtons) {
    std::vector<MapEditorMap::Line> lines;
    // Forty lines, and four answers on the first, stand exactly at both limits. The buttons that
    // add one must then be gone, including the new line offered in the list of targets.
    for (int id = 1; id <= 40; ++id) lines.push_back({id, id == 1 ? std::string(40, 'a') : "x", {}});
    lines[0].answers = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}};
    Give(lines);
    Open();
    // The text of 40 letters is cut to 33 and an ellipsis.
    EXPECT_EQ(player.Read("LinesContent/Line 1"), "1. " + std::string(33, 'a') + "…");
    EXPECT_FALSE(player.Finds("LinesContent/AddLine"));
    EXPECT_FALSE(player.Finds("DetailContent/Detail/AddAnswer"));
    EXPECT_EQ(player.Read("DetailContent/Detail/AnswersTitle"), "Ответы игрока (4 из 4):");
    player.Click("Answers/Answer 1/Target");
    EXPECT_FALSE(player.Finds("DetailContent/NewLine"));
    // Back comes below the long list of targets, so it has to be scrolled to first.
    EXPECT_TRUE(player.ScrollTo("DetailContent/Back").Finds("DetailContent/Back"));
}

TEST_F(Dialogues, CancelLeavesTheMapAndItsHistoryAlone) {
    Give({{1, "Привет", {}}});
    const size_t steps = Editor().UndoCount();
    Open();
    player.Fill("DetailContent/Detail/Text", "Иное");
    player.Click("MapDialogueEditor/Cancel");
    EXPECT_EQ(Npc().lines[0].text, "Привет");
    EXPECT_EQ(Editor().UndoCount(), steps);
}

TEST_F(Dialogues, EditsSurviveATestInTheTalkWindow) {
    Open();
    player.Fill("DetailContent/Detail/Text", "Только одна реплика");
    // This leaves the second line selected while the talk starts at the first, so returning to
    // index 1 shows that the selection was remembered and not reset.
    player.Click("LinesContent/AddLine");
    player.Click("MapDialogueEditor/Test");
    EXPECT_TRUE(player.Sees("Только одна реплика"));
    EXPECT_TRUE(player.Sees("Закончить разговор")) << "a line without answers offers only the end";
    // The row clicked is the one that ends the talk, after which the dialogue window comes back by
    // itself.
    player.Click("MapTalk/Content/Row");
    RunFrames(2);
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    EXPECT_EQ(Editor().Dialogues().SelectedLine(), 1) << "back at the line it left";
    EXPECT_EQ(Work().lines[0].text, "Только одна реплика");
    EXPECT_TRUE(Npc().lines.empty()) << "nothing is written before Accept";
}

}  // namespace
}  // namespace cinder
