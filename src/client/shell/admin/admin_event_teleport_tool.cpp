/*
 * Lets an administrator pick a month, read about its seasonal event and send the server commands
 * for it. Ensure finds the controls by name and wires them to Select and Send. Select stores the
 * month, redraws the details and asks for the event's state; ApplyChristmasState then replaces the
 * state line. All of them work on one static ToolState, so the chosen month outlasts the HUD whose
 * controls it refers to.
 */
#include "client/shell/admin/admin_event_teleport_tool.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "client/net/tcp_game_client.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

// Send casts these numbers straight to AdminActionId, so they have to agree with the values of
// that enum.
constexpr uint8_t kAskState = 31;
constexpr uint8_t kSwitch = 32;
constexpr uint8_t kTeleportSafe = 33;
constexpr uint8_t kTeleportWild = 34;
// Sent as the level along with kSwitch; the other actions here leave the level at its default of
// 0.
constexpr int32_t kSwitchOn = 1;
constexpr int32_t kSwitchOff = 2;

struct ToolState {
    // The first opening of the tab shows December; after that it shows the month last chosen.
    int32_t selectedMonth = 12;
    Ref<Object> eventsPanel;
    Ref<Label> details;
    /// The tab's own button and the month buttons, January first: the open tab and the month shown are marked.
    Ref<Image> tab;
    std::array<Ref<Image>, 12> months;
    bool wired = false;
};

ToolState& State() {
    static ToolState state;
    return state;
}

Button* FindButton(const std::vector<Button*>& buttons, std::string_view name) {
    for (Button* button : buttons) {
        if (button->Owner().Name() == name) return button;
    }
    return nullptr;
}

// Subscribes the handler to the named button and returns the button's image for marking. A missing
// button gives null and is skipped; a button without an Image still works but cannot be marked. A
// second call for the same button would add a second handler, which the wired flag in Ensure
// prevents.
Image* Wire(const std::vector<Button*>& buttons, std::string_view name, std::function<void()> handler) {
    Button* button = FindButton(buttons, name);
    if (!button) return nullptr;
    button->OnClick.Subscribe(std::move(handler));
    return button->Owner().Get<Image>();
}

void Mark(const Ref<Image>& image, bool selected) {
    if (Image* shown = image.Get())
        UiTheme::SetSelected(*shown, selected, JournalPalette::Selected(), JournalPalette::Button());
}

/// The details, with the state line that `stateLine` makes, said again when the player changes the language.
void ShowDetails(std::function<std::string()> stateLine) {
    // Details is called inside the lambda, so the month is read from State whenever the text is
    // made, not when ShowDetails is called.
    if (Label* details = State().details.Get()) {
        LocalizedText::Show(
            *details, [stateLine = std::move(stateLine)] { return AdminEventTeleportTool::Details(stateLine()); });
    }
}

}  // namespace

int32_t AdminEventTeleportTool::SelectedMonth() {
    return State().selectedMonth;
}

std::string AdminEventTeleportTool::Details(std::string_view stateLine) {
    const int32_t month = State().selectedMonth;
    const SeasonalEventDefinition* event = SeasonalEventCatalog::ForMonth(month);
    // A month without an event has no name or scenes to give, so its text holds just the month and
    // the state line.
    if (!event) return L::T("admin.event_none", month, stateLine);
    return L::T("admin.event_details", Localized::Pick(event->DisplayName, event->DisplayNameTranslations),
                L::T(fmt::format("admin.month_{}", month)), event->SafeSceneId, event->WildSceneId, stateLine);
}

void AdminEventTeleportTool::Ensure(Object* panelFunctions) {
    if (!panelFunctions) return;
    Object& root = panelFunctions->Root();
    ToolState& state = State();
    // When the held panel reads as null, the search runs again and wired is dropped, so that the
    // buttons of a new HUD get their handlers too.
    if (!state.eventsPanel) {
        Object* found = nullptr;
        root.VisitTree(Include::Inactive, [&](Object& object) {
            if (object.Name() != "AdminEvents") return false;
            found = &object;
            return true;
        });
        state.eventsPanel = found;
        state.wired = false;
    }
    Object* panel = state.eventsPanel.Get();
    if (!panel || state.wired) return;
    Label* details = nullptr;
    panel->VisitTree(Include::Inactive, [&](Object& object) {
        if (object.Name() != "EventDetails") return false;
        details = object.Get<Label>();
        // An object with the right name but no Label does not end the search.
        return details != nullptr;
    });
    state.details = details;

    // Taken from the root rather than the events panel, so the tab's button is found wherever it
    // sits in the HUD.
    const std::vector<Button*> buttons = root.FindAllInChildren<Button>(Include::Inactive);
    // Month 1 is the button "EventSelect1" and slot 0, month 12 is slot 11. Each handler holds its
    // own copy of the month.
    for (int32_t month = 1; month <= 12; ++month) {
        state.months[static_cast<size_t>(month - 1)] =
            Wire(buttons, fmt::format("EventSelect{}", month), [month] { Select(month); });
    }
    // The handler looks the panel up in State when clicked. Selecting the stored month again
    // refreshes the text and asks the server anew at each opening.
    state.tab = Wire(buttons, "AdminEventsTab", [] {
        if (MenuGameOnline::Instance) MenuGameOnline::Instance->PanelAdministratorExetFull();
        if (Object* events = State().eventsPanel.Get()) events->SetActive(true);
        Mark(State().tab, true);
        Select(State().selectedMonth);
    });
    Wire(buttons, "EventOn", [] { Send(kSwitch, kSwitchOn); });
    Wire(buttons, "EventOff", [] { Send(kSwitch, kSwitchOff); });
    Wire(buttons, "EventSpawn", [] { Send(kTeleportSafe); });
    Wire(buttons, "EventLocation", [] { Send(kTeleportWild); });
    state.wired = true;
}

void AdminEventTeleportTool::Select(int32_t month) {
    // Stored first, because both the details text and Send read the month from State rather than
    // take it as an argument.
    State().selectedMonth = month;
    for (size_t index = 0; index < State().months.size(); ++index)
        Mark(State().months[index], static_cast<int32_t>(index) + 1 == month);
    ShowDetails([] { return L::T("admin.event_checking"); });
    Send(kAskState);
}

void AdminEventTeleportTool::Hide() {
    if (Object* panel = State().eventsPanel.Get()) panel->SetActive(false);
    Mark(State().tab, false);
}

void AdminEventTeleportTool::ApplyChristmasState(bool active) {
    // The flag is captured by value because the text may be made again, in another language, after
    // this call has returned.
    ShowDetails([active] { return L::T(active ? "admin.event_state_on" : "admin.event_state_off"); });
}

// Without a client nothing is sent. The selected month goes with every action, the switch and both
// teleports included.
void AdminEventTeleportTool::Send(uint8_t action, int32_t level) {
    if (TcpGameClient::Instatnce) {
        TcpGameClient::Instatnce->SendAdminAction(static_cast<AdminActionId>(action), State().selectedMonth, level);
    }
}

}  // namespace cinder
