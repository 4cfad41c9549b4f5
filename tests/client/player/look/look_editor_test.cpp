/*
 * Drives the appearance editor's panel as a player would, by firing its buttons, and checks its
 * tiles, previews, hint and what its callbacks receive. The fixture shows the panel in a canvas
 * and gives the editor callbacks that count their calls and keep the last look and name. A typical
 * test opens the editor, switches tabs, chooses tiles by caption and confirms or cancels. Two
 * tests near the end differ: one opens a panel inside a map editor's modal, the other offers a
 * panel that fails its own configuration check.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/outlets/editor_outlet.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/editor/character_look_editor.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "client/player/look/editor/player_look_creator.h"
#include "client/player/view/figure/figure_parts.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/catalogs/characters/character_look.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The appearance window of the menus, and what it handed back.
class LookEditor : public Play {
protected:
    void SetUp() override {
        RunFrames(2);
        Object& canvas = Show(R"xml(<canvas><include key="UI/CharacterLookEditorPanel" name="Panel"/></canvas>)xml");
        panel = &canvas.Part<CharacterLookEditorView>("Panel");
    }

    // Fresh options for one opening, whose callbacks write into this fixture. Clothes stay at
    // their default, off, so a test that needs them sets the field on the returned value.
    CharacterLookEditor::Options Options(bool askName = false) {
        return {.askName = askName,
                .done =
                    [this](std::optional<CharacterLook> look, std::string name) {
                        ++doneCalls;
                        result = std::move(look);
                        resultName = std::move(name);
                    },
                .cancel = [this] { ++cancelCalls; }};
    }

    Object& Tiles() const { return *panel->tiles; }
    /// The tile of that caption, clicked.
    void Choose(std::string_view caption) {
        // A tile's object is named by its caption, so the name to look for depends on the current
        // language.
        Object* tile = Tiles().Find(caption);
        // A fatal check in a helper leaves the helper alone; the test goes on after a missing tile
        // and fails at its end.
        ASSERT_TRUE(tile) << caption;
        tile->Require<Button>().Fire();
        RunFrames(1);
    }
    void Tab(LookTab tab) {
        // The tabs are indexed by the enum's value, so the panel must hold them in the order of
        // LookTab.
        panel->tabs[static_cast<size_t>(tab)]->Fire();
        RunFrames(1);
    }
    std::string Hint() const { return panel->hint->Text(); }

    CharacterLookEditorView* panel = nullptr;
    // The counters are not reset between openings, so within one test they add up.
    int doneCalls = 0;
    int cancelCalls = 0;
    // Empty before the first confirm, and also when done is called without a look; doneCalls tells
    // the two apart.
    std::optional<CharacterLook> result;
    std::string resultName;
};

TEST_F(LookEditor, ChoicesChangeTheFigureAndANamedConfirmHandsBackTheLook) {
    CharacterLook given;
    // Neither the face nor the beard may survive: the editor clears the first, and choosing a
    // woman clears the second.
    given.face = "Женское";
    given.beard = "Щетина";
    ASSERT_TRUE(CharacterLookEditor::Open(panel, given, Options(true)));
    RunFrames(1);
    EXPECT_TRUE(panel->Owner().IsActive());
    ASSERT_TRUE(panel->preview->GetTexture());
    EXPECT_EQ(panel->preview->GetTexture()->Width(), 400);
    // The figure being previewed lives under a root object of its own in the active scene, not
    // under the panel, so it is searched for by name among the roots.
    for (Object& top : Scenes::Active().Roots()) {
        if (top.Name() != "Предпросмотр внешности") continue;
        const Object* flames = top.Find("Огонь");
        // The flames may be absent or merely switched off; either way they do not show.
        EXPECT_TRUE(!flames || !flames->IsActive()) << "the figure does not burn";
    }

    // No tab is chosen first: the editor opens on the one with the sexes.
    Choose("Женский");
    Tab(LookTab::Skin);
    const auto tone = CharacterParts::SkinTones()[3];
    Choose(tone.name);
    Tab(LookTab::Eyes);
    Choose(CharacterParts::FaceVariantName(CharacterParts::FacePart::Eyes, 2));

    // Spaces alone count as no name, since the name is trimmed before it is checked.
    panel->nameInput->SetText("   ");
    panel->confirmButton->Fire();
    RunFrames(1);
    EXPECT_EQ(doneCalls, 0) << "a blank name keeps the window open";
    EXPECT_TRUE(panel->Owner().IsActive());
    EXPECT_EQ(Hint(), CharacterLookEditor::FormatMessage("Введите имя персонажа"));
    LocalizationManager::SetLanguage("en");
    // The hint changes with the language while the window stays open, without another press of the
    // button.
    EXPECT_EQ(Hint(), CharacterLookEditor::FormatMessage("Enter the character's name")) << "it follows the language";
    LocalizationManager::SetLanguage("ru");

    panel->nameInput->SetText("  Волк");
    panel->confirmButton->Fire();
    RunFrames(1);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(cancelCalls, 0);
    EXPECT_FALSE(panel->Owner().IsActiveSelf());
    // The two leading spaces are gone from the name handed back.
    EXPECT_EQ(resultName, "Волк");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->female);
    EXPECT_TRUE(result->beard.empty()) << "a woman loses the beard";
    EXPECT_TRUE(result->face.empty()) << "the editor always empties the face";
    EXPECT_EQ(result->skinColor, tone.color);
    EXPECT_EQ(result->eyes, 2);
}

TEST_F(LookEditor, WithoutClothesTheirTabsHideAndTheLookComesBackUndressed) {
    CharacterLook given;
    // Numbers of worn pieces; 0 means that nothing is worn there.
    given.hat = 5;
    given.torso = 7;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, given, Options()));
    RunFrames(1);
    EXPECT_TRUE(panel->tabs[static_cast<size_t>(LookTab::HairColor)]->Owner().IsActiveSelf());
    EXPECT_FALSE(panel->tabs[static_cast<size_t>(LookTab::Hat)]->Owner().IsActiveSelf());
    EXPECT_FALSE(panel->nameInput->Owner().IsActiveSelf()) << "no name is asked for";
    panel->confirmButton->Fire();
    RunFrames(1);
    ASSERT_TRUE(result);
    // With clothes off the editor also undresses the look it was given, rather than passing on
    // pieces that the player could not see or change.
    EXPECT_EQ(result->hat, 0);
    EXPECT_EQ(result->torso, 0);
    EXPECT_EQ(resultName, "");

    auto options = Options();
    // The same panel and the same look again, with clothes allowed this time, so the pieces must
    // come back untouched.
    options.clothes = true;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, given, options));
    RunFrames(1);
    EXPECT_TRUE(panel->tabs[static_cast<size_t>(LookTab::Boots)]->Owner().IsActiveSelf());
    panel->confirmButton->Fire();
    RunFrames(1);
    EXPECT_EQ(result->hat, 5);
    EXPECT_EQ(result->torso, 7);
}

TEST_F(LookEditor, EndingOtherwiseCallsCancelOnce) {
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, Options()));
    RunFrames(1);
    panel->cancelButton->Fire();
    RunFrames(1);
    EXPECT_EQ(cancelCalls, 1) << "the button and the panel's closing lead to one cancel";
    // Closing the panel is itself an ending, so the button's cancel and the one from closing must
    // not both be reported.
    EXPECT_FALSE(panel->Owner().IsActiveSelf());

    // Opening again ends the open one as cancelled; hiding the parent closes the panel for good.
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, Options()));
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, Options()));
    // The second of these openings ended the first, which raises the count from 1 to 2. The newer
    // one is still running.
    EXPECT_EQ(cancelCalls, 2);
    Object& parent = *panel->Owner().Parent();
    // Hidden and shown again with no frame between: the editor must notice the hiding itself, or
    // the panel would reappear with its parent.
    parent.SetActive(false);
    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(cancelCalls, 3);
    EXPECT_FALSE(panel->Owner().IsActive());
    EXPECT_EQ(doneCalls, 0);
}

TEST_F(LookEditor, ColourTilesAreSwatchesAndAWireColourFindsItsOwn) {
    CharacterLook given;
    const Color palette = CharacterParts::Palette(true).front();
    given.skinColor = palette;
    // Sent through a net string and back, as a look from the server is. The colour's parts may
    // then differ slightly from the palette's, and the editor must still find the tile that it
    // belongs to.
    given = CharacterLook::FromNetString(given.ToNetString()).value();
    ASSERT_TRUE(CharacterLookEditor::Open(panel, given, Options()));
    Tab(LookTab::Skin);
    const int presets = static_cast<int>(CharacterParts::SkinTones().size());
    Object* swatch = nullptr;
    int index = 0;
    for (Object& tile : Tiles().Children()) {
        // The template for the tiles sits among them, and so may unused, inactive ones; neither is
        // counted.
        if (&tile == &panel->tileTemplate->Owner() || !tile.IsActiveSelf()) continue;
        // The named tones come first and the palette after them, counted from 0. With 8 tones, the
        // tile with index 8 is the first colour of the palette.
        if (index++ == presets) swatch = &tile;
    }
    ASSERT_TRUE(swatch);
    // Palette colours share one object name and have no caption, which is why this tile is found
    // by its place.
    EXPECT_EQ(swatch->Name(), "Цвет");
    EXPECT_EQ(swatch->FindInChildren<Label>(Include::Inactive)->Text(), "");
    // The button's graphic in the selected colour marks the tile as the current choice.
    EXPECT_EQ(swatch->Require<Button>().TargetGraphic()->GetColor(), panel->selectedColor);
}

// A hair colour's swatch is the colour itself, and most of the hair drawn in it shows that colour too: the art's main
// tone is the one that the move to the hair colour keeps.
TEST_F(LookEditor, HairColourSwatchesShowTheHairTheyGive) {
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    Tab(LookTab::HairColor);
    // Collected in the order of the tiles, so that the swatch at an index belongs to the preset at
    // the same index. There may be more swatches than presets.
    std::vector<const Image*> swatches;
    for (Object& tile : Tiles().Children()) {
        if (&tile != &panel->tileTemplate->Owner() && tile.IsActiveSelf())
            swatches.push_back(&tile.Part<Image>("IconBox/Иконка"));
    }
    const auto presets = CharacterParts::HairColors();
    ASSERT_GE(swatches.size(), presets.size());
    for (const auto kind : {CharacterParts::HeadPart::Hair, CharacterParts::HeadPart::Beard}) {
        for (const auto& sprite : CharacterParts::List(kind)) {
            for (size_t index = 0; index < presets.size(); ++index) {
                const Bitmap pixels = CharacterRig::RecolorLayer(sprite, presets[index].color)->ToBitmap();
                // Counts how often each colour occurs among the pixels that are not fully
                // transparent. The most frequent one stands for the colour that the eye sees.
                std::map<std::array<uint8_t, 3>, int> counts;
                for (int y = 0; y < pixels.height; ++y) {
                    for (int x = 0; x < pixels.width; ++x) {
                        const uint8_t* pixel = pixels.At(x, y);
                        if (pixel[3] > 0) ++counts[{pixel[0], pixel[1], pixel[2]}];
                    }
                }
                const auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
                const Color hair = Color::FromBytes({most->first[0], most->first[1], most->first[2], 255});
                const Color swatch = swatches[index]->GetColor();
                // A channel may be off by less than 0.05, about 12 steps of 255.
                const auto near = [](float a, float b) { return std::abs(a - b) < 0.05f; };
                EXPECT_TRUE(near(hair.r, swatch.r) && near(hair.g, swatch.g) && near(hair.b, swatch.b))
                    << sprite->Name() << " in " << presets[index].name << ": " << hair.ToHexRgb() << " under a "
                    << swatch.ToHexRgb() << " swatch";
            }
        }
    }
}

/// The icon of every tile of the current tab, by the tile's name.
std::map<std::string, Asset<Sprite>> Icons(const Object& tiles, const Object& tileTemplate) {
    std::map<std::string, Asset<Sprite>> icons;
    for (const Object& tile : tiles.Children()) {
        if (&tile == &tileTemplate || !tile.IsActiveSelf()) continue;
        const auto& icon = tile.Part<Image>("IconBox/Иконка");
        // A disabled icon is stored as null, so that a tile without a picture can be compared with
        // nullptr. Tiles of one name share an entry, so the size of the map counts distinct names.
        icons[tile.Name()] = icon.IsEnabled() ? icon.GetSprite() : nullptr;
    }
    return icons;
}

// Each tile shows what it chooses: the sexes their torsos, the features a head with that variant, hair and beards
// their own sprites under their own names, colours a swatch in the colour itself.
TEST_F(LookEditor, TilesShowWhatTheyChoose) {
    using CharacterParts::FacePart;
    using CharacterParts::HeadPart;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    RunFrames(1);
    const Object& tileTemplate = panel->tileTemplate->Owner();

    const Object* figure = nullptr;
    for (Object& top : Scenes::Active().Roots()) {
        if (top.Name() == "Предпросмотр внешности") figure = top.Find("Манекен окна «Внешность»");
    }
    ASSERT_TRUE(figure);
    // Bare and a man, the figure shows the torso of the player's template.
    const Asset<Sprite> templateTorso = FigureParts<SpriteRenderer>::Find(*figure).body[BodyPart::Torso]->GetSprite();
    // Checked first, because two missing sprites would compare equal below and the test would pass
    // without showing anything.
    ASSERT_TRUE(templateTorso);
    ASSERT_TRUE(CharacterParts::FemaleTorso());
    Tab(LookTab::Sex);
    auto icons = Icons(Tiles(), tileTemplate);
    EXPECT_EQ(icons["Мужской"], templateTorso);
    EXPECT_EQ(icons["Женский"], CharacterParts::FemaleTorso());

    using Feature = int32_t CharacterLook::*;
    // Feature points to a member of the look, so one loop can serve four fields. On the eyes tab,
    // setting variant 2 through it is the same as shown.eyes = 2.
    for (const auto [tab, part, field] :
         {std::tuple{LookTab::Eyes, FacePart::Eyes, Feature{&CharacterLook::eyes}},
          std::tuple{LookTab::Brows, FacePart::Brows, Feature{&CharacterLook::brows}},
          std::tuple{LookTab::Nose, FacePart::Nose, Feature{&CharacterLook::nose}},
          std::tuple{LookTab::Mouth, FacePart::Mouth, Feature{&CharacterLook::mouth}}}) {
        Tab(tab);
        icons = Icons(Tiles(), tileTemplate);
        // One tile for each variant, which also requires the variants' names to differ from one
        // another.
        ASSERT_EQ(std::ssize(icons), CharacterParts::FaceVariantCount(part));
        for (int variant = 0; variant < CharacterParts::FaceVariantCount(part); ++variant) {
            CharacterLook shown;
            shown.*field = variant;
            const std::string name(CharacterParts::FaceVariantName(part, variant));
            // Sprites are compared by identity. This works because HeadPreview gives the same
            // asset again for an equal look.
            EXPECT_EQ(icons[name], CharacterRig::HeadPreview(&shown)) << name << ": the whole head";
        }
    }

    for (const auto [tab, kind] :
         {std::pair{LookTab::Hair, HeadPart::Hair}, std::pair{LookTab::Beard, HeadPart::Beard}}) {
        Tab(tab);
        icons = Icons(Tiles(), tileTemplate);
        ASSERT_FALSE(CharacterParts::List(kind).empty());
        // The extra tile is the one for no hair or no beard: six sprites make seven tiles.
        EXPECT_EQ(icons.size(), CharacterParts::List(kind).size() + 1);
        // Looking up an absent name in the map would give null too; the size checked above is what
        // speaks for the tile's presence.
        EXPECT_EQ(icons[L::T("look.none")], nullptr);
        for (const auto& sprite : CharacterParts::List(kind)) {
            EXPECT_EQ(icons[sprite->Name()], sprite) << sprite->Name() << ": its caption is its name";
        }
    }

    Tab(LookTab::Skin);
    std::vector<Color> tints;
    for (Object& tile : Tiles().Children()) {
        if (&tile != &tileTemplate && tile.IsActiveSelf())
            tints.push_back(tile.Part<Image>("IconBox/Иконка").GetColor());
    }
    std::vector<Color> colours;
    for (const auto& tone : CharacterParts::SkinTones()) colours.push_back(tone.color);
    for (const Color& colour : CharacterParts::Palette(true)) colours.push_back(colour);
    // Comparing whole lists checks the number and the order as well: first the named tones, then
    // the palette.
    EXPECT_EQ(tints, colours) << "a swatch is the skin colour itself, white for the first tone";
}

// Beside the figure the head is drawn large, its beard and hair over it about the one point of the neck, so that a
// crest taller than the skull still sits on it; a choice shows there at once.
TEST_F(LookEditor, TheFaceShowsLargeWithItsBeardAndHair) {
    using CharacterParts::HeadPart;
    ASSERT_TRUE(panel->faceHead && panel->faceBeard && panel->faceHair);
    CharacterLook look;
    look.hair = "Ирокез";
    look.beard = "Щетина";
    look.eyes = 2;
    look.skinColor = CharacterParts::SkinTones()[5].color;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, look, Options()));
    RunFrames(2);
    const Image& head = *panel->faceHead;
    const Image& hair = *panel->faceHair;
    // The skin colour and the eyes are in the sprite itself, so one comparison covers both.
    EXPECT_EQ(head.GetSprite(), CharacterRig::HeadPreview(&look)) << "the head with its features and its skin";
    ASSERT_TRUE(hair.IsEnabled() && hair.GetSprite() && panel->faceBeard->IsEnabled());
    EXPECT_EQ(CharacterParts::Find(HeadPart::Hair, look.hair)->Name(), "Ирокез");
    for (const Image* layer : std::array<const Image*, 3>{&head, &hair, panel->faceBeard.Get()}) {
        const Sprite& sprite = *layer->GetSprite();
        // One picture pixel takes faceZoom canvas units on every layer, whatever the size of its
        // sprite: 20 by 24 pixels at a zoom of 4 give 80 by 96.
        EXPECT_EQ(layer->GetRect().Size(), Vec2(sprite.Area().width, sprite.Area().height) * panel->faceZoom)
            << sprite.Name();
        // The first corner is the lower left one, and size times pivot leads from it to the
        // sprite's pivot, the neck. For a rect of 80 by 96 and a pivot of (0.5, 0.25) that is 40
        // to the right and 24 up.
        const Vec2 neck = Vec2(layer->GetRect().WorldCorners()[0]) + layer->GetRect().Size() * sprite.Pivot();
        const Vec2 headNeck =
            Vec2(head.GetRect().WorldCorners()[0]) + head.GetRect().Size() * head.GetSprite()->Pivot();
        // The layers differ in size, so centring them on one another would shift a tall crest;
        // what must agree is the neck, to within half a unit.
        EXPECT_LT(glm::distance(neck, headNeck), 0.5f) << sprite.Name() << " sits on the head";
    }
    EXPECT_GT(hair.GetRect().Size().y, head.GetRect().Size().y) << "the crest stands above the skull";

    Tab(LookTab::Hair);
    Choose(L::T("look.none"));
    EXPECT_FALSE(panel->faceHair->IsEnabled()) << "no hair, none drawn";
    Tab(LookTab::Eyes);
    Choose(std::string(CharacterParts::FaceVariantName(CharacterParts::FacePart::Eyes, 4)));
    // The expected look repeats the two choices on a copy of the given one, so the skin and the
    // rest must have stayed as they were.
    CharacterLook shown = look;
    shown.hair.clear();
    shown.eyes = 4;
    EXPECT_EQ(panel->faceHead->GetSprite(), CharacterRig::HeadPreview(&shown));
}

TEST_F(LookEditor, InEnglishTheChoicesReadInEnglishAndTheLookKeepsItsPartNames) {
    LocalizationManager::SetLanguage("en");
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    Tab(LookTab::Skin);
    EXPECT_TRUE(Tiles().Find("Tanned"));
    Tab(LookTab::Brows);
    EXPECT_TRUE(Tiles().Find("Bushy"));
    Tab(LookTab::Hair);
    Choose("Bob");
    panel->confirmButton->Fire();
    RunFrames(1);
    ASSERT_TRUE(result);
    // The tile reads "Bob", but the look keeps the part's own name, by which CharacterParts::Find
    // looks a sprite up. A translated name would not lead back to it.
    EXPECT_EQ(result->hair, "Каре");
}

// Clothes read in English too: an item by its own translation, a seasonal one, which has none, by the look's texts.
TEST_F(LookEditor, InEnglishTheClothesReadInEnglish) {
    LocalizationManager::SetLanguage("en");
    auto options = Options();
    options.clothes = true;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, std::move(options)));
    Tab(LookTab::Torso);
    EXPECT_TRUE(Tiles().Find("Jacket"));
    EXPECT_TRUE(Tiles().Find("Pumpkin kaftan"));
    // The item's Russian name must be replaced by the translation, not shown in a tile beside it.
    EXPECT_FALSE(Tiles().Find("Куртка"));
}

// Only the sex, skin and hair colour tabs have a hint of their own.
TEST_F(LookEditor, OnlyTheSexSkinAndHairColourTabsHaveAHint) {
    auto options = Options();
    // With clothes allowed, the clothes tabs are shown too and the loop can visit them all.
    options.clothes = true;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, options));
    const std::map<LookTab, std::string> hints = {{LookTab::Sex, "look.hint.sex"},
                                                  {LookTab::Skin, "look.hint.skin"},
                                                  {LookTab::HairColor, "look.hint.hair_color"}};
    for (int index = 0; index < kLookTabCount; ++index) {
        const auto tab = static_cast<LookTab>(index);
        Tab(tab);
        const auto hint = hints.find(tab);
        // Tabs that have no hint must show an empty one, so the text left by the tab before has to
        // be cleared.
        EXPECT_EQ(Hint(), hint == hints.end() ? "" : L::T(hint->second)) << "tab " << index;
    }
    // Pins the actual text, because the comparison above would also hold if both sides lacked the
    // translation in the same way.
    EXPECT_EQ(L::T("look.hint.hair_color"), "Цвет волос, бороды и бровей");
}

TEST_F(LookEditor, HairShowsUnderASeasonalHatOnly) {
    const std::string underHat = L::T("look.hint.hair_under_hat");
    int32_t plainHat = 0;
    for (const auto& item : CharacterParts::Items(CharacterParts::Slot::Hat)) {
        // Positive numbers are plain hats, -1 is a seasonal one and 0 is no hat. Any plain hat
        // will do; the last in the list is taken.
        if (item->id > 0) plainHat = item->id;
    }
    ASSERT_NE(plainHat, 0);
    ASSERT_TRUE(CharacterParts::Item(-1)) << "the pumpkin's hat is a hat of the catalog";
    struct Case {
        int32_t hat;
        bool hidden;
    };
    auto options = Options();
    options.clothes = true;
    for (const Case c : {Case{plainHat, true}, Case{-1, false}, Case{0, false}}) {
        CharacterLook given;
        given.hat = c.hat;
        // The loop does not close the editor: the next opening ends the one before it.
        ASSERT_TRUE(CharacterLookEditor::Open(panel, given, options));
        Tab(LookTab::Hair);
        // Compared both ways: the hint must appear under the plain hat and be absent in the other
        // two cases.
        EXPECT_EQ(Hint() == underHat, c.hidden) << "hat " << c.hat;
    }
}

TEST_F(LookEditor, TheMapEditorGetsItsOwnPanelAsItsModal) {
    struct Editor final : EditorOutlet {
        // Null until the test sets a root, which is how the outlet says that no map editor is
        // there to hold a modal.
        Object* ModalRoot() const override { return root; }
        void AdoptModal(Object& panel) override {
            // Any earlier modal goes first, so at most one is held. This also raises closes on the
            // first adoption, when nothing was open.
            CloseModal();
            modal = &panel;
        }
        void CloseModal() override {
            if (Object* open = modal.Get()) open->Destroy();
            modal = nullptr;
            ++closes;
        }
        Object* root = nullptr;
        Ref<Object> modal;
        int closes = 0;
    };
    // Registered as the EditorOutlet service, through which the look editor finds where to put its
    // panel.
    Editor& editor = ProvideService<EditorOutlet, Editor>();
    EXPECT_FALSE(CharacterLookEditor::OpenInMapEditor(std::nullopt, Options())) << "no editor, no panel";

    editor.root = &Show("<canvas/>");
    ASSERT_TRUE(CharacterLookEditor::OpenInMapEditor(std::nullopt, Options()));
    RunFrames(1);
    ASSERT_TRUE(editor.modal);
    EXPECT_EQ(editor.modal->Parent(), editor.root);
    // This panel was made for the map editor and is not the one that the fixture shows.
    CharacterLookEditorView& made = editor.modal->Require<CharacterLookEditorView>();
    EXPECT_TRUE(made.Owner().IsActive());
    // Taken after the adoption, which has already added to the count; the cancel must then add
    // exactly one.
    const int closesBefore = editor.closes;
    made.cancelButton->Fire();
    RunFrames(1);
    EXPECT_EQ(cancelCalls, 1);
    EXPECT_EQ(editor.closes, closesBefore + 1) << "closing the panel closes the modal";
    EXPECT_FALSE(editor.modal);
}

TEST_F(LookEditor, MessagesShowTheirBracketsAsText) {
    // Brackets inside the message become ‹ and ›, so a tag in it is read as text. The colour and
    // bold tags around it are added afterwards and still work.
    EXPECT_EQ(CharacterLookEditor::FormatMessage("<b>Занято</b>"), "<color=#FF8A80><b>‹b›Занято‹/b›</b></color>");
}

TEST_F(LookEditor, AnUnfitPanelRefusesAndTheCreatorGoesOnWithoutALook) {
    // One tab short, the panel no longer has a button for each LookTab value and fails its own
    // check.
    panel->tabs.pop_back();
    EXPECT_FALSE(panel->IsConfigured());
    EXPECT_FALSE(CharacterLookEditor::Open(panel, std::nullopt, Options()));

    auto options = Options();
    options.name = "Лиса";
    PlayerLookCreator::Open(options, std::nullopt, panel);
    // The creator reports the unfit panel as an error, which the test expects and takes out of the
    // log here.
    EXPECT_TRUE(TakeError("Панель внешности не настроена"));
    EXPECT_FALSE(PlayerLookCreator::IsOpen());
    // The caller is still answered, once: without a look but with the name from the options, so it
    // can go on with the new character.
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(resultName, "Лиса");
}

}  // namespace
}  // namespace cinder
