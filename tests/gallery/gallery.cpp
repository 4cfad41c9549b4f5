#include "tests/gallery/gallery.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/pattern.h"
#include "base/text.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/ui_click_sound_volume.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/server_text.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/audio/mixer.h"
#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "tools/drive/sight.h"
#include "tools/standin/features/made_up_names.h"

namespace cinder {

INSTANTIATE_TEST_SUITE_P(, Gallery, testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

namespace {

/// The screen that GALLERY_SCREEN asks for, such as "1920x1080"; otherwise the one that windows are authored for.
std::optional<Vec2i> AskedScreen() {
    const char* asked = std::getenv("GALLERY_SCREEN");
    Vec2i size;
    if (!asked || std::sscanf(asked, "%dx%d", &size.x, &size.y) != 2 || size.x <= 0 || size.y <= 0) return {};
    return size;
}

/// Whether GALLERY_PHONE asks for every window as a phone shows it.
bool AskedPhone() {
    const char* asked = std::getenv("GALLERY_PHONE");
    return asked && std::string_view(asked) == "1";
}

/// The picture and the first control that GALLERY_PRESS asks to press, as "2" or "2:15".
std::optional<std::pair<int, size_t>> AskedPresses() {
    const char* asked = std::getenv("GALLERY_PRESS");
    int picture = 0;
    size_t first = 0;
    if (!asked || std::sscanf(asked, "%d:%zu", &picture, &first) < 1 || picture < 0) return {};
    return std::pair(picture, first);
}

using Texts = std::vector<std::pair<std::string, std::string>>;

/// A path of the screen without the numbers that tell siblings of one name apart, which change as they come and go.
std::string Uncounted(std::string_view path) {
    static const Pattern kCopy(R"(#\d+)");
    return kCopy.Replace(path, "");
}

/// What a press can be seen to do: the interface, the messages to the stand-in, the settings and saved files, the
/// sounds, the links opened, the clipboard, the scene and a request to quit.
struct Observed {
    std::map<std::string, std::string> screen;
    std::map<uint16_t, size_t> messages;
    size_t webRequests = 0;
    uint64_t settings = 0;
    std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> files;
    uint64_t sounds = 0;
    uint64_t notices = 0;
    size_t links = 0;
    std::string clipboard;
    std::string scene;
    bool quit = false;

    static Observed Now(const drive::Session& session, const standin::StandIn& server) {
        Observed now{.screen = drive::DescribeEach(),
                     .webRequests = server.web.ReceivedCount(),
                     .settings = Service<Preferences>().Revision(),
                     .sounds = Service<Mixer>().PlaysStarted(),
                     .notices = MenuGameOnline::Instance ? MenuGameOnline::Instance->NotificationsShown() : 0,
                     .links = Service<Desktop>().OpenedUrls().size(),
                     .clipboard = Service<Desktop>().Clipboard(),
                     .scene = std::string(Scenes::Active().Name()),
                     .quit = App().IsQuitRequested()};
        for (const auto& arrival : server.AllReceived()) ++now.messages[static_cast<uint16_t>(arrival.id)];
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(session.DataFolder(), error)) {
            // The log is written all the time, and is no saved state.
            if (!entry.is_regular_file(error) || entry.path().filename().string().starts_with("game_logs")) continue;
            now.files[entry.path().lexically_relative(session.DataFolder()).string()] = {entry.file_size(error),
                                                                                         entry.last_write_time(error)};
        }
        return now;
    }

    /// The paths of the screen that differ in `later`.
    std::set<std::string> ScreenChangesTo(const Observed& later) const {
        std::set<std::string> changes;
        Compare(screen, later.screen, "", changes);
        return changes;
    }

    /// What else differs in `later`, each named once: "message N", "web", "settings", "file F", "sound", "notice",
    /// "link", "clipboard", "scene" or "quit".
    std::set<std::string> OtherChangesTo(const Observed& later) const {
        std::set<std::string> changes;
        Compare(messages, later.messages, "message ", changes);
        Compare(files, later.files, "file ", changes);
        if (webRequests != later.webRequests) changes.insert("web");
        if (settings != later.settings) changes.insert("settings");
        if (sounds != later.sounds) changes.insert("sound");
        // A notice that repeats the one on the line changes nothing that shows.
        if (notices != later.notices) changes.insert("notice");
        if (links != later.links) changes.insert("link");
        if (clipboard != later.clipboard) changes.insert("clipboard");
        if (scene != later.scene) changes.insert("scene");
        if (quit != later.quit) changes.insert("quit");
        return changes;
    }

private:
    static void Compare(const auto& before, const auto& after, std::string_view prefix,
                        std::set<std::string>& changes) {
        for (const auto& [key, value] : before) {
            const auto found = after.find(key);
            if (found == after.end() || found->second != value) changes.insert(fmt::format("{}{}", prefix, key));
        }
        for (const auto& [key, value] : after) {
            if (!before.contains(key)) changes.insert(fmt::format("{}{}", prefix, key));
        }
    }
};

std::string_view OtherLanguage(std::string_view language) {
    return language == LocalizationManager::kEnglish ? LocalizationManager::BaseLanguage
                                                     : LocalizationManager::kEnglish;
}

/// Names the run of the gallery, whose shares each draw some of the pictures, so that a picture is compared with the
/// other language's of the same run only.
std::string RunName() {
    const char* run = std::getenv("GALLERY_RUN");
    return run ? std::string(run) : std::to_string(getpid());
}

void Save(const Texts& texts, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::trunc);
    out << RunName() << '\n';
    for (const auto& [path, text] : texts) out << path << '\t' << Replace(text, "\n", "\\n") << '\n';
}

/// The texts saved in this run, if they were.
std::optional<Texts> Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line != RunName()) return std::nullopt;
    Texts texts;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            texts.emplace_back(line.substr(0, tab), Replace(line.substr(tab + 1), "\\n", "\n"));
    }
    return texts;
}

