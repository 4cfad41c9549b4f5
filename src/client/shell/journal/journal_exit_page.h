#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Lets the player leave the world for the start menu.
class JournalExitPage final : public Component {
public:
    static void Describe(TypeBuilder<JournalExitPage>& type);

private:
    void Leave();
};

}  // namespace cinder
