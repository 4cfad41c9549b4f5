#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/feedback/floating_text_pool.h"
#include "client/player/view/player_view.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/assets/resources.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_list.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr Color kRed{1, 0, 0, 0.5f};

class FloatingText : public Play {
protected:
    Asset<Template> source = Resources::Load<Template>("Prefabs/Эффекты/Всплывающий текст");

    void Spawn(std::string_view text, float duration = 1.5f) {
        DamageFloatingText::Spawn(source, nullptr, Vec3(10, 5, 0), text, kRed, duration, 1);
    }
    /// How tall a line of the label's font stands on the screen.
    static float LineOnScreen(const Label& label) {
        const UiRect& rect = label.Owner().Require<UiRect>();
        return label.FontSize() * rect.ScreenArea().height / rect.Height();
    }
    static Vec3 Here3() { return LocalPlayer().Owner().Position(); }
    Object* Shown(std::string_view text) {
        Object* found = nullptr;
        DamageFloatingText::GetRoot(nullptr).VisitTree(Include::ActiveOnly, [&](Object& object) {
            const auto* label = object.Get<Label>();
            return label && label->Text() == text && (found = &object);
        });
        return found;
    }
};

TEST_F(FloatingText, RisesAndFadesToNothingExactlyAtTheEnd) {
    RunFrames();
    Spawn("-30");
    Object* text = Shown("-30");
    ASSERT_TRUE(text);
    RunFor(0.75s);
    const Vec3 halfway = text->Position();
    EXPECT_NEAR(halfway.y, 5.5f, 0.05f);
    EXPECT_LE(std::abs(halfway.x - 10), 0.1f);
    EXPECT_NEAR(text->Require<Label>().GetColor().a, 0.5f, 0.05f);
    EXPECT_EQ(text->Require<Label>().GetColor().r, 1);
    RunFor(0.8s);
    EXPECT_FALSE(text->IsActiveSelf());
    EXPECT_EQ(text->Require<Label>().GetColor().a, 0);

    // The parked copy serves the next number.
    Spawn("+5", 0);
    EXPECT_EQ(Shown("+5"), text);
    RunFrames();
    EXPECT_FALSE(text->IsActiveSelf());
}

TEST_F(FloatingText, IsDrawnOverAHitFarFromWhereItsCanvasWasMade) {
    RunFrames();
    DamageFloatingText::GetRoot(nullptr);
    // The places of a location lie hundreds of units from the origin, where the shared canvas stays.
    const Vec3 hit(880, 30, 0);
    Object& eye = Object::Create("Camera");
    eye.SetTag(std::string(Camera::kMainTag));
    eye.SetPosition(Vec3(hit.x, hit.y, -10));
    eye.Add<Camera>().SetSize(5);
    // The menus would cover the world.
    const auto all = Service<CanvasList>().All();
    const std::vector<Canvas*> canvases(all.begin(), all.end());
    for (Canvas* canvas : canvases) {
        if (canvas->Mode() == CanvasMode::Overlay) canvas->Owner().SetActive(false);
    }
    RunFrames();
    const Bitmap before = Service<RenderPipeline>().Capture();
    DamageFloatingText::Spawn(source, nullptr, hit, "-30", Color{0, 1, 0}, 1.5f, 1);
    const Bitmap after = Service<RenderPipeline>().Capture();
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    int changed = 0;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            const uint8_t* was = before.At(x, y);
            const uint8_t* is = after.At(x, y);
            changed += is[1] > was[1] + 60 && is[0] < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 30) << "no green number over the hit";
}

TEST_F(FloatingText, AHealOverAPlayerReadsLargerThanHisNameButLeavesHisFigureInSight) {
    ASSERT_TRUE(EnterTheWorld());
    // How tall a line of the label's font stands on the screen.
    const auto heightOnScreen = [](const Label& label) {
        const UiRect& rect = label.Owner().Require<UiRect>();
        return label.FontSize() * rect.ScreenArea().height / rect.Height();
    };
    PlayerView& self = LocalPlayer();
    self.ShowFloatingText(2, true);
    Object* heal = Shown("+2");
    ASSERT_TRUE(heal);
    const float number = heightOnScreen(heal->Require<Label>());
    const float name = heightOnScreen(*self.nameText);
    EXPECT_GT(number, name);
    // Regeneration raises one every five seconds, over his head and chest.
    EXPECT_LE(number, name * 2) << "a +2 as tall as his chest hides him";
}