std::map<std::string, std::vector<std::string>> ByPath(const Texts& texts) {
    std::map<std::string, std::vector<std::string>> byPath;
    for (const auto& [path, text] : texts) byPath[path].push_back(text);
    for (auto& [path, each] : byPath) std::ranges::sort(each);
    return byPath;
}

std::string Quoted(const std::vector<std::string>& texts) {
    if (texts.empty()) return "nothing";
    std::string quoted;
    for (const std::string& text : texts) quoted += fmt::format("{}\"{}\"", quoted.empty() ? "" : ", ", text);
    return quoted;
}

/// How two readings of the screen are compared: those of one run, a few frames in which no time passed apart, or those
/// of the two languages' runs, which are two processes. Their worlds drift apart as each plays: a countdown or a clock
/// stands a second apart, and a creature that walks by shows its plate in one of them only. Across runs a number
/// counts whatever its value, and what only one of them shows is no text that stayed in the old language.
enum class Readings { OfOneRun, OfTwoRuns };

/// `text` with each run of digits in it as one '#'.
std::string WithoutValues(std::string_view text) {
    std::string masked;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool digit = text[at] >= '0' && text[at] <= '9';
        if (!digit) {
            masked += text[at];
        } else if (at == 0 || text[at - 1] < '0' || text[at - 1] > '9') {
            masked += '#';
        }
    }
    return masked;
}

/// One line for each object whose texts in `seen` are not those of `expected`, whose name `where` gives.
std::vector<std::string> Differences(const Texts& seen, const Texts& expected, std::string_view where,
                                     Readings readings = Readings::OfOneRun) {
    const auto compared = [&](const Texts& texts) {
        if (readings == Readings::OfOneRun) return ByPath(texts);
        Texts masked;
        for (const auto& [path, text] : texts) masked.emplace_back(path, WithoutValues(text));
        return ByPath(masked);
    };
    const auto seenByPath = compared(seen), expectedByPath = compared(expected);
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> both;
    for (const auto& [path, texts] : seenByPath) both[path].first = texts;
    for (const auto& [path, texts] : expectedByPath) both[path].second = texts;
    std::vector<std::string> lines;
    for (const auto& [path, texts] : both) {
        if (texts.first == texts.second) continue;
        if (readings == Readings::OfTwoRuns && (texts.first.empty() || texts.second.empty())) continue;
        lines.push_back(
            fmt::format("{} reads {} where {} it reads {}", path, Quoted(texts.first), where, Quoted(texts.second)));
    }
    return lines;
}

