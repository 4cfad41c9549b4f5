// The editor's windows and questions: how their buttons look and act, the settings window's steps, and the files.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using KitTexts::Plain;

// Each test starts in an open editor, calls the controller or clicks through the player, and then
// reads the front window, the map or the undo count. Window parts are found by their object paths,
// so renaming an object in a window breaks these tests.
class EditorDialogs : public EditorPlay {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test goes on to
    // dereference an editor that did not open.
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    static MapEditorUI& Ui() { return *Editor().Ui(); }
    /// The face of the open question's button of that caption.
    static Color FaceOf(std::string_view caption) {
        // The colour sits on the Image of the label's parent, so the search goes from the caption
        // up to the button.
        for (Label* label : Ui().Modal()->FindAllInChildren<Label>()) {
            if (label->Text() == caption) return label->Owner().Parent()->Require<Image>().GetColor();
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a colour still
        // has to be returned.
        ADD_FAILURE() << "no button " << caption;
        return {};
    }
    // Both readers work only while the settings window is open.
    std::string SettingsInfo() { return player.Read("MapSettings/Column/Page/Info"); }
    std::string Width() { return player.Read("MapSettings/Column/Page/Width/Value"); }
};

TEST(EditorLabels, ThatBeginAsADangerousActionDoesAreDangerous) {
    for (const std::string_view label : {"Удалить и применить", "Пожаловаться", "Выйти", "Заменить", "Не сохранять",
                                         "Delete", "Report", "Leave", "Replace", "Don't save"})
        EXPECT_TRUE(MapEditorUI::IsDangerLabel(label)) << label;
    // "Сохранить" is harmless although "Не сохранять" is dangerous, and so are "Save" and "Don't
    // save": the start of the caption decides, not a word found somewhere in it.
    for (const std::string_view label : {"Открыть", "", "Сохранить", "Отмена", "Open", "Save", "Cancel"})
        EXPECT_FALSE(MapEditorUI::IsDangerLabel(label)) << label;
}

TEST(EditorSpawnerIntervals, StepThroughTheTableAndStopAtItsEnds) {
    // A value off the table first counts as an entry of it. 0.5 acts as 1, so a step down stays at
    // 1 and a step up gives 2; 12 steps to 5 or 15, just as 10 does.
    const struct {
        float from;
        float down;
        float up;
    } cases[] = {{300, 180, 300}, {1, 1, 2}, {12, 5, 15}, {10, 5, 15}, {0.5f, 1, 2}};
    for (const auto& each : cases) {
        EXPECT_EQ(MapEditorController::StepInterval(each.from, -1), each.down) << each.from;
        EXPECT_EQ(MapEditorController::StepInterval(each.from, +1), each.up) << each.from;
    }
}

TEST_F(EditorDialogs, TheFirstOfSeveralAnswersIsColouredByWhatItDoesAndEachClosesTheQuestionFirst) {
    bool deleted = false;
    // The action stores whether the question was already closed when it ran, so deleted stays
    // false both when the action never runs and when it runs too early.
    Ui().Ask(Plain("Удалить карту"), Plain("Точно?"),
             {{Plain("Удалить"), [&] { deleted = !Ui().ModalOpen(); }}, {Plain("Отмена"), nullptr}});
    EXPECT_EQ(FaceOf("Удалить"), MapEditorUI::DangerColor());
    EXPECT_NE(FaceOf("Отмена"), MapEditorUI::DangerColor());
    EXPECT_NE(FaceOf("Отмена"), MapEditorUI::PrimaryColor());
    Answer("Отмена");
    EXPECT_FALSE(Ui().ModalOpen());
    EXPECT_FALSE(deleted);
    // Asked again because the first answer closed the question; this time the action itself is
    // taken.
    Ui().Ask(Plain("Вопрос"), Plain("?"),
             {{Plain("Удалить"), [&] { deleted = !Ui().ModalOpen(); }}, {Plain("Отмена"), nullptr}});
    Answer("Удалить");
    EXPECT_TRUE(deleted) << "the window was closed before the action";

    Ui().Ask(Plain("Есть несохранённые изменения"), Plain("?"),
             {{Plain("Сохранить"), nullptr}, {Plain("Не сохранять"), nullptr}, {Plain("Отмена"), nullptr}});
    EXPECT_EQ(FaceOf("Сохранить"), MapEditorUI::PrimaryColor());
    EXPECT_NE(FaceOf("Не сохранять"), MapEditorUI::DangerColor()) << "only the first button is styled";
    // A lone button gets no accent: the first answer is coloured only when there are others to
    // choose from.
    Ui().Ask(Plain("Ошибка"), Plain("!"), {{Plain("Ок"), nullptr}});
    EXPECT_NE(FaceOf("Ок"), MapEditorUI::PrimaryColor());
}

TEST_F(EditorDialogs, AToastGoesAfterItsTimeAndANewOneStartsItAgain) {
    // Lets any message from opening the editor run out, so that only the two toasts below are
    // timed.
    RunFor(6s);
    Ui().Toast(Plain("первый"), 2.5f);
    RunFor(2s);
    Ui().Toast(Plain("второй"), 2.5f);
    // The second toast starts at 2 s and lasts until 4.5 s. At 4 s it must still show, which it
    // would not if the first one's end at 2.5 s still counted; at 5 s it must be gone.
    RunFor(2s);
    EXPECT_TRUE(player.Sees("второй"));
    EXPECT_FALSE(player.Sees("первый"));
    RunFor(1s);
    EXPECT_FALSE(player.Sees("второй"));
}

TEST_F(EditorDialogs, APromptReplacesABusyNoticeAndGivesTheTextAsTyped) {
    Ui().Busy(Plain("Загружаем"));
    std::string given;
    Ui().Prompt(
        Plain("Имя"), std::nullopt, Plain("Дальше"), [&](std::string text) { given = std::move(text); },
        Plain("Название"), 5);
    EXPECT_FALSE(player.Sees("Загружаем"));
    EXPECT_FALSE(player.Finds("MapPrompt/Column/Page/Hint")) << "no empty line above the field";
    // The limit of 5 keeps the space, "a", "/", "b" and the next space. Neither the outer spaces
    // nor the slash are cleaned away by the prompt.
    player.Fill("MapPrompt/Column/Page/Input", " a/b c d");
    player.Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_EQ(given, " a/b ") << "five characters at most, as typed";

    // The last argument fills the hint above the field; the first prompt left it out and so had no
    // such object.
    Ui().Prompt(Plain("Имя"), std::nullopt, Plain("Дальше"), nullptr, Plain("Название"), 5, Plain("Так увидят все"));
    EXPECT_EQ(player.Read("MapPrompt/Column/Page/Hint"), "Так увидят все");
}

TEST_F(EditorDialogs, TheSettingsStepsStayWithinTheBoundsAndTheTargetsGoRound) {
    Editor().ShowSettings();
    EXPECT_EQ(SettingsInfo(), "Карта 160 × 160 клеток   (можно от 20 до 1000)");
    // The step buttons are numbered along the row: 0 jumps to the minimum, 1 takes 50 off, 4 adds
    // 50 and 5 jumps to the maximum.
    player.Click("MapSettings/Column/Page/Width/Step0");
    EXPECT_EQ(Width(), "20");
    player.Click("MapSettings/Column/Page/Width/Step5");
    EXPECT_EQ(Width(), "1000");
    player.Click("MapSettings/Column/Page/Width/Step1").Click("MapSettings/Column/Page/Width/Step4");
    EXPECT_EQ(Width(), "1000") << "+50 on 950";
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Width/Step1"), "-50");
    // A preset sets both sides at once: the width was 1000 and the height still 160, and both
    // become 80.
    player.Click("MapSettings/Column/Page/Preset1");
    EXPECT_EQ(SettingsInfo(), "Карта 80 × 80 клеток   (можно от 20 до 1000)");
    // The list opens on its first target, so one step back has to wrap round to the last, and the
    // next step forward wraps to the first again.
    player.Click("MapSettings/Column/Page/Row/TargetPrevious");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Row/TargetValue"), "Локация с мобами — 400×400");
    player.Click("MapSettings/Column/Page/Row/TargetNext");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Row/TargetValue"), "Дом (личная территория), ур. 1 — 20×20");
    // TargetApply takes the shown target's 400×400 into the window's sizes; the map gets them with
    // Accept.
    player.Click("MapSettings/Column/Page/Row/TargetPrevious").Click("MapSettings/Column/Page/Row/TargetApply");
    EXPECT_EQ(SettingsInfo(), "Карта 400 × 400 клеток   (можно от 20 до 1000)");
    player.Click("MapSettings/Column/Page/Shore/Next");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Shore/Value"), "Песок");
    player.Click("MapSettings/Column/Page/Row/Accept");
    EXPECT_EQ(Editor().Map().sizeX, 400);
    // The map keeps the shore as a number: one press of Next brought it to 2, which the window
    // shows as sand.
    EXPECT_EQ(Editor().Map().shore, 2);
    // Sizes and shore were changed by many clicks, yet they reach the map together and are undone
    // as one step.
    EXPECT_EQ(Editor().UndoCount(), 1u);
}

// Departs from naming the grounds by the catalog's names alone, which left the Russian name of the ground in the
// English settings: the catalog's name in the player's language, as the ground's brush says it.
TEST_F(EditorDialogs, TheSettingsNameTheGroundInThePlayersLanguage) {
    Editor().ShowSettings();
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Ground/Value"), "Трава");
    // Changed while the window is open, so its texts have to be renewed in place and not just when
    // it is built.
    LocalizationManager::SetLanguage("en");
    RunFrames(1);
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Ground/Value"), "Grass");
    player.Click("MapSettings/Column/Page/Ground/Next");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Ground/Value"), "Forest grass");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Shore/Value"), "Stones");
}

