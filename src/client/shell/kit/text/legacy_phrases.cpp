/*
 * Translates interface texts between Russian and English, by whole phrase first and by pattern
 * second. The constructor fills one map for each direction from a table of fixed pairs and one
 * support text that carries an address. Going to English, a text without a pair is tried as a
 * level, a compartment or a VIP term, and last has its short durations rewritten. Going back, a
 * list of rules undoes the three numbered forms. Text that nothing matches is returned as it came.
 */
#include "client/shell/kit/text/legacy_phrases.h"

#include <array>

#include "base/pattern.h"

namespace cinder {
namespace {

// One phrase in both languages. The views point at string literals, so the pair owns nothing and
// can sit in a constexpr table.
struct Pair {
    std::string_view russian;
    std::string_view english;
};

// Both columns are lookup keys, one for each direction, so every character counts: a line break, a
// hyphen against a minus sign, "е" against "ё". The reload skill appears twice for that reason,
// once broken over lines with "-1.2%" and once on a single line with "−1.2%". Keep a new pair
// unique in both columns, since a key can lead to only one text.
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
    // The skills' names, effects and texts at the top level, as the skill catalogue gives them.
    {"Урон: пулемёт", "Damage: machine gun"},
    {"Броня", "Armour"},
    {"Регенерация HP", "HP regeneration"},
    {"Зажигательные", "Incendiary"},
    {"Урон: винтовка", "Damage: rifle"},
    {"Дистанция", "Range"},
    {"Охотник", "Hunter"},
    {"Затвор", "Bolt"},
    {"Сквозной выстрел", "Piercing shot"},
    {"Урон: автомат", "Damage: assault rifle"},
    {"Огонь в движении", "Fire on the move"},
    {"Адреналин", "Adrenaline"},
    {"Трофей", "Trophy"},
    {"Тактическая перезарядка", "Tactical reload"},
    {"Скорость", "Speed"},
    {"Урон: дробовик", "Damage: shotgun"},
    {"Быстрая набивка", "Quick loading"},
    {"В упор", "Point blank"},
    {"Отбрасывание", "Knockback"},
    {"Толстокожий", "Thick skin"},
    {"Живучесть", "Vitality"},
    {"Урон: ПП", "Damage: SMG"},
    {"Точность", "Accuracy"},
    {"Рикошет", "Ricochet"},
    {"Работа по толпе", "Crowd fighting"},
    {"Метка", "Mark"},
    {"+1% урона пулемёта за ур.", "+1% machine-gun damage per level."},
    {"−1.2% времени перезарядки за ур.", "−1.2% reload time per level."},
    {"+1% шанс не потратить патрон за ур.", "+1% chance not to spend ammo per level."},
    {"Каждая секунда непрерывного огня +5% урона. Потолок +1% за ур.",
     "Each second of continuous fire adds 5% damage. The cap rises by 1% per level."},
    {"Попадание замедляет моба на 1 с, −0.8% скорости за ур.",
     "A hit slows the creature for 1 s: −0.8% speed per level."},
    {"+1 брони за ур.", "+1 armour per level."},
    {"+0.4 к регену HP за ур.", "+0.4 HP regeneration per level."},
    {"+1% игнора брони за ур. Работает только с Б-патроном",
     "+1% of armour ignored per level. Works only with armour-piercing cartridges."},
    {"+1% урона по слабобронированным за ур. Только с З-патроном",
     "+1% damage to lightly armoured targets per level. Incendiary cartridges only."},
    {"+1% урона винтовки за ур.", "+1% rifle damage per level."},
    {"+1.2% урона по целям дальше 25 клеток за ур.", "+1.2% damage to targets beyond 25 cells per level."},
    {"+1% урона по боссам за ур. (мировой, данжевые)",
     "+1% damage to bosses per level (the world boss and dungeon bosses)."},
    {"+1% темпа огня за ур.", "+1% rate of fire per level."},
    {"+2% шанс пробить цель и задеть вторую за ней за ур.",
     "+2% chance per level to pierce the target and hit a second one behind it."},
    {"−1% времени перезарядки за ур.", "−1% reload time per level."},
    {"+1% урона автомата за ур.", "+1% assault-rifle damage per level."},
    {"+1% урона, пока персонаж движется, за ур.", "+1% damage while the character is moving, per level."},
    {"После убийства +0.8% темпа и скорости на 3 с за ур.",
     "After a kill, +0.8% rate of fire and speed for 3 s per level."},
    {"Убийство возвращает 1% магазина за ур.", "A kill refills 1% of the magazine per level."},
    {"−1.2% времени, если в магазине ещё есть патроны, за ур.",
     "−1.2% reload time while the magazine still holds rounds, per level."},
    {"+0.06 к скорости за ур.", "+0.06 speed per level."},
    {"+1% урона дробовика за ур.", "+1% shotgun damage per level."},
    {"+1.2% урона на дистанции до 5 клеток за ур.", "+1.2% damage within 5 cells per level."},
    {"+2% шанс отбросить моба на 1–2 клетки за ур.", "+2% chance per level to knock a creature back 1–2 cells."},
    {"−0.4% входящего урона за каждого врага в 3 клетках (до 3) за ур.",
     "−0.4% damage taken for each enemy within 3 cells (up to 3) per level."},
    {"+4 HP за ур.", "+4 HP per level."},
    {"+1% урона ПП за ур.", "+1% SMG damage per level."},
    {"+1.2% точности за ур.", "+1.2% accuracy per level."},
    {"+2% шанс, что пуля перескочит на соседнего моба, за ур.",
     "+2% chance per level that a bullet ricochets to a nearby creature."},
    {"+0.4% урона за каждого врага в 5 клетках (до 3) за ур.",
     "+0.4% damage for each enemy within 5 cells (up to 3) per level."},
    {"Цель, в которую попал ПП, 3 с получает больше урона от группы: +0.4% за ур.",
     "A target hit by the SMG takes more damage from the group for 3 s: +0.4% per level."},
    {"+25% урона", "+25% damage"},
    {"−30% времени перезарядки", "−30% reload time"},
    {"25% выстрелов бесплатно", "25% of shots are free"},
    {"до +25%; сброс после 1 с паузы или при перезарядке", "up to +25%; resets after a 1 s pause or on reloading"},
    {"−20% скорости моба (боссы вдвое слабее)", "−20% creature speed (half as much on bosses)"},
    {"+25 брони", "+25 armour"},
    {"+10 к регену", "+10 regeneration"},
    {"+25% игнора брони", "+25% of armour ignored"},
    {"+25% по слабобронированным", "+25% against lightly armoured targets"},
    {"+30% урона на дальней дистанции", "+30% damage at long range"},
    {"+25% урона по боссам", "+25% damage to bosses"},
    {"+25% темпа огня", "+25% rate of fire"},
    {"50% шанс, вторая цель получает 60% урона", "50% chance; the second target takes 60% damage"},
    {"−25% времени перезарядки", "−25% reload time"},
    {"+25% урона на бегу", "+25% damage on the run"},
    {"+20% темпа и +20% скорости", "+20% rate of fire and +20% speed"},
    {"25% магазина за убийство", "25% of the magazine per kill"},
    {"−30% при неполном магазине", "−30% with a partly spent magazine"},
    {"+1.5 к скорости", "+1.5 speed"},
    {"+30% урона вплотную", "+30% damage at close range"},
    {"50% шанс; боссы иммунны", "50% chance; bosses are immune"},
    {"до −30% урона в окружении", "up to −30% damage when surrounded"},
    {"+30% точности", "+30% accuracy"},
    {"50% шанс, 50% урона по второй цели", "50% chance, 50% damage to the second target"},
    {"до +30% урона по толпе", "up to +30% damage against a crowd"},
    {"+10% урона всей группы по цели", "+10% damage from the whole group to the target"},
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

// The braces take the support address, which is known only at run time. That is why this text and
// its English counterpart stand outside the table and are added by the constructor.
constexpr std::string_view kSupportRussian =
    "Если у вас возникла проблема,\nотправьте свой вопрос на {}\nили обсудите его с другими игроками,\nнажав одну из "
    "кнопок ниже.";
constexpr std::string_view kSupportEnglish =
    "If you have a problem, send your question to {}\nor discuss it with other players using one of the buttons below.";

// The rules are written as the original authors typed them.
const Pattern& LevelPattern() {
    // The anchors make the pattern cover the whole text: "Уровень 12" matches with "12" as group
    // 1, while "Уровень 12 из 20" does not. Being static, the pattern is built on the first call
    // and then reused.
    static const Pattern pattern("^Уровень\\s+(\\d+)$");
    return pattern;
}

const Pattern& CompartmentPattern() {
    static const Pattern pattern("^Отсек\\s+(\\d+)$");
    return pattern;
}

const Pattern& VipPattern() {
    // Takes both "Вип 3 дня" and "Вип 7 дней". The ending is a non-capturing group, so the number
    // stays group 1, which ToEnglish reads.
    static const Pattern pattern("^Вип\\s+(\\d+)\\s+д(?:ня|ней)$");
    return pattern;
}

/// Russian short durations anywhere in a text: days, hours and minutes.
const Pattern& DurationPattern() {
    // Not anchored, so it finds durations inside a longer text. The digits must touch the unit:
    // "5ч" matches, "5 ч" does not. Each match is one number with one unit and fills just one of
    // the three named groups, which tells the replacement what unit it has.
    static const Pattern pattern("(?<d>\\d+)д|(?<h>\\d+)ч|(?<m>\\d+)мин");
    return pattern;
}

// A rewrite of one whole text, where $1 in the replacement stands for the number that the pattern
// captured.
struct Rule {
    Pattern pattern;
    std::string_view replacement;
};

// The way back for the three numbered forms that ToEnglish writes. If its English wording changes,
// these patterns have to change with it, or the text is no longer recognised. Their first words
// differ, so at most one rule fits a text and their order does not matter.
const std::array<Rule, 3>& RulesToRussian() {
    static const std::array<Rule, 3> rules{{
        {Pattern("^Level\\s+(\\d+)$"), "Уровень $1"},
        {Pattern("^Compartment\\s+(\\d+)$"), "Отсек $1"},
        {Pattern("^VIP\\s+(\\d+)\\s+days$"), "Вип $1 дней"},
    }};
    return rules;
}

std::string ShortEnglishDurations(std::string_view text) {
    // Runs once for each match: "2д 5ч 30мин" holds three and becomes "2d 5h 30m", with the spaces
    // between them kept.
    return DurationPattern().Replace(text, [](const Pattern::Match& match) {
        // Looks for the named group that took part and joins its digits to the English unit. For
        // "30мин" the groups d and h have no value, and m gives "30".
        for (const auto& [group, unit] : {std::pair{"d", "d"}, {"h", "h"}, {"m", "m"}}) {
            if (auto digits = match.Group(group)) return *digits + unit;
        }
        // Each alternative of the pattern fills a group listed above, so this line matters only if
        // a unit is added there and not here; its text then stays as it was.
        return match.Text();
    });
}

}  // namespace

// The address becomes part of a key, so the support text is recognised only when it was made with
// the same address.
LegacyPhrases::LegacyPhrases(std::string_view supportEmail) {
    // Entering each pair in both directions at once keeps the two maps in step.
    const auto add = [this](std::string_view russian, std::string_view english) {
        _russianToEnglish.emplace(russian, english);
        _englishToRussian.emplace(english, russian);
    };
    for (const auto& [russian, english] : kPairs) add(russian, english);
    add(SupportText(supportEmail), fmt::format(kSupportEnglish, supportEmail));
}

// The constructor uses this very text as the Russian key of the support pair, so a label that
// shows it can be translated by ToEnglish as one phrase.
std::string LegacyPhrases::SupportText(std::string_view supportEmail) {
    return fmt::format(kSupportRussian, supportEmail);
}

// Goes from the most specific match to the loosest: a whole phrase, a whole numbered form, then
// durations anywhere. "Уровень 12" becomes "Level 12", and in "Осталось 2ч 15мин" only the
// durations change, giving "Осталось 2h 15m".
std::string LegacyPhrases::ToEnglish(std::string_view text) const {
    // Has to come before the digit test, which would return a phrase such as "Отмена"
    // untranslated, and before the patterns, as phrases such as "25% выстрелов бесплатно" hold
    // digits of their own.
    if (const auto pair = _russianToEnglish.find(text); pair != _russianToEnglish.end()) return pair->second;
    if (text.find_first_of("0123456789") == std::string_view::npos) return std::string(text);  // Every rule needs one.
    // Group 1 is a required part of the pattern, so it has a value whenever Find succeeds. The
    // same holds for the two forms below.
    if (const auto level = LevelPattern().Find(text)) return "Level " + *level->Group(1);
    if (const auto compartment = CompartmentPattern().Find(text)) return "Compartment " + *compartment->Group(1);
    if (const auto vip = VipPattern().Find(text)) return "VIP " + *vip->Group(1) + " days";
    return ShortEnglishDurations(text);
}

// Undoes phrases by the map and numbered forms by the rules: "Cancel" gives "Отмена", and
// "Compartment 3" gives "Отсек 3". A text that is already Russian fits neither and comes back
// unchanged.
std::string LegacyPhrases::TranslateBackToRussian(std::string_view text) const {
    if (const auto pair = _englishToRussian.find(text); pair != _englishToRussian.end()) return pair->second;
    std::string result(text);
    for (const Rule& rule : RulesToRussian()) {
        if (rule.pattern.IsMatch(result)) return rule.pattern.Replace(result, rule.replacement);
    }
    return result;
}

}  // namespace cinder
