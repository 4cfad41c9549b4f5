#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Shows the microphone button only while there is someone to talk to. It must not sit on what it hides.
class MicButtonVisibility final : public Component {
public:
    static void Describe(TypeBuilder<MicButtonVisibility>& type);

private:
    void OnCreate() override { Show(false); }
    void OnFrame() override;

    void Show(bool visible);

    Ref<Object> _micButtonRoot;
    Ref<Object> _micButtonParent;
    bool _visible = false;
};

}  // namespace cinder
