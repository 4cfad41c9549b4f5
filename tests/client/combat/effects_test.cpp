#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/rect.h"
#include "client/combat/effects/effect_info_panel.h"
#include "client/combat/effects/effects_timer_ui.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/localization_manager.h"
#include "shared/protocol/message_id.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/client/combat/in_location.h"
#include "tools/drive/sight.h"
#include "tools/standin/features/groups.h"

namespace cinder {
namespace {

class Effects : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(HasLocalPlayer));
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(EffectsTimerUI::Instance); }));
        // The stand-in's own list comes with the creatures.
        ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::NpcSnapshotRequestMsg).empty(); }));
        // Of one group with the wounded stranger, whom he may help up.
        standin::GroupWith(server, server.Client(), "Раненый");
        RunFrames(3);
    }

    void Snapshot(std::vector<ActiveEffectStateMsg> items) {
        server.Client().Send(ActiveEffectsSnapshotMsg{.items = std::move(items)});
        RunFrames(2);
    }

    static LightMode Light() { return LocalPlayer().CurrentLightMode(); }
};

TEST_F(Effects, ATorchLightsThePlayerAndTheListCountsDown) {
    Snapshot({{.id = "Факел", .durationSeconds = 3725, .remainingSeconds = 3725},
              {.id = "Неведомое", .durationSeconds = 0, .remainingSeconds = 0}});
    EXPECT_EQ(Light(), LightMode::Torch);
    EXPECT_TRUE(PlayerClientRegistry::Instance->isTorchActive);
    EXPECT_TRUE(EffectsTimerUI::Instance->HasEffect("Факел"));
    EXPECT_TRUE(player.Sees("62:05"));

    player.Click("62:05");
    EXPECT_TRUE(player.Sees("Осталось: 1:02:05"));
    EXPECT_TRUE(player.Sees("• Освещает всё вокруг в темноте"));
    // An effect that is no item is named by its id, and lasts while its cause does.
    EXPECT_TRUE(player.Sees("Неведомое"));
    EXPECT_TRUE(player.Sees("Пока действует причина"));
    EXPECT_TRUE(player.Sees("• Подробностей нет"));
    // The open panel follows the language the player changes to.
    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(player.Sees("Torch"));
    EXPECT_TRUE(player.Sees("1:02:05 left"));
    EXPECT_TRUE(player.Sees("• Lights up your surroundings in the dark"));
    EXPECT_TRUE(player.Sees("While its cause lasts"));
    EXPECT_FALSE(player.Sees("Осталось"));
    LocalizationManager::SetLanguage("ru");
    EXPECT_TRUE(player.Sees("Осталось: 1:02:05"));
    RunFor(7s);
    EXPECT_TRUE(player.Sees("Подробностей нет"));
    RunFor(1.5s);
    EXPECT_FALSE(player.Sees("Подробностей нет"));  // It closes by itself.

    // A flare outshines the torch; an empty list puts out both.
    server.Client().Send(
        ActiveEffectUpsertMsg{.item = {.id = "Фальшфейер", .durationSeconds = 60, .remainingSeconds = 60}});
    RunFrames(2);
    EXPECT_EQ(Light(), LightMode::Flare);
    Snapshot({});
    EXPECT_EQ(Light(), LightMode::None);
    EXPECT_FALSE(EffectsTimerUI::Instance->HasEffect("Факел"));
    RunFor(0.3s);
    EXPECT_FALSE(player.Finds("EffectColumn"));
}

TEST_F(Effects, ARowThatRunsOutStaysUntilTheServerRemovesIt) {
    Snapshot({{.id = "Отравление", .durationSeconds = 10, .remainingSeconds = 2}});
    EXPECT_TRUE(player.Sees("00:02"));
    RunFor(2.5s);
    EXPECT_TRUE(player.Sees("00:00"));
    server.Client().Send(ActiveEffectRemoveMsg{.id = "Отравление"});
    RunFrames(2);
    EXPECT_FALSE(EffectsTimerUI::Instance->HasEffect("Отравление"));
    // A new effect within the moment the empty column lingers keeps it up.
    server.Client().Send(ActiveEffectUpsertMsg{.item = {.id = "Горение", .durationSeconds = 6, .remainingSeconds = 6}});
    RunFor(0.3s);
    EXPECT_TRUE(player.Finds("EffectColumn"));
}

TEST_F(Effects, PhotoModeTakesTheRowsOutOfThePicture) {
    Snapshot({{.id = "Факел", .durationSeconds = 3725, .remainingSeconds = 3725}});
    EXPECT_TRUE(player.Sees("62:05"));
    MenuGameOnline::Instance->FotoRegime();
    RunFrames();
    EXPECT_FALSE(player.Sees("62:05"));
    MenuGameOnline::Instance->DisablePhotoMode();
    RunFrames();
    EXPECT_TRUE(player.Sees("62:05"));
}

TEST(EffectTexts, DurationsAndNumbers) {
    EXPECT_EQ(EffectInfoPanel::FormatDuration(-5), "00:00");
    EXPECT_EQ(EffectInfoPanel::FormatDuration(59), "00:59");
    EXPECT_EQ(EffectInfoPanel::FormatDuration(3599), "59:59");
    EXPECT_EQ(EffectInfoPanel::FormatDuration(3725), "1:02:05");
    EXPECT_EQ(EffectInfoPanel::Num(25), "25");
    EXPECT_EQ(EffectInfoPanel::Num(1.5f), "1.5");
    EXPECT_EQ(EffectInfoPanel::Num(0.125f), "0.13");
}

