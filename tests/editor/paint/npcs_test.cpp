// Peaceful characters: placing them from the palette, their looks, and the game's camps with their people.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/localization_manager.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/input/key_code.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Drives the real editor through its interface to check placed characters. Before each test the
// fixture opens the editor and turns the palette to the section that offers them. The tests then
// click tiles or call PlaceNpc, and compare three views of the result: the records in Map().npcs,
// the placed objects with their rigs, and the texts and pictures the player sees. An object and
// its record are tied by the key "npc:" followed by the record's id.
class Npcs : public EditorPlay {
protected:
    void SetUp() override {
        // A failed ASSERT returns from SetUp at once and gtest then skips the test's body, so no
        // test clicks in an editor that did not open.
        ASSERT_TRUE(OpenEditor());
        player.Click("Sections/Section1");
    }
};

TEST_F(Npcs, ARandomCharacterStandsNearTheCameraWithItsOwnLookAndOfferedAgain) {
    EXPECT_TRUE(player.Finds("ItemsContent/Новый персонаж"));
    // The tile that repeats a look has nothing to repeat until a character stands on the map.
    EXPECT_FALSE(player.Finds("ItemsContent/Такой же"));
    player.Click("ItemsContent/Случайный");
    ASSERT_EQ(Editor().Map().npcs.size(), 1u);
    ASSERT_NE(Editor().Selected(), nullptr);
    EXPECT_TRUE(Editor().Selected()->rig.has_value());
    EXPECT_EQ(Editor().Selected()->data->k, "npc:" + Editor().Map().npcs[0].id);
    EXPECT_EQ(player.Read("SelectionTitle"), "Персонаж");
    EXPECT_TRUE(player.Finds("Selection/Look"));
    EXPECT_TRUE(player.Sees("Тяни персонажа, чтобы поставить на место. «Внешность» — переодеть."));
    EXPECT_TRUE(player.Finds("ItemsContent/Такой же"));

    player.Click("ItemsContent/Такой же");
    ASSERT_EQ(Editor().Map().npcs.size(), 2u);
    EXPECT_EQ(Editor().Map().npcs[1].look, Editor().Map().npcs[0].look) << "a copy of the look";
    EXPECT_NE(Editor().Map().npcs[1].id, Editor().Map().npcs[0].id);
    // Each placement is one undo step, so the single undo below takes away the copy and leaves the
    // first character.
    EXPECT_EQ(Editor().UndoCount(), 2u);

    player.Press(KeyCode::LeftControl, KeyCode::Z);
    EXPECT_EQ(Editor().PlacedObjects().size(), 1u);
    EXPECT_TRUE(Editor().PlacedObjects().front()->rig.has_value()) << "a rebuilt NPC is dressed again";
}

TEST_F(Npcs, TheTileOfALookShowsItsHatElseItsShirtElseItsHead) {
    // Finds an item whose icon can be compared with a tile's picture. The empty asset returned
    // when a slot has none is caught by the ASSERT that follows.
    const auto firstWithIcon = [](CharacterParts::Slot slot) {
        for (const auto& item : CharacterParts::Items(slot))
            if (item->icon) return item;
        return Asset<ItemScriptblObjectsOnline>();
    };
    const auto hat = firstWithIcon(CharacterParts::Slot::Hat);
    const auto torso = firstWithIcon(CharacterParts::Slot::Torso);
    ASSERT_TRUE(hat && torso);
    const std::string head = "Лысая";
    ASSERT_TRUE(CharacterParts::Find(CharacterParts::HeadPart::Head, head));

    // Three characters of one face: in a hat and a shirt, in the shirt alone, and in neither.
    CharacterLook look;
    look.head = head;
    look.hat = hat->id;
    look.torso = torso->id;
    Editor().PlaceNpc(look);
    // Zero leaves the slot empty. Taking off one part at a time makes each look fall through to
    // the next choice of picture.
    look.hat = 0;
    Editor().PlaceNpc(look);
    look.torso = 0;
    Editor().PlaceNpc(look);
    ASSERT_EQ(Editor().Map().npcs.size(), 3u);

    // The tiles share one name, so the bracketed index tells them apart, in order of placing: 0
    // wears the hat, 1 the shirt alone, 2 neither.
    const auto icon = [this](int index) {
        Object& tile = player.Find(fmt::format("ItemsContent/Такой же[{}]", index));
        return tile.Require<JournalWindowControls>().Part<Image>("Icon").GetSprite();
    };
    EXPECT_EQ(icon(0), UiRigFit::HeadSprite(hat.get()));
    EXPECT_EQ(icon(1), torso->icon.Get());
    EXPECT_EQ(icon(2), CharacterParts::Find(CharacterParts::HeadPart::Head, head));
}

TEST_F(Npcs, ANamedCharacterShowsItsNameAndABlankOneTheEntrysName) {
    player.Click("ItemsContent/Случайный");
    MapEditorMap map = Editor().Map();
    map.npcs[0].name = "Мельник";
    // The copy keeps the look, but needs its own id and an object whose key carries that id.
    map.npcs.push_back(map.npcs[0]);
    map.npcs[1].id = "0123456789";
    map.npcs[1].name = "   ";
    map.objects.push_back({"npc:0123456789", 4, 4, false});
    map.name = "люди";
    ASSERT_TRUE(MapEditorStorage::Save(map));
    // Saving and reopening checks the names as they come back from storage, not as set in memory.
    Editor().OpenMap("люди", false);
    ASSERT_EQ(Editor().PlacedObjects().size(), 2u);
    Editor().Select(Editor().PlacedObjects()[0].get());
    EXPECT_EQ(player.Read("SelectionTitle"), "Мельник");
    Editor().Select(Editor().PlacedObjects()[1].get());
    EXPECT_EQ(player.Read("SelectionTitle"), "Персонаж");
}

// Departs from the editor's texts being Russian literals shown as they are, as both languages are asked for: the
// character and the spawner are named by the editor, not by a catalogue, and their panel follows the language.
TEST_F(Npcs, TheSelectionNamesACharacterAndASpawnerInThePlayersLanguage) {
    player.Click("ItemsContent/Случайный");
    LocalizationManager::SetLanguage("en");
    // The texts are read after two frames, which lets the interface take up the new language.
    RunFrames(2);
    EXPECT_EQ(player.Read("SelectionTitle"), "Character");
    player.Click("Selection/Dialogue");
    player.Fill("MapDialogueEditor/Name", "Miller").Click("MapDialogueEditor/Accept");
    EXPECT_EQ(player.Read("SelectionTitle"), "Miller") << "a name of the map's stays as it is written";

    // Tile names follow the language too: this tile is found as "Spawner" only while English is
    // on. The window is cancelled, yet the spawner stays selected.
    player.Click("Sections/Section2").Click("ItemsContent/Spawner").Click("MapSpawner/Column/Page/Cancel");
    EXPECT_EQ(player.Read("SelectionTitle"), "Mob spawner");
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(player.Read("SelectionTitle"), "Спавнер мобов");
    player.Click("Sections/Section0");
    PlaceFromPalette("Дома", "Сарай");
    EXPECT_EQ(player.Read("SelectionTitle"), "Сарай") << "a catalogue's name, shown as it stands";
}

}  // namespace
}  // namespace cinder
