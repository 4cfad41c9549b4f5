#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cinder::drive {

class Player;

/// Commands for a `Player`, one a line; docs/testing.md lists them. A failure is a `StepFailed` that names its line.
class Script {
public:
    /// Checks the names of all commands and the number of their arguments. `origin` names the script in errors.
    Script(std::string_view text, std::string_view origin);

    /// An error in the log fails the step during which it was written.
    void Run(Player& player, std::ostream& output) const;

private:
    struct Line {
        std::string place;
        std::vector<std::string> words;
    };

    std::vector<Line> _lines;
};

}  // namespace cinder::drive
