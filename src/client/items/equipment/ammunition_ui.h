#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Sprite;

/// The equip, take-off and weapon-switch buttons ("ammunitsiya" is the worn gear). Every move goes through the
/// inventory's slot exchange, which predicts it and asks the server.
class AmmunitionUI final : public Component {
public:
    static inline Ref<AmmunitionUI> instance;

    static constexpr int MainWeaponSlot = 4;
    static constexpr int SpareWeaponSlot = 6;
    static constexpr int TransportSlot = 10;
    static constexpr int CompanionSlot = 11;

    static void Describe(TypeBuilder<AmmunitionUI>& type);

    /// Puts the selected item on ("nadet predmet").
    void NadetPredmet();
    /// Takes the selected item off into the first free carried slot ("snyat predmet").
    void SniatPredmet();
    /// Swaps the main and the spare weapon ("smena oruzhiya").
    void SmenaOrydgia();

    Ref<Object> button_perezaridka;  ///< Reload, which the character view shows.
    Ref<Object> button_smena_wepon;
    Ref<Image> iamge_smena_wepon;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace cinder
