/*
 * Reads a script into lines of words and plays them in order on a `Player`, stopping at the first
 * failure. A single table gives each command its name, its usage text and its function, and the
 * number of arguments allowed is counted from that usage text. Names and counts are checked for
 * the whole script on construction; numbers, keys and addresses only when their line runs. Each
 * failure is reported with the origin, number and text of its line.
 */
#include "tools/drive/script.h"

#include <algorithm>
#include <iomanip>
#include <span>
#include <sstream>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "tests/support/common/log_capture.h"
#include "tools/drive/player.h"
#include "tools/drive/sight.h"

namespace cinder::drive {
namespace {

/// One command being carried out.
struct Step {
    Player& player;
    std::ostream& output;
    // A view into the words that the `Script` owns, without the command's name: index 0 is the
    // first argument.
    std::span<const std::string> arguments;

    // Does not check the range. `CommandFor` has made sure of the required arguments; ask `Has`
    // before reading an optional one.
    const std::string& operator[](size_t index) const { return arguments[index]; }
    bool Has(size_t index) const { return index < arguments.size(); }

    float Number(size_t index) const {
        const auto number = ParseFloat(arguments[index]);
        // Infinity and NaN are refused too, as the result becomes a duration, a size or a finger
        // number.
        if (!number || !std::isfinite(*number))
            throw StepFailed(fmt::format("\"{}\" is not a number", arguments[index]));
        return *number;
    }
};

KeyCode KeyNamed(std::string_view name) {
    constexpr std::pair<std::string_view, KeyCode> kShortNames[] = {{"Ctrl", KeyCode::LeftControl},
                                                                    {"Shift", KeyCode::LeftShift},
                                                                    {"Alt", KeyCode::LeftAlt},
                                                                    {"Enter", KeyCode::Return}};
    for (const auto& [shortName, key] : kShortNames) {
        if (name == shortName) return key;
    }
    if (const auto key = KeyFromName(name)) return *key;
    // Lets a script write a digit by itself: "5" is looked up as "Alpha5".
    if (const auto digit = KeyFromName(fmt::format("Alpha{}", name))) return *digit;
    throw StepFailed(fmt::format("there is no key \"{}\"", name));
}

/// Holds the keys of "Ctrl+Shift" during `action`.
void WithKeysHeld(Player& player, std::span<const std::string> names, const std::function<void()>& action) {
    for (const std::string& name : names) player.KeyDown(KeyNamed(name));
    action();
    for (const std::string& name : names) player.KeyUp(KeyNamed(name));
}

void Click(const Step& step) {
    const std::string manner = step.Has(1) ? step[1] : "left";
    if (manner == "double") {
        step.player.DoubleClick(step[0]);
    } else if (manner == "left" || manner == "right") {
        step.player.Click(step[0], manner == "left" ? MouseButton::Left : MouseButton::Right);
    } else {
        // Without quotes, `click Save game` has the address "Save" and the manner "game", and ends
        // up here.
        throw StepFailed("a click is left, right or double; an address with spaces needs quotes");
    }
}

void Key(const Step& step) {
    // "Ctrl+Shift+S" holds the first two and presses the last. A single key leaves nothing to
    // hold, and the press goes out alone.
    const auto keys = Split(step[0], '+');
    WithKeysHeld(step.player, std::span(keys).first(keys.size() - 1),
                 [&] { step.player.Press(KeyNamed(keys.back())); });
}

void Hold(const Step& step) {
    WithKeysHeld(step.player, Split(step[0], '+'), [&] { step.player.Wait(Seconds(step.Number(1))); });
}

void Touch(const Step& step) {
    const int finger = TruncateToInt(step.Number(0));
    // The word "up" is taken as the command to lift, so no object can be addressed by that name
    // alone here.
    step[1] == "up" ? step.player.Lift(finger) : step.player.Touch(finger, step[1]);
}

void Wait(const Step& step) {
    // Anything that reads as a number is a duration: `wait 2` lets two seconds pass and does not
    // look for a label "2".
    if (ParseFloat(step[0])) {
        step.player.Wait(Seconds(step.Number(0)));
    } else {
        step.player.WaitFor(step[0], step.Has(1) ? Seconds(step.Number(1)) : Player::kPatience);
    }
}

// With one argument, it must be on the screen now. After "no", the text or address must be absent
// now. Otherwise the first argument is an address whose whole text must equal the second, and
// `Read` may wait for that object to appear.
void Expect(const Step& step) {
    const auto shows = [&](const std::string& what) { return step.player.Sees(what) || step.player.Finds(what); };
    if (!step.Has(1)) {
        if (!shows(step[0])) throw StepFailed("it is not on the screen");
    } else if (step[0] == "no") {
        if (shows(step[1])) throw StepFailed("it is on the screen");
    } else if (const std::string text = step.player.Read(step[0]); text != step[1]) {
        throw StepFailed(fmt::format("it reads \"{}\"", text));
    }
}

void Shot(const Step& step) {
    step.player.Shot(step[0]);
    // Faults in the text or the layout are only printed, under the picture's name; they do not
    // fail the step.
    for (const std::string& fault : FindTextFaults()) step.output << step[0] << ": " << fault << '\n';
    for (const std::string& fault : FindOverlaps()) step.output << step[0] << ": " << fault << '\n';
}

struct Command {
    std::string_view name;
    // Also read by `CommandFor`, which counts the words and the opening brackets, so each argument
    // must be one word without spaces.
    std::string_view arguments;  ///< Optional ones are in brackets.
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*run)(const Step&);
};

constexpr Command kCommands[] = {
    {"click", "ADDRESS [right|double]", Click},
    {"hover", "ADDRESS", [](const Step& step) { step.player.Hover(step[0]); }},
    {"drag", "FROM TO [SECONDS]",
     [](const Step& step) { step.player.Drag(step[0], step[1], Seconds(step.Has(2) ? step.Number(2) : 0)); }},
    {"scroll", "ADDRESS [NOTCHES]",
     [](const Step& step) {
         step.Has(1) ? step.player.Scroll(step[0], step.Number(1)) : step.player.ScrollTo(step[0]);
     }},
    {"type", "TEXT", [](const Step& step) { step.player.Type(step[0]); }},
    {"fill", "ADDRESS TEXT", [](const Step& step) { step.player.Fill(step[0], step[1]); }},
    {"key", "KEYS", Key},
    {"hold", "KEYS SECONDS", Hold},
    {"touch", "FINGER ADDRESS|up", Touch},
    {"wait", "SECONDS|TEXT [LIMIT]", Wait},
    {"expect", "[no|ADDRESS] TEXT", Expect},
    {"resize", "WIDTH HEIGHT",
     [](const Step& step) { step.player.Resize(TruncateToInt(step.Number(0)), TruncateToInt(step.Number(1))); }},
    {"open", "TEMPLATE", [](const Step& step) { step.player.Open(step[0]); }},
    {"tree", "", [](const Step& step) { step.output << step.player.Tree(); }},
    {"shot", "FILE", Shot},
};

const Command& CommandFor(std::span<const std::string> words) {
    const auto* command = std::ranges::find(kCommands, words.front(), &Command::name);
    if (command == std::end(kCommands)) throw StepFailed("there is no such command");
    // For "ADDRESS [right|double]" `most` is 2 and there is one bracket, so one or two arguments
    // pass. Dropping empty words makes the empty usage of `tree` count as zero.
    const auto most = std::ssize(Split(command->arguments, ' ', {.dropEmpty = true}));
    const auto given = std::ssize(words) - 1;
    if (given > most || given < most - std::ranges::count(command->arguments, '[')) {
        throw StepFailed(fmt::format("usage: {} {}", command->name, command->arguments));
    }
    return *command;
}

// Turns any standard exception into a `StepFailed` that names the line, which is the type `Main`
// catches to take its picture.
void At(const std::string& place, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        throw StepFailed(fmt::format("{}: {}", place, error.what()));
    }
}

}  // namespace