// Enter presses the confirming button of the box or form in front, as it does in the game's own windows: a question's
// first answer, the settings, a spawner's settings and a character's dialogue, from its name's field too; a line of the
// dialogue takes the key as a line break.
TEST_F(EditorDialogs, EnterAppliesTheSettingsTheSpawnerAndTheDialogueInFront) {
    bool opened = false;
    Ui().Ask(Plain("Карта игрока"), Plain("?"),
             {{Plain("Открыть"), [&] { opened = true; }}, {Plain("Назад"), nullptr}});
    player.Press(KeyCode::Return);
    EXPECT_TRUE(opened) << "a question takes its first answer";
    EXPECT_FALSE(Ui().ModalOpen());

    Editor().ShowSettings();
    // Nothing was edited, so this checks only that Enter closes the window as its confirming
    // button would.
    player.Press(KeyCode::Return);
    EXPECT_FALSE(Ui().ModalOpen());

    player.Click("Sections/Section2").Click("ItemsContent/Спавнер");
    ASSERT_EQ(ModalName(), "MapSpawner");
    player.Press(KeyCode::Return);
    EXPECT_FALSE(Ui().ModalOpen());
    // A closed window alone could also mean a cancel; the spawner in the map shows that Enter
    // confirmed it.
    EXPECT_EQ(Editor().Map().spawners.size(), 1u);

    player.Click("Sections/Section1").Click("ItemsContent/Случайный").Click("Selection/Dialogue");
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    // The field of a dialogue line keeps Enter for itself, so the window behind it must not take
    // the same press as a confirmation.
    player.Fill("DetailContent/Detail/Text", "Здравствуй").Press(KeyCode::Return);
    EXPECT_EQ(ModalName(), "MapDialogueEditor") << "a break in the line";
    // The name is a single line, so here the key goes on to the window and confirms the whole
    // dialogue.
    player.Fill("MapDialogueEditor/Name", "Паромщик").Press(KeyCode::Return);
    EXPECT_FALSE(Ui().ModalOpen());
    // The placed character is looked up by the key of the selected object, which ties the dialogue
    // to its place on the map.
    const MapEditorMap::Npc* npc = Editor().Map().FindNpc(Editor().Selected()->data->k);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->name, "Паромщик");
    // The break at the end shows that the first Enter went into the text and that saving did not
    // trim it.
    EXPECT_EQ(npc->lines.front().text, "Здравствуй\n");
}

