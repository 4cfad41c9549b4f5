#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/graphic.h"
#include "shared/catalogs/missions/character_id.h"

namespace cinder {

class NPC_Kvest;
class Sprite;

/// One sprite of an NPC's rig drawn into the portrait's box, framed by the portrait's crop. While the NPC speaks, the
/// lower part of its face stretches down as an open jaw.
class DialoguePortraitLayer final : public Graphic {
public:
    static void Describe(TypeBuilder<DialoguePortraitLayer>& type);

    void Show(Asset<Sprite> source, std::vector<Vec2> vertices, Rect framing, Color sourceColor, Rect faceBounds);
    void Clear();
    void Animate(Vec2 breath, bool open);

    /// The drawn place of a point with the jaw open.
    Vec2 FacePosition(Vec2 point, const Rect& rect, float scale) const;

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    Vec2 Place(Vec2 point, const Rect& rect, float scale) const;
    void AddFaceTriangle(UiMesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 uva, Vec2 uvb, Vec2 uvc, const Rect& rect,
                         float scale, Color32 vertexColor, int depth) const;

    Asset<Sprite> _sprite;
    std::vector<Vec2> _points;
    std::vector<Vec2> _uv;
    std::vector<uint16_t> _triangles;
    Rect _crop{};
    Color _tint = colors::kWhite;
    Rect _face{};
    bool _mouthOpen = false;
};

/// The bust of the NPC talked to, rebuilt from its own sprite rig: head and shoulders, breathing, with a moving jaw
/// while it speaks. Quest objects that are not people get none.
class DialoguePortrait final : public Component {
public:
    static void Describe(TypeBuilder<DialoguePortrait>& type);

    bool Show(NPC_Kvest* npc);
    void Clear();
    void ReleaseLayers();
    void SetSpeaking(bool value) { speaking = value; }
    bool IsSpeaking() const { return speaking; }
    static bool IsProp(cinder::CharacterID id);
    /// Breathing and the mouth, `elapsed` unscaled seconds after it was shown.
    void Animate(float elapsed);

    std::vector<Ref<DialoguePortraitLayer>> layers;

private:
    void OnDisable() override;
    void OnLateFrame() override;

    int visibleLayers = 0;
    double openedAt = 0;
    bool speaking = false;
};

}  // namespace cinder
