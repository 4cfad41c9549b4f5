#pragma once

#include <string_view>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Doll;
class Image;
class Label;

/// A member's card in the group tab: his name and a doll in what he wears, or an empty slot.
class GroopContener final : public Component {
public:
    static void Describe(TypeBuilder<GroopContener>& type);

    /// Takes everything off the doll.
    void ClearAmmounition();
    /// Dresses the doll in an item that the member wears; an unknown name leaves the bare body there.
    void Ammunition(std::string_view itemname);

    Ref<Image> panelGroop;
    Ref<Object> playerEn;
    Ref<Object> playerNull;
    Ref<Button> buttonInformationPLayer;
    Ref<Button> ButtonAddPlayer;
    Ref<Label> namePlayer;
    Ref<Doll> doll;
};

}  // namespace cinder
