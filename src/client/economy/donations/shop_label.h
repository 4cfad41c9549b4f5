#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace cinder {

/// Keeps the text beside it at one key's text, with its arguments, in the player's language. With `counted` set, the
/// noun of that stem that agrees with the first argument ("3 дня", "7 дней") goes to the text as one more argument.
class ShopLabel final : public Component {
public:
    static void Describe(TypeBuilder<ShopLabel>& type);

    void Init(std::string value, std::vector<std::string> args);
    void Refresh();

    std::string key;
    std::vector<std::string> arguments;
    std::string counted;

private:
    void OnEnable() override;
};

}  // namespace cinder
