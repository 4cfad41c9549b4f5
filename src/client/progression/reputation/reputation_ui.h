#pragma once

#include <string_view>
#include <vector>

#include "base/ref.h"
#include "client/shell/kit/fitting/window_fit_cache.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Label;
class ReputationRowUI;
class ScrollView;

/// The player's reputation in every region, or only in the camp where he stands: tier, progress, today's kills and
/// the tier's perks. The profile opens it, and so do the camps' people.
class ReputationUI final : public Component {
public:
    static constexpr std::string_view ResourcePath = "ReputationPanel";
    static inline Ref<ReputationUI> Instance;

    static void Describe(TypeBuilder<ReputationUI>& type);

    static void Open() { OpenView(false); }
    static void OpenCurrentCamp() { OpenView(true); }
    void Close();
    bool IsShown() const;
    bool IsConfigured() const;
    void Refresh();

    Ref<Object> window;
    Ref<Button> closeButton;
    Ref<ScrollView> reputationScroll;
    Ref<ReputationRowUI> rowTemplate;
    Ref<Label> hint;
    Ref<Label> empty;

    /// Lists only the region of the scene where the player stands.
    bool currentCampOnly = false;

private:
    static void OpenView(bool onlyHere);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnLateFrame() override;
    /// Scales the window down to what the screen holds.
    void Fit();

    WindowFitCache fitCache;
    std::vector<Ref<ReputationRowUI>> _rows;
};

}  // namespace cinder