// A spawner's kinds and the paint window's starting pictures fill the rows of their lists, on a small screen and on a
// large one: the grid leaves no strip empty on the right of its last column.
TEST_F(EditorDialogs, TheSpawnersKindsAndThePaintersStartingPicturesFillTheRowsOfTheirLists) {
    // How much of the list's width the tiles leave empty on their right, in tiles.
    const auto emptyRight = [](std::string_view list) {
        const Object* content = Ui().Modal()->Find(fmt::format("Column/Page/{}/Viewport/Content", list));
        // An empty list would otherwise divide by a tile width of zero. The returned 1 is a whole
        // tile, so the caller's limit of 0.1 fails too.
        if (!content || content->ChildCount() == 0) {
            ADD_FAILURE() << list << " holds no tiles";
            return 1.f;
        }
        float right = 0;
        float tile = 0;
        // Goes through all the tiles because the last row may be short, so the last tile need not
        // be the rightmost. The width comes from the last one, which relies on the tiles being
        // equally wide.
        for (int index = 0; index < content->ChildCount(); ++index) {
            const Rect area = content->Child(index).Require<UiRect>().ScreenArea();
            right = std::max(right, area.Max().x);
            tile = area.Size().x;
        }
        // With a content edge at 620 and tiles 100 wide ending at 600, this gives 0.2, which is
        // over the limit of 0.1.
        return (content->Require<UiRect>().ScreenArea().Max().x - right) / tile;
    };
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        player.Resize(width, height);
        // Screen areas are measured below, so frames run first to let the layout take up the new
        // size.
        RunFrames(2);
        Editor().PlaceSpawner();
        RunFrames(2);
        ASSERT_EQ(ModalName(), "MapSpawner");
        EXPECT_LT(emptyRight("Kinds"), 0.1f) << width << "x" << height;
        Ui().CloseModal();
        Editor().ShowBasePicker("оружие", nullptr, nullptr);
        RunFrames(2);
        EXPECT_LT(emptyRight("Tiles"), 0.1f) << width << "x" << height;
        Ui().CloseModal();
    }
}

