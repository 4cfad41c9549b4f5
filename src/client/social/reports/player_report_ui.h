#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {

class Button;
class Image;
class InputField;
class JournalWindowControls;
class Label;

/// The report of a player for one of ten reasons, and the moderators' review of reports: the open or the closed ones,
/// one report's details and evidence, and accepting, rejecting, watching the reported player or opening his profile.
/// The server keeps the reports and decides each outcome.
class PlayerReportUI final : public Component {
public:
    static constexpr int CommentLimit = 200;
    static constexpr std::array<std::string_view, 10> ReasonKeys = {
        "report.reason_1", "report.reason_2", "report.reason_3", "report.reason_4", "report.reason_5",
        "report.reason_6", "report.reason_7", "report.reason_8", "report.reason_9", "report.reason_10"};
    /// The reason whose report needs a comment.
    static constexpr uint8_t kReasonOther = 10;
    static constexpr double kSendPatience = 6;

    static inline Ref<PlayerReportUI> Instance;

    static void Describe(TypeBuilder<PlayerReportUI>& type);

    static PlayerReportUI& EnsureInstance();
    static void OpenReport(std::string_view playerName);
    static void OpenModeratorPanel();
    static void EnsureModeratorTab(Object& lastTab, Color normalColor);
    static void OnReportResponse(const PlayerReportResponseMsg& response);
    static void OnReportList(const ReportListResponseMsg& list);
    static void OnResolveResponse(const ReportResolveResponseMsg& response);
    static void Notify(std::string_view text);
    /// Names and comments can form no rich-text tag.
    static std::string Safe(std::string_view text);
    static std::string ReasonName(uint8_t reason);

    // The theme's roles that the windows' parts are drawn in.
    static Color ColorWindow() { return JournalPalette::Window(); }
    static Color ColorItem() { return JournalPalette::Row(); }
    static Color ColorItemSelected() { return JournalPalette::Selected(); }
    static Color ColorOk() { return JournalPalette::Success(); }
    static Color ColorDanger() { return JournalPalette::Danger(); }
    static Color ColorNeutral() { return JournalPalette::Button(); }
    static Color ColorGo() { return JournalPalette::Accent(); }
    static Color ColorDisabled() { return JournalPalette::Disabled(); }
    static std::string BuildRowText(const ReportEntry& entry);

    /// Takes the authored control of the key near `owner`, gives its button only `onClick` and its label.
    static Object* BindCanvasButton(std::string_view key, Object& owner, std::string_view label,
                                    std::function<void()> onClick);
    static void SetButtonLabel(Object* button, std::string_view label);

    void SelectReason(uint8_t reason);
    void OnSendClick();
    void CloseReport();
    void CloseModerator();
    void Resolve(ReportStatus status);
    void OnWatchClick();
    void OnProfileClick();
    void ShowFilter(uint8_t filter);
    void Refresh();
    void ShowDetail(const ReportEntry& entry);
    void BackToList();

    bool IsReportShown() const;
    bool IsModeratorShown() const;
    uint8_t Reason() const { return _reason; }
    static int32_t OpenTotal() { return _openTotal; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    bool BuildReportIfNeeded();
    bool BuildModeratorIfNeeded();
    void ShowReport(std::string_view name);
    void RefreshReasons();
    void RefreshSendButton();
    void ShowModerator();
    void RequestList();
    void RenderModerator();
    void RenderDetail();
    static void UpdateModeratorTabLabel();
    static Object* FindCanvas();

    static inline Ref<Object> _moderatorTab;
    static inline int32_t _openTotal = -1;

    Ref<Object> _reportPanel;
    Ref<Label> _reportTitle;
    std::vector<Ref<Image>> _reasonImages;
    Ref<InputField> _commentInput;
    Ref<Label> _commentPlaceholder;
    Ref<Button> _sendButton;
    Ref<Image> _sendImage;
    std::optional<std::string> _reportTarget;
    uint8_t _reason = 0;
    bool _sending = false;
    double _sendingSince = 0;

    Ref<Object> _modPanel;
    Ref<Label> _modInfo;
    Ref<Object> _listScroll;
    Ref<Object> _listContent;
    Ref<Object> _detailScroll;
    Ref<Object> _detailContent;
    Ref<Label> _detailText;
    Ref<Image> _tabOpenImage;
    Ref<Label> _tabOpenLabel;
    Ref<Image> _tabClosedImage;
    Ref<Object> _listFooter;
    Ref<Object> _detailFooter;
    Ref<Object> _acceptButton;
    Ref<Object> _rejectButton;
    uint8_t _filter = 0;
    bool _loading = false;
    std::vector<ReportEntry> _entries;
    std::optional<ReportEntry> _detail;
    Ref<JournalWindowControls> _modView;
};

}  // namespace cinder
