#pragma once

#include "engine/ui/core/ui_component.h"

namespace cinder {

/// For a component that shows whether the groups above it allow interaction.
struct InteractionWatcher {
    virtual void OnInteractionChanged() = 0;

protected:
    ~InteractionWatcher() = default;
};

/// Fades a subtree, switches its controls off or lets pointers through it; each without the others.
class CanvasGroup final : public UiComponent {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    /// What a group holds, as `Conceal` takes it away and `Restore` gives it back.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksHits = true;
    };

    /// The product of the alphas of the enabled groups on `object` and above it.
    static float AlphaOf(const Object& object);
    /// Whether all those groups are interactable.
    static bool AllowInteraction(const Object& object);
    /// Whether all those groups block pointers.
    static bool AllowHits(const Object& object);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// False lets pointers pass through the whole subtree.
    bool BlocksHits() const { return _blocksHits; }
    void SetBlocksHits(bool blocks) { _blocksHits = blocks; }

    /// Puts the subtree out of sight and reach: no alpha, no interaction, pointers through. Returns what it held.
    State Conceal();
    void Restore(const State& state);

private:
    void OnEnable() override { Enter(&UiRect::Parts::group, this); }
    void OnDisable() override { Leave(&UiRect::Parts::group, this); }

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksHits = true;
};

}  // namespace cinder
