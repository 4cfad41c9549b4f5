#include "client/shell/kit/text/legacy_phrases.h"

#include <array>

#include "base/pattern.h"

namespace cinder {
namespace {

struct Pair {
    std::string_view russian;
    std::string_view english;
};

constexpr std::array kPairs = std::to_array<Pair>({
    {"Все", "All"},
    {"Забрать", "Take"},
    {"Взять всё", "Take all"},
    {"Положить всё", "Put all"},
    {"Товары", "Goods"},
    {"Базы", "Bases"},
    {"Заблокированные", "Blocked"},
    {"По качеству", "By quality"},
    {"Патроны", "Ammo"},
    {"Разгруз", "Unload"},
    {"Ежедневная", "Daily"},
    {"Принести Мирону 5\nПДА", "Bring Miron 5\nPDAs"},
    {"Боевой\nпропуск", "Battle\nPass"},
    {"Распределение\nнаграды", "Reward\ndistribution"},
    {"Журнал смен", "Shift log"},
    {"Демки", "Demos"},
    {"Показать радиус атаки", "Show weapon range"},
    {"Перемещение по нажатию", "Tap to move"},
    {"Скрыть стрелку миссий", "Hide mission arrow"},
    {"НПС по краям экрана", "NPCs at screen edges"},
    {"Случайная внешность", "Random appearance"},
    {"Пол", "Gender"},
    {"Кожа", "Skin"},
    {"Глаза", "Eyes"},
    {"Брови", "Eyebrows"},
    {"Нос", "Nose"},
    {"Рот", "Mouth"},
    {"Лицо", "Face"},
    {"Причёска", "Hairstyle"},
    {"Борода", "Beard"},
    {"Цвет волос", "Hair colour"},
    {"Мужской", "Male"},
    {"Женский", "Female"},
    {"Отмена", "Cancel"},
    {"Женщине — свой торс (виден без одежды на торсе) и женское лицо",
     "Female characters use their own torso (visible without upper-body clothing) and face."},
    {"Штурмовик", "Assault"},
    {"Пулемётчик", "Machine gunner"},
    {"Снайпер", "Sniper"},
    {"Бричер", "Breacher"},
    {"Инженер", "Engineer"},
    {"Перезарядка", "Reloading"},
    {"Раскрутка", "Spin-up"},
    {"Лента", "Belt"},
    {"Подавление", "Suppression"},
    {"Бронебойные", "Armour-piercing"},
    {"+1% урона пулемёта за ур.\nНа 25 ур.: +25% урона",
     "+1% machine-gun damage per level.\nAt level 25: +25% damage."},
    {"-1.2% времени перезарядки за\nур.\nНа 25 ур.: -30% времени\nперезарядки",
     "-1.2% reload time per level.\nAt level 25: -30% reload time."},
    {"+1% шанс не потратить патрон\nза ур.\nНа 25 ур.: 25% выстрелов\nбесплатно",
     "+1% chance not to spend ammo per level.\nAt level 25: 25% of shots are free."},
    {"Ежедневная охота:", "Daily hunt:"},
    {"Ежедневная зачистка:", "Daily clearance:"},
    {"Ежедневная заметка:\nКратер «Ноль»", "Daily note:\nCrater \"Zero\""},
    {"Ежедневная охота:\nГнилослиз", "Daily hunt:\nRot slime"},
    {"Ежедневная охота:\nСирена", "Daily hunt:\nSiren"},
    {"Ежедневная охота:\nЗараженный военный", "Daily hunt:\nInfected soldier"},
    {"После: Тишина в\nбункере", "After: Silence in\nthe bunker"},
    {"После:", "After:"},
    {"Тишина в бункере", "Silence in the bunker"},
    {"Волк", "Wolf"},
    {"Медведь", "Bear"},
    {"Зараженный\nволк", "Infected\nwolf"},
    {"Зараженный\nмедведь", "Infected\nbear"},
    {"Трупоед", "Carrion eater"},
    {"Рукотоп", "Rukotop"},
    {"Зомби", "Zombie"},
    {"Пациент", "Patient"},
    {"Зараженный\nвоенный", "Infected\nsoldier"},
    {"Тяжелоплод", "Heavyfruit"},
    {"Гнилослиз", "Rot slime"},
    {"Сирена", "Siren"},
    {"Шаурма высшего\nкачества", "Top-quality\nshawarma"},
    {"Профессиональный\nохотник на\nмедведей", "Professional\nbear hunter"},
    {"Последний вой", "The last howl"},
    {"Сквозь заражённый\nлес", "Through the infected\nforest"},
    {"Без остатка", "Nothing left"},
    {"Сломанный хребет", "Broken backbone"},
    {"Мясорубка", "Meat grinder"},
    {"Карантин\nобеспечен!", "Quarantine\nsecured!"},
    {"Угроза\nликвидирована", "Threat\neliminated"},
    {"Конец эпохи\nгигантов", "The end of the\ngiant era"},
});

constexpr std::string_view kSupportRussian =
    "Если у вас возникла проблема,\nотправьте свой вопрос на {}\nили обсудите его с другими игроками,\nнажав одну из "
    "кнопок ниже.";
constexpr std::string_view kSupportEnglish =
    "If you have a problem, send your question to {}\nor discuss it with other players using one of the buttons below.";

struct Rule {
    Pattern pattern;
    std::string_view replacement;
};

const std::array<Rule, 6>& RulesToEnglish() {
    static const std::array<Rule, 6> rules{{
        {Pattern(R"(^Уровень\s+(\d+)$)"), "Level $1"},
        {Pattern(R"(^Отсек\s+(\d+)$)"), "Compartment $1"},
        {Pattern(R"(^Вип\s+(\d+)\s+д(?:ня|ней)$)"), "VIP $1 days"},
        {Pattern(R"((\d)д)"), "$1d"},
        {Pattern(R"((\d)ч)"), "$1h"},
        {Pattern(R"((\d)мин)"), "$1m"},
    }};
    return rules;
}

const std::array<Rule, 3>& RulesToRussian() {
    static const std::array<Rule, 3> rules{{
        {Pattern(R"(^Level\s+(\d+)$)"), "Уровень $1"},
        {Pattern(R"(^Compartment\s+(\d+)$)"), "Отсек $1"},
        {Pattern(R"(^VIP\s+(\d+)\s+days$)"), "Вип $1 дней"},
    }};
    return rules;
}

std::string Rewrite(std::string_view text, std::span<const Rule> rules) {
    std::string result(text);
    if (text.find_first_of("0123456789") == std::string_view::npos) return result;  // Every rule needs a number.
    for (const Rule& rule : rules) {
        if (rule.pattern.IsMatch(result)) result = rule.pattern.Replace(result, rule.replacement);
    }
    return result;
}

}  // namespace

LegacyPhrases::LegacyPhrases(std::string_view supportEmail) {
    const auto add = [this](std::string_view russian, std::string_view english) {
        _russianToEnglish.emplace(russian, english);
        _englishToRussian.emplace(english, russian);
    };
    for (const auto& [russian, english] : kPairs) add(russian, english);
    add(SupportText(supportEmail), fmt::format(kSupportEnglish, supportEmail));
}

std::string LegacyPhrases::SupportText(std::string_view supportEmail) {
    return fmt::format(kSupportRussian, supportEmail);
}

std::string LegacyPhrases::ToEnglish(std::string_view text) const {
    const auto pair = _russianToEnglish.find(text);
    return pair != _russianToEnglish.end() ? pair->second : Rewrite(text, RulesToEnglish());
}

std::string LegacyPhrases::ToRussian(std::string_view text) const {
    const auto pair = _englishToRussian.find(text);
    return pair != _englishToRussian.end() ? pair->second : Rewrite(text, RulesToRussian());
}

}  // namespace cinder
