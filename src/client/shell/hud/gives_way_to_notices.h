#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace cinder {

class Label;

/// A part of the HUD that a notification line may have to stand over, as the version strip at the top of the screen
/// when an open window leaves the lines room only there: it fades out while a shown line covers it, as far as the line
/// shows, and comes back as the line fades. It sits on that part, and `lines` names the panel of the lines.
class GivesWayToNotices final : public Component {
public:
    static void Describe(TypeBuilder<GivesWayToNotices>& type);

private:
    void OnLateFrame() override;

    /// How much of the lines that cover the part's own texts shows, from 0 to 1.
    float Covered();

    Ref<Object> _lines;
    // Buffers, kept so that a frame allocates nothing.
    std::vector<Label*> _shownLines;
    std::vector<Label*> _ownTexts;
};

}  // namespace cinder