// The settings' arrows and the spawner's steps are the arrow, minus and plus pictures of the game's own settings, half
// as high as their buttons at least: as the small text "‹", "›", "−" and "+" they were hard to see and to tell apart.
TEST_F(EditorDialogs, TheSettingsArrowsAndTheSpawnersStepsArePicturesThatFillHalfTheirButtons) {
    player.Resize(1920, 1080);
    // ASSERT_NE works here because the lambda returns nothing. It leaves only the lambda, so a
    // missing picture skips the rest of that window's buttons while the test carries on.
    const auto pictured = [this](std::string_view window, std::initializer_list<std::string_view> buttons) {
        for (const std::string_view part : buttons) {
            const Object& button = player.Find(fmt::format("{}/Column/Page/{}", window, part));
            const Object* glyph = button.Find("Glyph");
            ASSERT_NE(glyph, nullptr) << part;
            // Compares heights on the screen: a button 60 pixels high needs a picture of at least
            // 30.
            EXPECT_GE(glyph->Require<UiRect>().ScreenArea().height, button.Require<UiRect>().ScreenArea().height / 2)
                << part;
        }
    };
    Editor().ShowSettings();
    RunFrames(2);
    pictured("MapSettings", {"Row/TargetPrevious", "Row/TargetNext", "Ground/Previous", "Ground/Next", "Shore/Previous",
                             "Shore/Next"});
    // The picture must not get in the way of its button, so the arrow is clicked through the
    // player and has to turn the shore.
    player.Click("MapSettings/Column/Page/Shore/Next");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Shore/Value"), "Песок");
    Ui().CloseModal();

    Editor().PlaceSpawner();
    RunFrames(2);
    pictured("MapSpawner",
             {"Interval/Minus", "Interval/Plus", "Alive/Minus", "Alive/Plus", "Radius/Minus", "Radius/Plus"});
    player.Click("MapSpawner/Column/Page/Alive/Plus");
    EXPECT_EQ(player.Read("MapSpawner/Column/Page/Alive/Value"), "Живых сразу: 4");
}

