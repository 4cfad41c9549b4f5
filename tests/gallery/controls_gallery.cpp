/*
 * Fills in the sample window's controls in the language of the run, then takes one picture of the
 * form and one with the sort list open.
 */
#include "tests/gallery/gallery.h"
#include "tests/support/play/sample_window.h"

namespace cinder {
namespace {

/// The sample's own words are Russian; the English picture shows them in English.
constexpr SampleWords kWords[] = {
    {"Показать подсказку", "Show the hint"},
    {"Это подсказка", "This is the hint"},
    {"Сохранить", "Save"},
    {"Сохранено", "Saved"},
    {"Недоступно", "Unavailable"},
    {"По качеству, По количеству, По имени", "By quality, By amount, By name"},
    {"Пароль", "Password"},
    {"Заметки", "Notes"},
    {"Строка ${i}", "Row ${i}"},
    {"№ ${i}", "No. ${i}"},
    {"Имя", "Name"},
};

TEST_P(Gallery, ControlsSampleWindow) {
    const bool ru = GetParam() == "ru";
    // The table swaps the sample's words for the picture's language before the window is shown;
    // the typed texts below are chosen by the same parameter.
    Show(InPictureLanguage(kSampleWindow, kWords));
    player.Fill("Sample/Password", ru ? "тайна" : "secret")
        .Fill("Sample/Notes", ru ? "Две строки\nзаметок" : "Two lines\nof notes")
        .Click("Sample/ShowHelp");
    // Filled last, so the focus ends here; Shift with the left arrow then extends the selection
    // back over one letter, the final "r" of "Wanderer".
    player.Fill("Sample/Login", ru ? "Странник" : "Wanderer").Press(KeyCode::LeftShift, KeyCode::LeftArrow);
    Picture();
    player.Click("Sample/Sort");
    Picture("list");
}

}  // namespace
}  // namespace cinder
