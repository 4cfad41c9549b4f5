#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/rect.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/outlets/editor_outlet.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/editor/character_look_editor.h"
#include "client/player/look/editor/character_look_editor_view.h"
#include "client/player/look/editor/player_look_creator.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/ui_rect.h"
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
        Object* tile = Tiles().Find(caption);
        ASSERT_TRUE(tile) << caption;
        tile->Require<Button>().Fire();
        RunFrames(1);
    }
    void Tab(LookTab tab) {
        panel->tabs[static_cast<size_t>(tab)]->Fire();
        RunFrames(1);
    }
    std::string Hint() const { return panel->hint->Text(); }

    CharacterLookEditorView* panel = nullptr;
    int doneCalls = 0;
    int cancelCalls = 0;
    std::optional<CharacterLook> result;
    std::string resultName;
};

TEST_F(LookEditor, ChoicesChangeTheFigureAndANamedConfirmHandsBackTheLook) {
    CharacterLook given;
    given.face = "Женское";
    given.beard = "Щетина";
    ASSERT_TRUE(CharacterLookEditor::Open(panel, given, Options(true)));
    RunFrames(1);
    EXPECT_TRUE(panel->Owner().IsActive());
    ASSERT_TRUE(panel->preview->GetTexture());
    EXPECT_EQ(panel->preview->GetTexture()->Width(), 400);
    for (Object& top : Scenes::Active().Roots()) {
        if (top.Name() != "Предпросмотр внешности") continue;
        const Object* flames = top.Find("Огонь");
        EXPECT_TRUE(!flames || !flames->IsActive()) << "the figure does not burn";
    }

    Choose("Женский");
    Tab(LookTab::Skin);
    const auto tone = CharacterParts::SkinTones()[3];
    Choose(tone.name);
    Tab(LookTab::Eyes);
    Choose(CharacterParts::FaceVariantName(CharacterParts::FacePart::Eyes, 2));

    panel->nameInput->SetText("   ");
    panel->confirmButton->Fire();
    RunFrames(1);
    EXPECT_EQ(doneCalls, 0) << "a blank name keeps the window open";
    EXPECT_TRUE(panel->Owner().IsActive());
    EXPECT_EQ(Hint(), CharacterLookEditor::FormatMessage("Введите имя персонажа"));
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(Hint(), CharacterLookEditor::FormatMessage("Enter the character's name")) << "it follows the language";
    LocalizationManager::SetLanguage("ru");

    panel->nameInput->SetText("  Волк");
    panel->confirmButton->Fire();
    RunFrames(1);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(cancelCalls, 0);
    EXPECT_FALSE(panel->Owner().IsActiveSelf());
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
    EXPECT_EQ(result->hat, 0);
    EXPECT_EQ(result->torso, 0);
    EXPECT_EQ(resultName, "");

    auto options = Options();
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
    EXPECT_FALSE(panel->Owner().IsActiveSelf());

    // Opening again ends the open one as cancelled; hiding the parent closes the panel for good.
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, Options()));
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, Options()));
    EXPECT_EQ(cancelCalls, 2);
    Object& parent = *panel->Owner().Parent();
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
    given = CharacterLook::FromNetString(given.ToNetString()).value();
    ASSERT_TRUE(CharacterLookEditor::Open(panel, given, Options()));
    Tab(LookTab::Skin);
    const int presets = static_cast<int>(CharacterParts::SkinTones().size());
    Object* swatch = nullptr;
    int index = 0;
    for (Object& tile : Tiles().Children()) {
        if (&tile == &panel->tileTemplate->Owner() || !tile.IsActiveSelf()) continue;
        if (index++ == presets) swatch = &tile;
    }
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->Name(), "Цвет");
    EXPECT_EQ(swatch->FindInChildren<Label>(Include::Inactive)->Text(), "");
    EXPECT_EQ(swatch->Require<Button>().TargetGraphic()->GetColor(), panel->selectedColor);
}