// Departs from the editor's texts being Russian literals shown as they are, as both languages are asked for: an open
// window and a file's failure speak the player's language, and follow a change of it while they show.
TEST_F(EditorDialogs, AnOpenWindowAndAFilesFailureFollowTheLanguageIntoEnglish) {
    Editor().ShowSettings();
    // Makes a choice that is not applied yet, so the check for "Sand" below also shows that the
    // change of language does not reset the form.
    player.Click("MapSettings/Column/Page/Shore/Next");
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(SettingsInfo(), "The map is 160 × 160 cells   (from 20 to 1000)");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Width/Step0"), "Min");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Row/TargetValue"), "Home (personal territory), level 1 — 20×20");
    EXPECT_EQ(player.Read("MapSettings/Column/Page/Shore/Value"), "Sand");
    player.Click("MapSettings/Cancel");

    ASSERT_TRUE(CreateFolders(MapEditorStorage::Dir()));
    // A file of no bytes makes OpenMap fail for a known reason, and the question then shows both
    // the general sentence and that reason.
    ASSERT_TRUE(ReplaceFile(MapEditorStorage::PathOf("пустая", false), std::string_view("")));
    Editor().OpenMap("пустая", false);
    EXPECT_EQ(player.Read("MapAsk/Column/Page/Body"), "The map did not open:\nThe map file is empty");
    // The question stays open across the change, so its body and the reason inside it have to be
    // translated again, not kept as finished text.
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(player.Read("MapAsk/Column/Page/Body"), "Карта не открылась:\nФайл карты пуст");
    EXPECT_EQ(player.Read("MapAsk/Column/Header/Title"), "Ошибка");
}

// Departs from the catalog's one display name, as the palette does: the picture to start from names the catalog's
// categories and objects in the player's language too, where in English its tabs and tiles read "Деревья" and "Береза".
TEST_F(EditorDialogs, ThePictureToStartFromNamesTheCatalogsCategoriesAndObjectsInThePlayersLanguage) {
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    // The category is asked for by its catalog name whatever the language. The object paths below
    // keep the Russian names as well, and only the captions read from them change.
    Editor().ShowBasePicker("Деревья", nullptr, nullptr);
    RunFrames(2);
    ASSERT_EQ(ModalName(), "MapBasePicker");
    EXPECT_EQ(player.Read("MapBasePicker/Tab Деревья"), "Trees");
    EXPECT_EQ(player.Read("MapBasePicker/Tab оружие"), "Weapons");
    EXPECT_EQ(player.Read("MapBasePicker/Береза"), "Birch");
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(player.Read("MapBasePicker/Tab Деревья"), "Деревья") << "a tab follows a change of language";
}

TEST_F(EditorDialogs, SettingsThatChangeNothingLeaveNoStepAndAShoreAloneAsksNothing) {
    Editor().ShowSettings();
    player.Click("MapSettings/Column/Page/Row/Accept");
    EXPECT_EQ(Editor().UndoCount(), 0u);
    // Waits out any message left by the Accept above, so the one looked for below comes from
    // ApplySettings.
    RunFor(6s);
    // The map already measures 160 by 160, so only the shore differs; nothing can fall outside the
    // border and no question is needed.
    Editor().ApplySettings(160, 160, 0, 2);
    EXPECT_FALSE(Ui().ModalOpen());
    EXPECT_TRUE(player.Sees("Настройки карты применены"));
    EXPECT_EQ(Editor().UndoCount(), 1u);
}

