#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "base/signal.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

class JournalWindowControls;
class Object;
class TcpGameClient;

/// A small window in which an administrator walks a story chain on their own character: the main story or one of
/// the twelve seasonal events. The server selects the chain, prepares each objective, moves the administrator to its
/// NPC and answers every request with the chain's state; the window enables only the steps that make sense then.
/// The session outlives a transfer to another game server.
class AdminStoryTool {
public:
    static constexpr std::string_view kResultPrefix = "storytest:";
    static constexpr double kBlockedAfterSeconds = 15;

    static bool Allowed();
    /// 0 for the main story, else the month of the chosen event.
    static int32_t SelectedMonth();
    static std::string SelectedName();
    static bool DialogueOpen();
    /// The administrator panel opened: binds the toggle in it.
    static void Ensure(Object* panelFunctions, Color normalColor);
    static std::string Label();
    static void Tick();

    static void Toggle();
    static void Close();
    static void Hide();
    static void Cycle(int step);
    static void Request(AdminActionId action, int32_t argument = 0, int32_t level = 0);
    static void OpenDialogue();
    /// True when the result is one of this tool's: then nothing else is to be done with it.
    static bool ApplyResult(const AdminActionResultMsg& result);
    /// For the player's NPC interaction: true means that `npc` (perhaps null) is to be used instead of its own choice.
    static bool TryResolvePinnedNpc(Object*& npc);

    static void BeginInstanceTransfer(const Ref<TcpGameClient>& client);
    static void ConfirmInstanceTransfer(const Ref<TcpGameClient>& client);
    static void CancelInstanceTransfer(const Ref<TcpGameClient>& client);
    static void HandleDisconnect();
    /// The HUD that owns the toggle is going away.
    static void Release();

    // What a test reads.
    static bool IsOpen();
    static AdminActionId Pending();
    static int32_t ActiveMonth();
    static const std::optional<StoryTestState>& State();
    static const std::string& Status();

private:
    static void BuildHud();
    static void Send(AdminActionId action, int32_t argument, int32_t level);
    static void BindClient();
    static void MissionChanged();
    static void ResetSession();
    static void RestoreAfterInstanceTransfer();
    static void ClearTransfer();
};

}  // namespace cinder
