/*
 * Cycles the hue of a head's sprites while switched on, and puts their own colours back when
 * switched off or disabled. The first SetActive, with either value, looks up the head and records
 * its renderers and colours before OnFrame can tint them.
 */
#include "client/combat/npcs/pomeha_head_glow.h"

#include "base/log.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void PomehaHeadGlow::Describe(TypeBuilder<PomehaHeadGlow>& type) {
    type.Field("headPath", &PomehaHeadGlow::headPath);
    type.Field("cyclesPerSecond", &PomehaHeadGlow::cyclesPerSecond);
    type.Field("saturation", &PomehaHeadGlow::saturation);
    type.Field("value", &PomehaHeadGlow::value);
}

void PomehaHeadGlow::SetActive(bool on) {
    Resolve();
    if (on == _active) return;
    _active = on;
    if (!on) RestoreColors();
}

void PomehaHeadGlow::Resolve() {
    if (_resolved) return;
    // Set before the search, so a missing head is looked for and warned of once, not at every
    // call.
    _resolved = true;
    Object* head = Owner().Find(headPath);
    if (!head) {
        const size_t slash = headPath.rfind('/');
        // "Торс/Голова" becomes "Голова", which is then sought at any depth; a path ending in a
        // slash stays whole.
        const std::string last =
            slash != std::string::npos && slash + 1 < headPath.size() ? headPath.substr(slash + 1) : headPath;
        Owner().VisitTree(Include::Inactive, [&](const Object& object) {
            if (&object == &Owner() || object.Name() != last) return false;
            head = const_cast<Object*>(&object);
            return true;
        });
    }
    if (!head) {
        Log::Warning("[PomehaHeadGlow] No head at '{}' under {}: its colours stay as they are", headPath,
                     Owner().Name());
        return;
    }
    for (SpriteRenderer* renderer : head->FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        // Both lists grow together, since one index pairs a renderer with its original colour.
        _headRenderers.emplace_back(*renderer);
        _originalColors.push_back(renderer->GetColor());
    }
}

void PomehaHeadGlow::OnFrame() {
    if (!_active || _headRenderers.empty()) return;
    _hue += cyclesPerSecond * Time::Delta();
    // Drops the whole turns: 1.3 becomes 0.3. The hue is kept while the glow is off, so the next
    // glow goes on from it.
    if (_hue > 1) _hue -= static_cast<float>(static_cast<int>(_hue));
    for (size_t i = 0; i < _headRenderers.size(); ++i) {
        if (SpriteRenderer* renderer = _headRenderers[i].Get()) {
            renderer->SetColor(Color::FromHsv({_hue, saturation, value}, _originalColors[i].a));
        }
    }
}

void PomehaHeadGlow::RestoreColors() {
    for (size_t i = 0; i < _headRenderers.size(); ++i) {
        if (SpriteRenderer* renderer = _headRenderers[i].Get()) renderer->SetColor(_originalColors[i]);
    }
}

}  // namespace cinder