TEST_F(EditorDialogs, ASpawnPointJustBeyondTheNewBorderIsAskedForAndOneJustInsideStays) {
    const MapEditorCatalog& catalog = Editor().Catalog();
    Editor().TrySetSpawn(catalog.CornerToWorld(50.5f, 0.5f));  // The first cell beyond a side of 100.
    // Cells are counted from the middle of the map, so a side of 100 ends at 50: the middle of a
    // cell at 50.5 is outside and one at 49.5 is inside.
    Editor().ApplySettings(100, 100, 0, 1);
    EXPECT_TRUE(
        player.Sees("При размере 100 x 100 за границей окажется объектов: 0 и точка спавна.\nОни будут удалены."));
    Answer("Удалить и применить");
    EXPECT_FALSE(Editor().Map().hasSpawn);
    EXPECT_TRUE(player.Sees("Карта 100 x 100. Удалено за границей: объектов 0, точка спавна («Отменить» вернёт)"));
    Editor().TrySetSpawn(catalog.CornerToWorld(49.5f, 0.5f));  // The last cell inside.
    // The map is already 100 by 100 from the first call; the other shore gives this one a change
    // to apply.
    Editor().ApplySettings(100, 100, 0, 2);
    EXPECT_FALSE(Ui().ModalOpen());
    EXPECT_TRUE(Editor().Map().hasSpawn);
}

TEST_F(EditorDialogs, ANewMapLeavesWithoutAQuestion) {
    Editor().AskExit();
    // Leaving may take some frames, so the test waits until the controller's instance is gone
    // instead of checking at once.
    EXPECT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
}

TEST_F(EditorDialogs, ANamedMapIsOverwrittenUnaskedAndAnUnnamedOneAsksBeforeReplacingAFile) {
    // Saved without objects, so the single object loaded later proves that the file was really
    // replaced.
    MapEditorMap other;
    ASSERT_TRUE(MapEditorStorage::Save(other, "занято", false));
    PlaceFromPalette("Дома", "Сарай");
    Editor().SaveClicked();
    player.Fill("MapPrompt/Column/Page/Input", "занято").Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_TRUE(player.Sees("Карта «занято» уже существует. Заменить её?"));
    Answer("Заменить");
    EXPECT_EQ(MapEditorStorage::Load("занято")->objects.size(), 1u);
    // Leaves a mark in the map, so the flag read back from the file shows that the second save
    // wrote it without a question.
    Editor().FlipSelected();
    Editor().SaveClicked();
    EXPECT_FALSE(Ui().ModalOpen());
    EXPECT_TRUE(MapEditorStorage::Load("занято")->objects.front().f);
}

TEST_F(EditorDialogs, CancellingTheNameInTheGuardKeepsTheMapAndDoesNotGoOn) {
    PlaceFromPalette("Дома", "Сарай");
    // The continuation fails the test if it runs at all, because a cancelled save must stop
    // whatever the guard was protecting.
    Editor().Guard("Сохранить текущую карту перед созданием новой?", [] { FAIL() << "went on"; });
    // The map has no name yet, so saving leads to the name prompt, and the guard has to wait for
    // its outcome.
    Answer("Сохранить");
    EXPECT_EQ(ModalName(), "MapPrompt");
    player.Click("MapPrompt/Column/Page/Row/Cancel");
    EXPECT_EQ(Editor().PlacedObjects().size(), 1u);
    EXPECT_TRUE(Editor().Dirty());
}