// Departs from placing the panel only beside the row, within its parent: there it covered the HUD's controls and the
// revive prompt. It keeps clear of them, and of the notification line where that stands at its own place, since the
// line steps aside from the panel.
TEST_F(Effects, TheInfoPanelCoversNoControlOnAnyScreenWithAnyNumberOfEffects) {
    std::vector<ActiveEffectStateMsg> all;
    for (const char* id : {"Факел", "Горение", "Отравление", "Энергетик", "Свиток опыта", "Метка убийцы", "Без опыта",
                           "Песчаная буря", "Кислотный дождь"}) {
        all.push_back({.id = id, .durationSeconds = 120, .remainingSeconds = 100});
    }
    for (int i = 1; all.size() < 12; ++i) all.push_back({.id = fmt::format("Неведомое {}", i)});
    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{1280, 720}, {1920, 1080}, {1024, 768}, {2400, 1080}, {1280, 1024}}) {
        for (const size_t count : {1, 6, 12}) {
            SCOPED_TRACE(fmt::format("{} effects at {}x{}", count, screen.width, screen.height));
            player.Resize(screen.width, screen.height);
            Snapshot({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)});
            player.Click("EffectColumn/Time");
            ASSERT_TRUE(player.Finds("EffectInfo"));
            EXPECT_TRUE(player.Finds("AllyRevive"));  // The stand-in's wounded ally is near, to be kept clear of.
            EXPECT_THAT(drive::FindOverlaps(), testing::IsEmpty());
            EXPECT_THAT(drive::FindTextFaults(), testing::IsEmpty());
            // The last effect can always be read, the list scrolling when the room is short.
            const std::string last = all[count - 1].id;
            player.ScrollTo(last);
            EXPECT_TRUE(player.Sees(last));
            player.Click("EffectInfo/Cover");
            EXPECT_FALSE(player.Finds("EffectInfo"));
        }
    }
}

TEST(EffectPanelPlace, BesideTheRowUnlessThatCoversAControlThenTheNearestClearPlaceOrAShorterPanel) {
    const Rect room(0, 0, 1280, 720);
    const Vec2 size(300, 400);
    const Rect card = Rect::FromMinMax({14, 630}, {314, 706});
    const Rect revive = Rect::FromMinMax({440, 150}, {740, 222});
    const Rect rightOfColumn = Rect::FromMinMax({470, 0}, {1280, 720});
    struct Case {
        const char* what;
        std::vector<Rect> controls;
        Vec2 row;
        Vec2 size;
        Vec2 expected;
        float height;
        bool clear = true;
    };
    const Case cases[] = {
        {"nothing near", {}, {146, 500}, size, {158, 500}, 400},
        {"kept inside the room", {}, {146, 700}, size, {158, 720 - 12 - 200}, 400},
        {"below the player's card", {card}, {146, 500}, size, {158, 630 - 12 - 200}, 400},
        {"right of the card, where below it the revive button would be covered",
         {card, revive},
         {146, 500},
         size,
         {314 + 12, 500},
         400},
        {"taller than the room below the card: a step shorter than that room, the list scrolling",
         {card, rightOfColumn},
         {146, 500},
         {300, 900},
         {158, 630 - 12 - 300},
         600},
        {"nowhere clear", {room}, {146, 500}, size, {158, 500}, 400, false},
    };
    for (const Case& c : cases) {
        const auto place = EffectInfoPanel::PlaceBeside(c.controls, room, c.row, c.size, 160);
        EXPECT_NEAR(place.at.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(place.at.y, c.expected.y, 0.01f) << c.what;
        EXPECT_NEAR(place.height, c.height, 0.01f) << c.what;
        EXPECT_EQ(place.clear, c.clear) << c.what;
        if (!c.clear) continue;
        const Rect box = Rect::FromMinMax({place.at.x, place.at.y - place.height / 2},
                                          {place.at.x + c.size.x, place.at.y + place.height / 2});
        for (const Rect& control : c.controls) EXPECT_FALSE(box.Overlaps(control)) << c.what;
    }
}

// A revive prompt that comes up while the panel is open, as a downed mate comes in range, has the panel placed again
// as at its opening rather than lying under it until it closes. This too departs from placing it only beside the row.
TEST_F(Effects, TheInfoPanelMakesRoomForARevivePromptThatComesUpWhileItIsOpen) {
    std::vector<ActiveEffectStateMsg> all;
    for (int i = 1; i <= 12; ++i) all.push_back({.id = fmt::format("Неведомое {}", i)});
    Object& me = PlayerClientRegistry::Instance->LocalView()->Owner();
    const Vec3 here = me.Position();
    for (const Vec2& screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        for (const size_t count : {1, 6, 12}) {
            SCOPED_TRACE(fmt::format("{} effects at {}x{}", count, screen.x, screen.y));
            player.Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            Snapshot({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)});
            // Far from the wounded ally there is no one to revive.
            me.SetPosition(here + Vec3(500, 0, 0));
            RunFrames(2);
            ASSERT_FALSE(player.Finds("AllyRevive"));
            player.Click("EffectColumn/Time");
            ASSERT_TRUE(player.Finds("EffectInfo"));
            me.SetPosition(here);
            RunFrames(3);
            ASSERT_TRUE(player.Finds("AllyRevive"));
            EXPECT_TRUE(player.Finds("EffectInfo"));
            EXPECT_THAT(drive::FindOverlaps(), testing::IsEmpty());
            player.Click("EffectInfo/Cover");
        }
    }
}

}  // namespace
}  // namespace cinder