// A skin tone multiplies the skin that the art draws: its swatch shows the skin that it gives, so that the first
// tone, which leaves the art as it is, reads as the figure's own skin and not as a white square.
TEST_F(LookEditor, SkinSwatchesShowTheSkinTheyGive) {
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    Tab(LookTab::Skin);
    const Bitmap head = CharacterParts::BaseHeadSprite()->ToBitmap();
    const uint8_t* pixel = head.At(9, 13);
    const Color drawn = Color::FromBytes({pixel[0], pixel[1], pixel[2], 255});
    ASSERT_LT(drawn.b, 0.9f) << "the art's skin is no white";
    std::vector<Color> tints;
    for (const auto& tone : CharacterParts::SkinTones()) tints.push_back(tone.color);
    for (const Color& color : CharacterParts::Palette(true)) tints.push_back(color);
    std::vector<Color> shown;
    for (Object& tile : Tiles().Children()) {
        if (&tile != &panel->tileTemplate->Owner() && tile.IsActiveSelf())
            shown.push_back(tile.Part<Image>("IconBox/Иконка").GetColor());
    }
    ASSERT_EQ(shown.size(), tints.size());
    for (size_t index = 0; index < tints.size(); ++index) {
        const Color& tint = tints[index];
        const Color& swatch = shown[index];
        EXPECT_NEAR(swatch.r, drawn.r * tint.r, 0.002f) << index;
        EXPECT_NEAR(swatch.g, drawn.g * tint.g, 0.002f) << index;
        EXPECT_NEAR(swatch.b, drawn.b * tint.b, 0.002f) << index;
    }
    // The preset tones go from light to very dark.
    EXPECT_GT(shown[0].g, shown[3].g);
    EXPECT_GT(shown[3].g, shown[5].g);
}

// A hair colour's swatch is the colour itself, and most of the hair drawn in it shows that colour too: the art's main
// tone is the one that the move to the hair colour keeps.
TEST_F(LookEditor, HairColourSwatchesShowTheHairTheyGive) {
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    Tab(LookTab::HairColor);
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
                const auto near = [](float a, float b) { return std::abs(a - b) < 0.05f; };
                EXPECT_TRUE(near(hair.r, swatch.r) && near(hair.g, swatch.g) && near(hair.b, swatch.b))
                    << sprite->Name() << " in " << presets[index].name << ": " << hair.ToHexRgb() << " under a "
                    << swatch.ToHexRgb() << " swatch";
            }
        }
    }
}

/// Where the opaque pixels of an image's sprite stand on the screen, as the image fits the sprite into its rectangle.
Rect OpaqueExtent(const Image& image) {
    const Sprite& sprite = *image.GetSprite();
    const Rect& pixels = sprite.Area();
    const Texture& texture = *sprite.GetTexture();
    Vec2 low(pixels.width, pixels.height), high(0, 0);
    for (int y = 0; y < static_cast<int>(pixels.height); ++y) {
        for (int x = 0; x < static_cast<int>(pixels.width); ++x) {
            if (texture.Pixel(static_cast<int>(pixels.x) + x, static_cast<int>(pixels.y) + y).a == 0) continue;
            low = {std::min(low.x, static_cast<float>(x)), std::min(low.y, static_cast<float>(y))};
            high = {std::max(high.x, x + 1.0f), std::max(high.y, y + 1.0f)};
        }
    }
    const Rect box = image.GetRect().ScreenArea();
    const Vec2 ratio = box.Size() / pixels.Size();
    const float scale = image.PreservesAspect() ? std::min(ratio.x, ratio.y) : 1;
    const Vec2 stretch = image.PreservesAspect() ? Vec2(scale) : ratio;
    const Vec2 corner = box.Min() + (box.Size() - pixels.Size() * stretch) * image.GetRect().Pivot();
    return Rect::FromMinMax(corner + low * stretch, corner + high * stretch);
}

