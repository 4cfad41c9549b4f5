/*
 * Builds the shell's widgets, journal, events panel, item popup and colour panel and takes
 * pictures of them at chosen moments. The widget sheet comes from markup written here, with its
 * words swapped for the language of the run. The other tests start the session first and then open
 * the canvas or a panel, with fakes supplying the game state where it is needed. Within a test a
 * picture shows whatever the earlier steps left on the screen, so moving a step can change the
 * pictures after it.
 */
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/shell/journal/item_info_popup.h"
#include "client/shell/journal/login_events_panel.h"
#include "client/shell/journal/ui_theme_panel.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/kit/widgets/count_badge.h"
#include "client/shell/kit/widgets/item_slot_frame.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/screen.h"
#include "engine/scene/object.h"
#include "tests/gallery/gallery.h"
#include "tests/support/play/journal_fakes.h"

namespace cinder {
namespace {

// Each Russian text here has its entry in kWidgetWords, spelled the same, so a changed text must
// be changed in both. The words are swapped before the markup is built, which is why the entry for
// the letters still holds the unexpanded ${i}. Some sizes depend on each other: five cells of 72
// with four gaps of 4 make exactly the column's width of 376, and the bar's 0.69 is 27.6 out of
// 40. The test below finds its parts by the names given here, so a renamed slot or button breaks
// it.
constexpr std::string_view kEveryWidget = R"(
<modal>
  <window name="Widgets" title="Виджеты" icon="UI/Icons/Backpack" size="1180 640" layout="row" gap="20">
    <at path="Tools">
      <tabs width="360">
        <button text="Вещи"/><button text="Ремесло"/><button name="Tasks" text="Задания"><badge/></button>
      </tabs>
    </at>
    <column width="376" gap="6">
      <heading text="Слоты"/>
      <grid cell="72" gap="4">
        <repeat count="9"><itemSlot name="Slot${i}"/></repeat>
        <itemSlot hint="Маска"/>
      </grid>
      <heading text="Список"/>
      <scroll grow="1" style="inset" inset="4">
        <repeat count="8">
          <buttonRow>
            <image sprite="UI/Icons/Mail" size="32"/><label text="Письмо ${i}" grow="1"/><label style="muted" text="12:40"/>
          </buttonRow>
        </repeat>
      </scroll>
      <bar value="0.69" text="27,6 / 40"/>
    </column>
    <column grow="1" gap="6">
      <heading text="Форма"/>
      <toggleRow text="Переключатель" on="true"/>
      <use widget="NameplateSizeRow"><at path="Label" width="170"/></use>
      <inputRow text="Имя" placeholder="Как вас зовут?"/>
      <dropdown options="Сначала дешёвые, Сначала дорогие"/>
      <statRow text="Броня" value="34"/>
      <statRow text="Скорость" value="96%"/>
      <spinner height="30"/>
      <spacer/>
      <row gap="16" align="center" height="120">
        <hudButton icon="UI/Icons/Journal" text="Журнал"/>
        <hudButton name="Mail" icon="UI/Icons/Mail" text="Почта"><badge/></hudButton>
        <hudButton sprite="UI/Skin/Btn_RoundLarge" size="96 98" icon="UI/Icons/Strike" iconSize="64" text="Удар"/>
      </row>
    </column>
    <column style="card" width="280">
      <label style="title" text="Карточка"/>
      <label style="muted" text="Подпись"/>
      <label style="body" text="Обычный текст переносится по словам."/>
      <bar height="8" value="0.87" fillRole="SuccessText"/>
      <label style="note" text="Приклад стянут проволокой, на цевье зарубки."/>
      <spacer/>
      <button text="Главное" role="Accent" fontSize="18" height="50"/>
      <row gap="4" even="true"><button text="Обычное"/><button text="Опасное" role="Danger"/></row>
      <row gap="4" even="true"><button text="Готово" role="Success"/><button text="Нельзя" interactable="false"/></row>
    </column>
  </window>
</modal>)";

/// The sample's own words, for the English picture.
constexpr SampleWords kWidgetWords[] = {
    {"Виджеты", "Widgets"},
    {"Вещи", "Items"},
    {"Ремесло", "Crafting"},
    {"Задания", "Missions"},
    {"Слоты", "Slots"},
    {"Маска", "Mask"},
    {"Список", "List"},
    {"Письмо ${i}", "Letter ${i}"},
    {"27,6 / 40", "27.6 / 40"},
    {"Форма", "Form"},
    {"Переключатель", "Switch"},
    {"Имя", "Name"},
    {"Как вас зовут?", "What is your name?"},
    {"Сначала дешёвые, Сначала дорогие", "Cheapest first, Dearest first"},
    {"Броня", "Armour"},
    {"Скорость", "Speed"},
    {"Журнал", "Journal"},
    {"Почта", "Mail"},
    {"Удар", "Strike"},
    {"Карточка", "Card"},
    {"Подпись", "Caption"},
    {"Обычный текст переносится по словам.", "Plain text wraps at the ends of words."},
    {"Приклад стянут проволокой, на цевье зарубки.", "The stock is bound with wire, the forend notched."},
    {"Главное", "Main"},
    {"Обычное", "Plain"},
    {"Опасное", "Dangerous"},
    {"Готово", "Done"},
    {"Нельзя", "Not now"},
};

TEST_P(Gallery, ShellWidgets) {
    Object& widgets = Show(InPictureLanguage(kEveryWidget, kWidgetWords));
    // Fills one slot, found by its name inside the sheet. The backing is written as 0xRRGGBB, so
    // 0xF2B13E is red F2, green B1 and blue 3E.
    const auto show = [&](std::string_view slot, std::string_view icon, uint32_t backing, int count) {
        widgets.Part<ItemSlotFrame>(slot).Show(Resources::Load<Sprite>(icon), Color::FromRgb(backing), count);
    };
    show("Slot1", "Items/Icons/Rifle", 0xF2B13E, 1);
    show("Slot2", "Items/Icons/Ammo", 0xA064CD, 120);
    show("Slot3", "Items/Icons/Meat", 0x7C846C, 3);
    // Only Slot1 is selected, and the slots not filled above stay as the markup built them, so one
    // picture holds selected, filled and untouched slots.
    widgets.Part<ItemSlotFrame>("Slot1").SetSelected(true);
    // Both badges are reached through the button that holds them. One gets a single digit and the
    // other three, the narrow and the wide case of the same widget.
    widgets.Part<CountBadge>("Tasks/Badge").SetCount(3);
    widgets.Part<CountBadge>("Mail/Badge").SetCount(120);
    Picture();

    // The theme changes while the sheet is already open, so the second picture shows how existing
    // widgets take new colours, not how they are built with them.
    UiTheme::Set(0.5f, 1, 1);
    // The box is asked over the sheet and never answered, so it is still open in the picture and
    // its empty callback has nothing to do.
    ConfirmationBox::Ask(widgets.Part<TabBar>("Tabs"), {.textKey = "menu.clear_all_question", .isDangerous = true},
                         [] {});
    RunFor(0.3s);
    Picture("shifted");
}

TEST_P(Gallery, ShellJournal) {
    // The fakes are made before the session and outlive every step of the test. What the journal
    // should find on opening is set before Start.
    const JournalFakes fakes;
    fakes.character.administratorLevel = 1;
    Service<CommunityLinks>() = {"help@example.org", "https://example.org/telegram", "https://example.org/vk"};
    session.Start();
    JournalUI& journal = JournalFakes::OpenCanvas();
    journal.SetMissionNotificationCount(3);
    journal.SetMailNotificationCount(120);
    // On a phone the tabs are a finger high, and the lower ones lie further down the column.
    player.Click("JournalButton").ScrollTo("JournalTabs/Help").Click("JournalTabs/Help");
    Picture();
    player.ScrollTo("JournalTabs/ExGame").Click("JournalTabs/ExGame");
    Picture("exit");
    player.ScrollTo("JournalTabs/Friend").Click("JournalTabs/Friend");
    journal.PanelYvedJournalEn(NoticeText::Of("events.daily_reward_claimed"));
    Picture("message");
    // The message is closed before the screen shrinks, so the last picture shows the journal
    // itself at the small size.
    player.Click("JournalInformation/Ok").Resize(960, 440);
    // The covered edges are set after the resize, and two frames then pass so that the layout can
    // take in both changes before the picture.
    Screen::SetCoveredEdges({80, 0}, {0, 20});
    RunFrames(2);
    Picture("notched");
}

TEST_P(Gallery, ShellEvents) {
    const JournalFakes fakes;
    fakes.missions = {.daily = 3};
    fakes.reward = {.day = 5, .isClaimable = true};
    fakes.character.defenseTicketsRemaining = 2;
    fakes.character.captureModeAvailableNow = true;
    session.Start();
    JournalFakes::OpenCanvas();
    // One picture for each kind of boss, named by its number: "17" and "22".
    for (const int kind : {17, 22}) {
        // The whole status is replaced, so a field not named here goes back to its default instead
        // of keeping the value of the previous pass.
        fakes.character.worldBoss = {.isAlive = true, .kind = kind, .locationName = "Старый тракт"};
        // This state changes after the session has started, unlike the fakes above, so the panel
        // is told of it by hand before it opens. Nothing closes the panel between the passes, and
        // the second Open meets one that is already open.
        LoginEventsPanel::Instance->OnWorldBossStatusChanged();
        LoginEventsPanel::Instance->Open();
        Picture(std::to_string(kind));
    }
}

TEST_P(Gallery, ShellItemPopup) {
    session.Start();
    // The auction opens it in a location, beside the inventory window, which tells the stats.
    JournalFakes::OpenCanvas();
    const auto item = std::make_shared<ItemScriptblObjectsOnline>();
    // The icon is an asset field, so it is read from a Json string with the sprite's path, as it
    // would be from data.
    ReadField(Json("Items/Icons/Rifle"), item->icon);
    // The plain name and description are the Russian ones, and the translations add English alone.
    // A Russian picture therefore rests on the plain fields, and both pairs must be kept in step.
    item->itemInfo = {.itemName = "Автомат «Ветеран»",
                      .itemNameTranslations = {{"en", "Veteran rifle"}},
                      .description = "Приклад стянут проволокой, на цевье зарубки.",
                      .descriptionTranslations = {{"en", "The stock is bound with wire and the grip is notched."}},
                      .itemRarity = ItemRarity::Rare,
                      .selling_price = 1200};
    ItemInfoPopup::Open(item, 0, 0);
    Picture();
}

TEST_P(Gallery, ShellColors) {
    // The first picture is taken before a preset is clicked and shows the colours that the test
    // began with. Done is clicked before the panel opens again in its text mode, where Preset2 is
    // a separate choice made on top of Preset4.
    session.Start();
    UiThemePanel::Open();
    Picture();
    player.Click("Presets/Preset4").Click("Done");
    UiThemePanel::Open(UiThemePanel::Mode::Text);
    player.Click("Presets/Preset2");
    Picture("text");
}

}  // namespace
}  // namespace cinder
