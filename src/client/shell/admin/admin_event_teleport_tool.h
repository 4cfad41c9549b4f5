#pragma once

#include <cstdint>
#include <string>

namespace cinder {

class Object;

/// The seasonal events tab of the administrator panel: pick a month, see its event and whether the server runs it,
/// switch it on or off, and go to its camp or its wild scene. The controls are found by name in the built HUD.
class AdminEventTeleportTool {
public:
    static int32_t SelectedMonth();
    /// Finds and wires the tab once for each HUD that is built; `panelFunctions` is any part of that HUD.
    static void Ensure(Object* panelFunctions);
    /// Shows the month's event and asks the server whether it runs.
    static void Select(int32_t month);
    static void Hide();
    static void ApplyChristmasState(bool active);
    static void Send(uint8_t action, int32_t level = 0);

    /// The details text of the selected month's event, with the state line given.
    static std::string Details(std::string_view stateLine);
};

}  // namespace cinder
