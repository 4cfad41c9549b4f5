/*
 * Works out an object's opacity and whether it takes interaction and pointers by combining the
 * enabled groups on it and its ancestors. Nothing is cached: each question walks up the tree. A
 * change of interactability is also announced to the watchers below the group.
 */
#include "engine/ui/core/canvas_group.h"

#include <functional>

#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// Whether `holds` is true of every group that governs `object`.
bool AllGroups(const Object& object, auto holds) {
    for (const Object* level = &object; level; level = level->Parent()) {
        const auto* group = level->Get<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        if (!std::invoke(holds, *group)) return false;
    }
    return true;
}

}  // namespace

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<UiComponent>();
    type.Field("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
    type.Field("interactable", &CanvasGroup::_interactable);
    type.Field("blocksHits", &CanvasGroup::_blocksHits);
}

void CanvasGroup::SetAlpha(float alpha) {
    if (std::exchange(_alpha, Clamp01(alpha)) != _alpha) GetRect().NoteChanged();
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (std::exchange(_interactable, interactable) == interactable) return;
    GetRect().NoteChanged();
    // The new value is stored by now, so a watcher that asks `AllowInteraction` gets the current
    // answer.
    for (auto* watcher : Owner().FindAllInChildren<InteractionWatcher>()) watcher->OnInteractionChanged();
}

CanvasGroup::State CanvasGroup::Conceal() {
    // Taken before `Restore` overwrites the fields. A second `Conceal` in a row returns the
    // concealed state, so the first result is the one to keep.
    const State held{_alpha, _interactable, _blocksHits};
    Restore({.alpha = 0, .interactable = false, .blocksHits = false});
    return held;
}

void CanvasGroup::Restore(const State& state) {
    SetAlpha(state.alpha);
    SetInteractable(state.interactable);
    SetBlocksHits(state.blocksHits);
}

float CanvasGroup::AlphaOf(const Object& object) {
    float alpha = 1;
    // Alphas of 0.5 and 0.5 give 0.25; a product of 0 can't change further, so the walk stops
    // there.
    AllGroups(object, [&](const CanvasGroup& group) { return (alpha *= group.Alpha()) > 0; });
    return alpha;
}

bool CanvasGroup::AllowInteraction(const Object& object) {
    return AllGroups(object, &CanvasGroup::IsInteractable);
}

bool CanvasGroup::AllowHits(const Object& object) {
    return AllGroups(object, &CanvasGroup::BlocksHits);
}

}  // namespace cinder