// A hair style or beard stands on the whole head frame, mostly empty: its own pixels fill its tile's icon box, and
// keep off the tile's edges as the other icons do. So do the man and the woman of the sexes, who read apart at a
// glance where two bare torsos were a small blot each.
TEST_F(LookEditor, HairBeardAndSexIconsFillTheirTilesAndKeepOffTheirEdges) {
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    for (const LookTab tab : {LookTab::Hair, LookTab::Beard, LookTab::Sex}) {
        Tab(tab);
        RunFrames(1);
        int icons = 0;
        for (Object& tile : Tiles().Children()) {
            const auto& icon = tile.Part<Image>("IconBox/Иконка");
            if (&tile == &panel->tileTemplate->Owner() || !tile.IsActiveSelf() || !icon.IsEnabled()) continue;
            ++icons;
            // The tile's own padding of 4, and as much again and half of it.
            const Rect inner = tile.Require<UiRect>().ScreenArea().Expanded(-9.5f);
            const Rect drawn = OpaqueExtent(icon);
            EXPECT_TRUE(inner.Contains(drawn.Min()) && inner.Contains(drawn.Max())) << tile.Name();
            const Rect box = icon.GetRect().ScreenArea();
            EXPECT_GT(std::max(drawn.width / box.width, drawn.height / box.height), 0.99f) << tile.Name();
        }
        EXPECT_GT(icons, 0);
    }
}

// A feature is a few pixels of the head: each of its tiles shows the square of the head around the pixels that the
// feature's variants draw on, the same square for every variant, not the whole head.
TEST_F(LookEditor, FeatureTilesShowTheirFeatureUpClose) {
    using CharacterParts::FacePart;
    using Feature = int32_t CharacterLook::*;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    for (const auto [tab, part, field] :
         {std::tuple{LookTab::Eyes, FacePart::Eyes, Feature{&CharacterLook::eyes}},
          std::tuple{LookTab::Brows, FacePart::Brows, Feature{&CharacterLook::brows}},
          std::tuple{LookTab::Nose, FacePart::Nose, Feature{&CharacterLook::nose}},
          std::tuple{LookTab::Mouth, FacePart::Mouth, Feature{&CharacterLook::mouth}}}) {
        Tab(tab);
        const CharacterParts::FaceRegion region = CharacterParts::FeatureRegion(part);
        ASSERT_GT(region.right, region.left);
        std::set<std::array<float, 3>> views;
        int variant = 0;
        for (Object& tile : Tiles().Children()) {
            if (&tile == &panel->tileTemplate->Owner() || !tile.IsActiveSelf()) continue;
            CharacterLook shown;
            shown.*field = variant++;
            const Asset<Sprite> head = CharacterRig::HeadPreview(&shown);
            const Sprite& icon = *tile.Part<Image>("IconBox/Иконка").GetSprite();
            ASSERT_EQ(icon.GetTexture(), head->GetTexture()) << tile.Name();
            // The view's columns and rows, counted from the head's top left, hold the feature's.
            const Rect& view = icon.Area();
            const float left = view.x - head->Area().x;
            const float top = head->Area().Top() - view.Top();
            EXPECT_TRUE(left <= region.left && left + view.width >= region.right && top <= region.top &&
                        top + view.height >= region.bottom)
                << tile.Name();
            EXPECT_EQ(view.width, view.height) << tile.Name();
            EXPECT_LT(view.width, std::min(head->Area().width, head->Area().height)) << tile.Name();
            views.insert({left, top, view.width});
        }
        EXPECT_EQ(variant, CharacterParts::FaceVariantCount(part));
        EXPECT_EQ(views.size(), 1u) << "every variant of a feature is framed alike";
    }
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
    EXPECT_EQ(result->hair, "Каре");
}