Script::Script(std::string_view text, std::string_view origin) {
    int number = 0;
    for (const std::string& source : Split(text, '\n', {.trim = true})) {
        // Counted before blank lines and comments are skipped, so that the number matches the
        // script's own lines.
        ++number;
        if (source.empty() || source.starts_with('#')) continue;
        Line& line = _lines.emplace_back(Line{.place = fmt::format("{}:{}: {}", origin, number, source)});
        std::istringstream words(source + ' ');
        // `std::quoted` keeps a word in double quotes together: `click "Save game"` gives two
        // words.
        for (std::string word; words >> std::quoted(word);) line.words.push_back(word);
        if (line.words.empty()) throw StepFailed(line.place + ": a quote is not closed");
        // Called only for its checks; `Run` looks the command up again.
        At(line.place, [&] { CommandFor(line.words); });
    }
}

void Script::Run(Player& player, std::ostream& output) const {
    LogCapture log;
    for (const Line& line : _lines) {
        At(line.place, [&] {
            CommandFor(line.words).run({player, output, std::span(line.words).subspan(1)});
            // Asked after each command, so that an error the game logs fails the line during which
            // it was logged, even if the command itself went through.
            if (const auto errors = log.TakeErrors(); !errors.empty())
                throw StepFailed("the game logged: " + errors.front());
        });
    }
}

}  // namespace cinder::drive
