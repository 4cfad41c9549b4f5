#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Tells the player where to get help. What the deployment does not name is left out.
class JournalHelpPage final : public Component {
public:
    static void Describe(TypeBuilder<JournalHelpPage>& type);

private:
    void OnCreate() override;

    void OpenVkPage();
    void OpenTelegramPage();
};

}  // namespace cinder