// In Russian the hair styles read as kinds of hair, in the plural as the hair colours are, and a tile still hands back
// the style's own name.
TEST_F(LookEditor, TheHairStylesReadInTheNumberOfTheHairColours) {
    ASSERT_TRUE(CharacterLookEditor::Open(panel, CharacterLook{}, Options()));
    Tab(LookTab::Hair);
    for (const char* caption : {"Длинные", "Короткие", "Ирокез", "Каре", "Пучок"}) {
        EXPECT_TRUE(Tiles().Find(caption)) << caption;
    }
    EXPECT_FALSE(Tiles().Find("Короткая"));
    Choose("Короткие");
    panel->confirmButton->Fire();
    RunFrames(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->hair, "Короткая");
}

TEST_F(LookEditor, EveryTabSaysWhatItChanges) {
    auto options = Options();
    options.clothes = true;
    ASSERT_TRUE(CharacterLookEditor::Open(panel, std::nullopt, options));
    std::set<std::string> hints;
    for (int tab = 0; tab < kLookTabCount; ++tab) {
        Tab(static_cast<LookTab>(tab));
        EXPECT_FALSE(Hint().empty()) << "tab " << tab;
        hints.insert(Hint());
    }
    EXPECT_EQ(hints.size(), 10u) << "the face tabs and the hair tabs each have their own, the clothes share one";
}

TEST_F(LookEditor, HairShowsUnderASeasonalHatOnly) {
    const std::string underHat = L::T("look.hint.hair_under_hat");
    int32_t plainHat = 0;
    for (const auto& item : CharacterParts::Items(CharacterParts::Slot::Hat)) {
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
        ASSERT_TRUE(CharacterLookEditor::Open(panel, given, options));
        Tab(LookTab::Hair);
        EXPECT_EQ(Hint() == underHat, c.hidden) << "hat " << c.hat;
    }
}

TEST_F(LookEditor, TheMapEditorGetsItsOwnPanelAsItsModal) {
    struct Editor final : EditorOutlet {
        Object* ModalRoot() const override { return root; }
        void AdoptModal(Object& panel) override {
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
    Editor& editor = ProvideService<EditorOutlet, Editor>();
    EXPECT_FALSE(CharacterLookEditor::OpenInMapEditor(std::nullopt, Options())) << "no editor, no panel";

    editor.root = &Show("<canvas/>");
    ASSERT_TRUE(CharacterLookEditor::OpenInMapEditor(std::nullopt, Options()));
    RunFrames(1);
    ASSERT_TRUE(editor.modal);
    EXPECT_EQ(editor.modal->Parent(), editor.root);
    CharacterLookEditorView& made = editor.modal->Require<CharacterLookEditorView>();
    EXPECT_TRUE(made.Owner().IsActive());
    const int closesBefore = editor.closes;
    made.cancelButton->Fire();
    RunFrames(1);
    EXPECT_EQ(cancelCalls, 1);
    EXPECT_EQ(editor.closes, closesBefore + 1) << "closing the panel closes the modal";
    EXPECT_FALSE(editor.modal);
}

TEST_F(LookEditor, MessagesShowTheirBracketsAsText) {
    EXPECT_EQ(CharacterLookEditor::FormatMessage("<b>Занято</b>"), "<color=#FF8A80><b>‹b›Занято‹/b›</b></color>");
}

TEST_F(LookEditor, AnUnfitPanelRefusesAndTheCreatorGoesOnWithoutALook) {
    panel->tabs.pop_back();
    EXPECT_FALSE(panel->IsConfigured());
    EXPECT_FALSE(CharacterLookEditor::Open(panel, std::nullopt, Options()));

    auto options = Options();
    options.name = "Лиса";
    PlayerLookCreator::Open(options, std::nullopt, panel);
    EXPECT_TRUE(TakeError("Панель внешности не настроена"));
    EXPECT_FALSE(PlayerLookCreator::IsOpen());
    EXPECT_EQ(doneCalls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(resultName, "Лиса");
}

}  // namespace
}  // namespace cinder
