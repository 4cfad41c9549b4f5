#pragma once

#include <map>

#include "engine/scene/component.h"

namespace cinder {

class AudioSource;
class Control;

/// Makes the interface click at the effects volume. Every control clicks through the source on this object, unless its
/// template has it play one of its own (`click="AudioSource.Play"`); such sources are found and scaled.
class UiClickSoundVolume final : public Component {
public:
    static void Boot();

private:
    void OnEnable() override;
    void OnFrame() override;

    void Click(const Control& control);
    void ScanAndApply();

    /// The authored volume of each control's own source.
    std::map<Ref<AudioSource>, float> _baseVolume;
    double _nextScanAt = 0;
};

}  // namespace cinder