// Departs from the shared canvas's taking the scale of the first canvas whose number it shows: a fence's or a barrel's,
// a quarter of the canvas over a player's head, left every number after it, his own among them, a quarter of their
// size, and his, made first, left theirs four times as large. It keeps its own, that of the canvas over a head.
TEST_F(FloatingText, AFencesNumberMadeFirstLeavesAHealOverAPlayerLargerThanHisName) {
    ASSERT_TRUE(EnterTheWorld());
    Object& plate = Show(R"(<canvas mode="world" scale="0.01" size="120 40"/>)");
    DamageFloatingText::Spawn(source, &plate.Require<Canvas>(), Here3() + Vec3(3, 0, 0), "+28", Color{0, 1, 0}, 1.5f,
                              1.2f);
    PlayerView& self = LocalPlayer();
    self.ShowFloatingText(2, true);
    Object* heal = Shown("+2");
    ASSERT_TRUE(heal);
    EXPECT_GT(LineOnScreen(heal->Require<Label>()), LineOnScreen(*self.nameText));
    EXPECT_EQ(LineOnScreen(heal->Require<Label>()), LineOnScreen(Shown("+28")->Require<Label>()));
}

// Departs from each number's starting where it is asked for: a heal and a blow over one figure at one moment, and a
// third after them, each start a line above the one below, so that each reads; a fourth at that moment starts where
// it was asked for.
TEST_F(FloatingText, NumbersOverOneFigureAtOneMomentStandEachALineAboveTheOther) {
    RunFrames();
    for (const std::string_view text : {"-12", "+130", "-7", "-9"}) Spawn(text);
    RunFrames();
    const auto drawn = [&](std::string_view text) {
        const Label& label = Shown(text)->Require<Label>();
        const Rect area = label.Owner().Require<UiRect>().ScreenArea();
        const float perUnit = area.height / label.Owner().Require<UiRect>().Height();
        const Vec2 size(label.PreferredWidth() * perUnit, label.FontSize() * perUnit);
        return Rect::FromCenter(area.Center(), size);
    };
    EXPECT_FALSE(drawn("-12").Overlaps(drawn("+130")));
    EXPECT_FALSE(drawn("+130").Overlaps(drawn("-7")));
    EXPECT_FALSE(drawn("-12").Overlaps(drawn("-7")));
    EXPECT_NEAR(Shown("-9")->Position().y, Shown("-12")->Position().y, 0.01f);
}

TEST_F(FloatingText, TheSettingSilencesThemWithinASecond) {
    RunFrames();
    Service<Preferences>().SetInt(DamageFloatingText::DisabledPrefsKey, 1);
    RunFor(1.1s);
    Spawn("-1");
    EXPECT_FALSE(Shown("-1"));
    Service<Preferences>().SetInt(DamageFloatingText::DisabledPrefsKey, 0);
    Spawn("-2");
    EXPECT_FALSE(Shown("-2"));
    RunFor(1.1s);
    Spawn("-3");
    EXPECT_TRUE(Shown("-3"));
}

TEST_F(FloatingText, ThePoolParksEachCopyOnceAndNoMoreThanItsShare) {
    RunFrames();
    Object& root = DamageFloatingText::GetRoot(nullptr);
    std::vector<Ref<Object>> texts;
    for (int i = 0; i <= FloatingTextPool::kMaxParked; ++i) texts.emplace_back(&FloatingTextPool::Get(source, root));
    FloatingTextPool::Release(texts[0].Get(), source);
    FloatingTextPool::Release(texts[0].Get(), source);
    for (int i = 1; i <= FloatingTextPool::kMaxParked; ++i) FloatingTextPool::Release(texts[i].Get(), source);
    RunFrames();
    EXPECT_TRUE(texts[FloatingTextPool::kMaxParked - 1]);
    EXPECT_FALSE(texts[FloatingTextPool::kMaxParked]);

    // A copy that a creature used runs only the other animator afterwards.
    Object& reused = FloatingTextPool::Get(source, root);
    FloatingTextPool::UseAnimator<NpcFloatingText>(reused);
    FloatingTextPool::UseAnimator<DamageFloatingText>(reused);
    EXPECT_FALSE(reused.Require<NpcFloatingText>().IsEnabled());
    EXPECT_TRUE(reused.Require<DamageFloatingText>().IsEnabled());
}

}  // namespace
}  // namespace cinder