TEST_F(EditorDialogs, DeletingTheOpenMapsFileKeepsTheMapAsItIs) {
    PlaceFromPalette("Дома", "Сарай");
    Editor().SaveClicked();
    player.Fill("MapPrompt/Column/Page/Input", "моя").Click("MapPrompt/Column/Page/Row/Accept");
    // Makes the open map differ from its file before that file is deleted, so neither the object
    // nor the unsaved state may be lost with it.
    Editor().FlipSelected();
    Editor().ShowMaps(false);
    player.Click("MapFiles/Column/Page/List/Viewport/Content/Row/Delete");
    EXPECT_TRUE(player.Sees("Удалить карту «моя» насовсем?"));
    Answer("Удалить");
    EXPECT_EQ(ModalName(), "MapFiles");
    EXPECT_TRUE(
        player.Sees("Сохранённых карт пока нет.\nНажмите «Новая карта» или откройте «Локации игры» — копию "
                    "готовой локации."));
    EXPECT_FALSE(MapEditorStorage::Exists("моя", false));
    EXPECT_EQ(Editor().PlacedObjects().size(), 1u);
    EXPECT_TRUE(Editor().Dirty());
}

TEST_F(EditorDialogs, APickersAnswersAreShownOnceAndACancelNotAtAll) {
    // The answer is a plain string: "cancel" shows nothing, "error:" is followed by the text to
    // show, and "ok:" by the name of the imported map.
    Editor().HandleImportResult("cancel");
    Editor().HandleImportResult("");
    EXPECT_FALSE(Ui().ModalOpen());
    Editor().HandleImportResult("error:Файл повреждён");
    EXPECT_TRUE(player.Sees("Файл повреждён"));
    Ui().CloseModal();
    Editor().HandleImportResult("ok:первая");
    EXPECT_TRUE(player.Sees("«первая» лежит во вкладке «Скачанные». Открыть сейчас?"));
    Ui().CloseModal();
    Editor().HandleImportResult("ok:первая");
    EXPECT_FALSE(Ui().ModalOpen()) << "the same file is not offered twice in a row";
    // Only the latest name is remembered: once "вторая" has come in between, "первая" is offered
    // again.
    Editor().HandleImportResult("ok:вторая");
    Ui().CloseModal();
    Editor().HandleImportResult("ok:первая");
    EXPECT_TRUE(Ui().ModalOpen());
}

TEST_F(EditorDialogs, SharingAnEmptyMapOnlySaysSoAndThisBuildCannotShareOrPickFiles) {
    Editor().ShareClicked();
    EXPECT_TRUE(player.Sees("Карта пустая — поставьте хотя бы один объект"));
    EXPECT_FALSE(Ui().ModalOpen());
    // With an object on the map the Share button leads to a question; the empty map above got only
    // a toast.
    PlaceFromPalette("Дома", "Сарай");
    player.Click("TopBar/Share");
    Answer("Файлом");
    EXPECT_TRUE(player.Sees("На этой платформе отправка файлом недоступна"));
    Editor().PickFile();
    EXPECT_TRUE(player.Sees("На этой платформе открытие файлов недоступно"));
}

// Departs from the share question's buttons standing "Файлом", "Для всех", "Отмена" whatever the platform: where no
// file can be sent, as on every platform of this build, "Для всех" stands first and Enter gives it, rather than a
// button in front that only says that it cannot work here.
TEST_F(EditorDialogs, WhereNoFileCanBeSentPublishingIsTheShareQuestionsAnswerInFront) {
    PlaceFromPalette("Дома", "Сарай");
    player.Click("TopBar/Share");
    const Object& row = player.Find("MapAsk/Column/Page/Buttons");
    // Captions are gathered in the order of the row's children, which is the order under test, and
    // inactive buttons are passed over.
    std::vector<std::string> captions;
    for (int index = 0; index < row.ChildCount(); ++index) {
        const Object& button = row.Child(index);
        if (button.IsActive()) captions.push_back(button.Find("Label")->Require<Label>().Text());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Для всех", "Файлом", "Отмена"}));
    // Enter gives the first answer. The map has an object but no spawn point, so the request for
    // one shows that publishing was chosen.
    player.Press(KeyCode::Return);
    EXPECT_TRUE(player.Sees("Сначала поставьте точку появления игрока")) << "Enter publishes, which asks for a spawn";
}

}  // namespace
}  // namespace cinder
