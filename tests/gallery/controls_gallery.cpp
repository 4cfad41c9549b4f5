#include <string>
#include <string_view>
#include <utility>

#include "tests/gallery/gallery.h"
#include "tests/support/play/sample_window.h"

namespace cinder {
namespace {

/// The sample's own words are Russian; the English picture shows them in English.
constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    {"Показать подсказку", "Show the hint"},
    {"Это подсказка", "This is the hint"},
    {"Сохранить", "Save"},
    {"Сохранено", "Saved"},
    {"Недоступно", "Unavailable"},
    {"По качеству, По количеству, По имени", "By quality, By amount, By name"},
    {"Пароль", "Password"},
    {"Заметки", "Notes"},
    {"Строка", "Row"},
    {"Имя", "Name"},
};

std::string SampleIn(std::string_view language) {
    std::string markup(kSampleWindow);
    if (language == "ru") return markup;
    for (const auto& [ru, en] : kEnglish) {
        for (size_t at = markup.find(ru); at != std::string::npos; at = markup.find(ru, at + en.size())) {
            markup.replace(at, ru.size(), en);
        }
    }
    return markup;
}

TEST_P(Gallery, ControlsSampleWindow) {
    const bool ru = GetParam() == "ru";
    Show(SampleIn(GetParam()));
    player.Fill("Sample/Password", ru ? "тайна" : "secret")
        .Fill("Sample/Notes", ru ? "Две строки\nзаметок" : "Two lines\nof notes")
        .Click("Sample/ShowHelp");
    player.Fill("Sample/Login", ru ? "Странник" : "Wanderer").Press(KeyCode::LeftShift, KeyCode::LeftArrow);
    Picture();
    player.Click("Sample/Sort");
    Picture("list");
}

}  // namespace
}  // namespace cinder