/// Holds the lock on the texts of the pictures while it lives, as each share of the run writes and reads them.
class TextsLock {
public:
    explicit TextsLock(const std::filesystem::path& folder)
        : _file(open((folder / ".texts.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (_file >= 0) flock(_file, LOCK_EX);
    }
    ~TextsLock() {
        if (_file >= 0) close(_file);
    }
    TextsLock(const TextsLock&) = delete;
    TextsLock& operator=(const TextsLock&) = delete;

private:
    int _file;
};

/// A scene that is being built holds the clock still, as work on other threads does. A location is built a part a
/// frame, and a busy machine runs more frames in which no time passes while the answer of a web request is on its
/// way; were the clock to run meanwhile, the world would come up a frame or two sooner or later, and every picture
/// after it would draw its creatures, their steps and the notices as they fade a little apart.
void HoldTheClockWhileASceneIsBuilt() {
    App().AddSystem(FramePhase::Draw, [held = PendingWork::Token()]() mutable {
        const auto scenes = Scenes::All();
        const bool building = std::ranges::any_of(scenes, [](const Ref<Scene>& scene) { return !scene->IsLoaded(); });
        if (!building) {
            held = nullptr;
        } else if (!held) {
            held = App().Pending().Begin();
        }
    });
}

}  // namespace

Gallery::Gallery() {
    Service<Platform>().language = GetParam();
    if (AskedPhone()) Service<Platform>().isMobile = true;
    // The stranger's invitations come as in the pictures of a player who is past the tutorial.
    throughTheTutorial = true;
    HoldTheClockWhileASceneIsBuilt();
}

std::string Gallery::InPictureLanguage(std::string_view markup, std::span<const SampleWords> words) const {
    std::string text(markup);
    if (GetParam() == LocalizationManager::BaseLanguage) return text;
    for (const auto& [ru, en] : words) {
        const std::string from = fmt::format("\"{}\"", ru), to = fmt::format("\"{}\"", en);
        EXPECT_NE(text.find(from), std::string::npos) << "the sample has no caption " << from;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

Object& Gallery::Show(std::string_view markup) {
    Object& sample = Play::Show(markup);
    _samples.emplace_back(sample);
    return sample;
}

void Gallery::Picture(std::string_view view) {
    const std::string_view test = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string name = fmt::format("{}{}{}", test.substr(0, test.find('/')), view.empty() ? "" : "-", view);
    if (const auto screen = AskedScreen()) {
        player.Resize(screen->x, screen->y);
        name += fmt::format("@{}x{}", screen->x, screen->y);
    }
    if (AskedPhone()) name += "@phone";
    const auto file = drive::Session::BuildFolder() / "gallery/windows" / fmt::format("{}.{}.png", name, GetParam());
    player.Wait(0.5s).Shot(file);  // Long enough for a window to fade in.
    std::cout << file.string() << '\n';
    for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << file.filename().string() << ": " << fault;
    for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << file.filename().string() << ": " << fault;
    if (Service<Platform>().isMobile) {
        for (const std::string& fault : drive::FindSmallControls(Control::kFingerSide)) {
            ADD_FAILURE() << file.filename().string() << ": " << fault;
        }
    }
    CompareAcrossLanguages(file);
    if (const auto presses = AskedPresses(); presses && presses->first == _pictures) {
        PressEachControl(file.stem().string(), presses->second);
    }
    ++_pictures;
}

void Gallery::PressEachControl(std::string_view name, size_t first) {
    std::vector<Ref<Object>> controls;
    std::vector<std::string> paths;
    for (Object* control : drive::PressableObjects()) {
        controls.emplace_back(*control);
        paths.push_back(control->Path());
    }
    std::cout << fmt::format("[ PRESSES  ] {}: {} controls\n", name, controls.size());
    // Every control clicks as it is pressed, which is no sign that it did anything.
    std::vector<Ref<UiClickSoundVolume>> clicks;
    for (UiClickSoundVolume* click : Scenes::FindComponents<UiClickSoundVolume>()) {
        if (!click->IsEnabled()) continue;
        click->SetEnabled(false);
        clicks.emplace_back(*click);
    }
    std::optional<size_t> firstUnreached;
    // What changes by itself, as a creature that walks past or a counter, is no sign of a press: on the screen, what
    // changed while the pointer rested on the control, with what holds it, or before the first press; and anything
    // that has changed so in two rests before. What changed so in one rest after a press only, as a notice that faded
    // or a setting that the press before saved late, may well be what this press does again.
    std::map<std::string, int> restless;
    // A rest before the first press counts twice for the screen.
    const auto rest = [&](std::vector<std::string>& noise, int screenWeight) {
        Observed idle = Observed::Now(session, server);
        std::set<std::string> screenChanges, otherChanges;
        for (int sample = 0; sample < 4; ++sample) {
            player.Wait(0.3s);
            Observed later = Observed::Now(session, server);
            for (const std::string& change : idle.ScreenChangesTo(later)) {
                const std::string path = Uncounted(change);
                noise.push_back(path);
                screenChanges.insert(path);
                const size_t parent = path.rfind('/');
                if (std::ranges::count(path, '/') >= 5) noise.push_back(path.substr(0, parent));
            }
            otherChanges.merge(idle.OtherChangesTo(later));
            idle = std::move(later);
        }
        for (const std::string& path : screenChanges) restless[path] += screenWeight;
        for (const std::string& change : otherChanges) ++restless[change];
        return idle;
    };
    // Two rests before the first press learn what keeps changing, as the messages that a connection sends by itself.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        std::vector<std::string> ignored;
        rest(ignored, 2);
    }
    for (size_t i = first; i < controls.size(); ++i) {
        // One that an earlier press switched off is out of reach as well.
        const auto reached = [&] { return controls[i] && drive::IsPressable(*controls[i].Get()); };
        if (!reached()) {
            if (!firstUnreached) firstUnreached = i;
            std::cout << fmt::format("[ PRESSES  ] {}: {} {}: out of reach\n", name, i, paths[i]);
            continue;
        }
        player.Hover(*controls[i].Get()).Wait(0.3s);
        std::vector<std::string> noise;
        const Observed idle = rest(noise, 1);
        for (const auto& [path, rests] : restless) {
            if (rests >= 2) noise.push_back(path);
        }
        if (!reached()) {
            std::cout << fmt::format("[ PRESSES  ] {}: {} {}: goes out of reach by itself\n", name, i, paths[i]);
            continue;
        }
        Object& control = *controls[i].Get();
        // A control that is switched off shows so, though what else listens to it takes the press: a locked slot says
        // what opens it, and the hold on the greyed reload button waits.
        const bool off = std::ranges::any_of(control.Components(), [](const Component& component) {
            const auto* each = dynamic_cast<const Control*>(&component);
            return each && each->IsActiveAndEnabled() && !each->AcceptsInput();
        });
        // A slider is pressed off its middle, where its knob may already stand.
        if (control.Get<Slider>()) {
            const Rect area = drive::VisibleArea(control);
            player.Click(area.Min() + area.Size() * Vec2(0.2f, 0.5f));
        } else {
            player.Click(control);
        }
        player.Wait(0.5s);
        const Observed pressed = Observed::Now(session, server);
        std::set<std::string> changes = idle.ScreenChangesTo(pressed);
        changes.merge(idle.OtherChangesTo(pressed));
        std::erase_if(changes, [&](const std::string& change) {
            const std::string path = Uncounted(change);
            // The frame rate moves when a press makes a frame slow, and the clock with the game's time, which are no
            // work of the control.
            if (path.ends_with("/HUD/Counters/Fps") || path.ends_with("/HUD/MiniMap/ClockRow/Time/Clock") ||
                path.ends_with("/HUD/MiniMap/ClockRow/Time/DayNight")) {
                return true;
            }
            return std::ranges::any_of(
                noise, [&](const std::string& noisy) { return path == noisy || path.starts_with(noisy + '/'); });
        });
        std::string seen;
        size_t told = 0;
        for (const std::string& change : changes) {
            if (seen.size() > 160) break;
            seen += fmt::format("{}{}", seen.empty() ? "" : ", ", change);
            ++told;
        }
        if (told < changes.size()) seen += fmt::format(" and {} more", changes.size() - told);
        if (seen.empty()) seen = "NOTHING";
        if (off) seen += " (switched off)";
        std::cout << fmt::format("[ PRESSES  ] {}: {} {}: {}\n", name, i, paths[i], seen);
    }
    for (const Ref<UiClickSoundVolume>& click : clicks) {
        if (click) click->SetEnabled(true);
    }
    if (firstUnreached) std::cout << fmt::format("[ PRESSES  ] {}: again from {}\n", name, *firstUnreached);
    std::cout << fmt::format("[ PRESSES  ] {}: done; the scenario goes on from what the presses left\n", name);
}

Texts Gallery::ReadTexts() {
    Texts texts = drive::ReadTexts();
    for (const Ref<Object>& sample : _samples) {
        if (!sample) continue;
        const std::string root = sample->Path();
        std::erase_if(texts,
                      [&](const auto& text) { return text.first == root || text.first.starts_with(root + '/'); });
    }
    // A server's text that came in the player's language is none of ours: nothing can say it again in another.
    for (const ServerText* mark : Scenes::FindComponents<ServerText>()) {
        const Label* label = mark->Owner().Get<Label>();
        if (!label || !ServerText::IsShownIn(*label)) continue;
        const std::string path = mark->Owner().Path(), text = label->PlainText();
        std::erase_if(texts, [&](const auto& each) { return each.first == path && each.second == text; });
    }
    // The stand-in's own people bear a name in each language, which it tells again only once it has heard of the
    // change: either stands for both.
    for (standin::Peer* person : server.Players()) {
        const std::string& english = person->State<standin::EnglishName>().text;
        if (english.empty()) continue;
        for (auto& [path, text] : texts) {
            path = Replace(path, english, person->character->name);
            text = Replace(text, english, person->character->name);
        }
    }
    // So do the names over the heads of the people whom it sets down and who are no players, and of those who are never
    // online, as the members and applicants of its clans.
    using Names = std::span<const standin::FolkName>;
    for (const Names names : {Names(standin::kFolkNames), Names(standin::kMadeUpPeople)}) {
        for (const standin::FolkName& name : names) {
            for (auto& [path, text] : texts) {
                path = Replace(path, name.english, name.russian);
                text = Replace(text, name.english, name.russian);
            }
        }
    }
    return texts;
}

Texts Gallery::ReadTextsIn(std::string_view language) {
    LocalizationManager::SetLanguage(language);
    session.RunStillFrames(2);
    return ReadTexts();
}

void Gallery::CompareAcrossLanguages(const std::filesystem::path& picture) {
    const std::string_view language = GetParam(), other = OtherLanguage(language);
    // An answer already on its way lands first, so that it is not taken for a change of language: measured in a frame
    // in which no time passes, a round trip reads 0 ms.
    session.RunStillFrames(2);
    const Texts opened = ReadTexts();
    const Texts changed = ReadTextsIn(other);
    const Texts back = ReadTextsIn(language);
    const std::string where = picture.filename().string();
    for (const std::string& fault : Differences(back, opened, fmt::format("before the change to {} and back", other))) {
        ADD_FAILURE() << where << ": " << fault;
    }

    // <test>.<language>.png has its texts beside it in <test>.<language>.texts, and those after the change in
    // <test>.<language>-<other>.texts. The second language's picture of a run compares both.
    const std::filesystem::path folder = picture.parent_path();
    const std::string name = picture.stem().stem().string();
    const auto texts = [&](std::string_view shown, std::string_view openedIn) {
        return folder / (shown == openedIn ? fmt::format("{}.{}.texts", name, shown)
                                           : fmt::format("{}.{}-{}.texts", name, openedIn, shown));
    };
    const TextsLock lock(folder);
    Save(opened, texts(language, language));
    Save(changed, texts(other, language));
    const auto openedInOther = Load(texts(other, other));
    const auto changedToMine = Load(texts(language, other));
    if (!openedInOther || !changedToMine) return;
    for (const std::string& fault :
         Differences(changed, *openedInOther, fmt::format("opened in {}", other), Readings::OfTwoRuns)) {
        ADD_FAILURE() << where << ", changed to " << other << ": " << fault;
    }
    const std::string otherPicture = fmt::format("{}.{}.png", name, other);
    for (const std::string& fault :
         Differences(*changedToMine, opened, fmt::format("opened in {}", language), Readings::OfTwoRuns)) {
        ADD_FAILURE() << otherPicture << ", changed to " << language << ": " << fault;
    }
}

void Gallery::EnterWorld(std::string_view character) {
    const auto press = [&](const drive::Place& place) {
        if (Service<Platform>().isMobile)
            player.Tap(place);
        else
            player.Click(place);
    };
    ReadyToSignIn(std::string(character));
    RunFrames(2);
    for (const char* part : {"Agreements/License", "Agreements/Privacy", "Agreements/Accept"}) press(part);
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
    press(std::string(character));
    press("PlayButton");
    ASSERT_TRUE(RunUntil([] { return MenuGameOnline::Instance && HasLocalPlayer(); }, 60s));
}

}  // namespace cinder
