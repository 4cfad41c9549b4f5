/*
 * Checks how the client chooses its language and puts keyed texts, server sentences, catalog
 * names, numbers and label captions into it. The language in use is state shared through
 * LocalizationManager: a test prepares the platform, the preferences or the tables, bootstraps
 * where it needs to, switches with SetLanguage, and then reads texts through L and its neighbours
 * or from labels on a shown canvas. Tests that depend on exact wording mount two small tables of
 * their own, while the others use the tables in the game's resources. Fixed captions without a key
 * are translated by a periodic scan, so those tests must let frames or time pass. LegacyPhrases is
 * tested alone, without a session.
 */
#include <map>

#include <gmock/gmock.h>

#include "base/json_value.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/text/legacy_phrases.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/catalog_names.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/localization/naming.h"
#include "client/shell/localization/plural.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/item_def.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using LocalizationManager::SetLanguage;

// Adds table mounting to Play, from which the tests take the session, the player, the server and
// the log they use.
class Languages : public Play {
protected:
    // Both texts go into one pack under the very paths at which the game's own tables are read,
    // "Localization/ru" and "Localization/en". The pack has to be mounted before Bootstrap, so
    // that localization starts with these tables in place.
    void StartWithTables(std::string russian, std::string english) {
        Service<AssetLibrary>().Mount("tables", Pack::FromBytes(Pack::Build({
                                                    {EntryKind::Text, "Localization/ru", "", std::move(russian)},
                                                    {EntryKind::Text, "Localization/en", "", std::move(english)},
                                                })));
        // Bootstrap picks the language from the preferences and the platform, so a test that needs
        // a certain one calls SetLanguage afterwards.
        LocalizationManager::Bootstrap();
    }
};

TEST_F(Languages, TheFirstStartChoosesByTheSystemAndStoresIt) {
    struct Case {
        std::string system, stored, expected;
    };
    // A stored language wins if it is one the game has: "de" with "ru" stored gives "ru".
    // Otherwise the system decides: "uk" and "kk" lead to Russian, "de" and an empty system
    // language to English. The stored "fr" is no such language, so "kk" still decides that case.
    // Only the first element names Case, which fixes the type of the braced list for the rest.
    for (const auto& [system, stored, expected] :
         {Case{"uk", "", "ru"}, {"de", "", "en"}, {"kk", "fr", "ru"}, {"", "", "en"}, {"de", "ru", "ru"}}) {
        session.Restart();
        Service<Platform>().language = system;
        // Written in every case, the empty ones too, so that the choice stored by the case before
        // cannot decide this one. Both inputs have to be in place before Bootstrap reads them.
        Service<Preferences>().SetString("settings_language", stored);
        LocalizationManager::Bootstrap();
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), expected) << system;
        // The choice is written back, even over a stored value that was not usable: after the "fr"
        // case the preference reads "ru".
        EXPECT_EQ(Service<Preferences>().GetString("settings_language"), expected) << system;
    }
}

TEST_F(Languages, AnUnreadableSystemLanguageIsReportedAndEnglishChosen) {
    session.Restart();
    Service<Platform>().language = "";
    // The platform gives its failure as an empty language with a reason beside it. The language
    // falls to English as for any empty one, and the reason ends up at the tail of the warning.
    Service<Platform>().languageError = "no locale";
    Service<Preferences>().SetString("settings_language", "");
    LocalizationManager::Bootstrap();
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    EXPECT_THAT(log.TakeWarnings(), testing::Contains("[Localization] Не удалось определить локаль ОС: no locale"));
}

TEST_F(Languages, TextsFallBackToRussianAndThenToTheKey) {
    const std::string both = "both", russianOnly = "only", emptyEnglish = "half", unknown = "none";
    // No table has this key yet, so the key itself comes back and the argument goes unused.
    EXPECT_EQ(L::T(both, 1), both);

    // The three keys cover the three states of an English line: present, missing, and present but
    // empty.
    StartWithTables(R"({"both": "Есть {0}", "only": "Только", "half": "Половина"})",
                    R"({"both": "Has {0}", "half": ""})");
    SetLanguage("en");
    EXPECT_EQ(L::T(both, 3), "Has 3");
    // Without arguments the text is not formatted, so the placeholder stays as written instead of
    // failing or vanishing.
    EXPECT_EQ(L::T(both), "Has {0}");
    EXPECT_EQ(L::T(russianOnly), "Только");
    // An empty English line counts as untranslated, just as a missing one does; otherwise the
    // player would see a blank.
    EXPECT_EQ(L::T(emptyEnglish), "Половина");
    EXPECT_EQ(L::T(unknown), unknown);
}

TEST_F(Languages, ACorruptTableIsReportedOnceAndRussianShows) {
    // The English JSON breaks off after the colon, so parsing fails for the whole table and not
    // for one key.
    StartWithTables(R"({"common.close": "Закрыть"})", "{\"common.close\": ");
    SetLanguage("en");
    EXPECT_TRUE(TakeError("Ошибка разбора en.json"));
    // Leaves the broken table and selects it again. The lookup must still find no English line and
    // fall back to the Russian one.
    SetLanguage("ru");
    SetLanguage("en");
    EXPECT_EQ(L::T("common.close"), "Закрыть");
}

TEST_F(Languages, ServerTextsKeepTheirValues) {
    // The patterns overlap on purpose: "Игрок {0}" also fits any sentence made from srv.b. The
    // English lines reorder values, name a {2} that the Russian lacks, and use a repeated value
    // once. The raw strings carry a j delimiter because srv.b contains a bracket sequence that
    // belongs to the text.
    StartWithTables(
        R"j({"srv.a": "Игрок {0}", "srv.b": "Игрок {0} (ур. {1}) ушёл", "srv.c": "Готово.", "srv.d": "{0} и снова {0}!"})j",
        R"j({"srv.a": "Player {0}", "srv.b": "{1}: {0} left {2}", "srv.c": "Done.", "srv.d": "{0} twice"})j");
    // In Russian the server's sentence is already what the reader should see and comes back
    // unchanged.
    EXPECT_EQ(L::Srv("Готово."), "Готово.");

    SetLanguage("en");
    // A text of 200,000 characters that fits no pattern must come back whole, without the matching
    // failing on its length.
    const std::string huge(200'000, 'x');
    // "Игрок Волк (ур. 7) ушёл" fits srv.a as well, with all after "Игрок " as its value, but
    // srv.b must win: {0} is "Волк", {1} is "7", and {2}, which has no value, stays as written. A
    // trailing space is enough to stop a match. Values are inserted literally, so "{1}", "$1" and
    // a line break inside a name are neither filled in again nor treated as a replacement pattern.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Готово.", "Done."},
        {"Готово. ", "Готово. "},
        {"Игрок Волк (ур. 7) ушёл", "7: Волк left {2}"},
        {"Игрок {1} $1\nвторой", "Player {1} $1\nвторой"},
        {"Я и снова Я!", "Я twice"},
        {"Что-то новое", "Что-то новое"},
        {huge, huge},
    };
    for (const auto& [sent, shown] : cases) EXPECT_EQ(L::Srv(sent), shown);
}

// The connection passes a notice on in the server's words, for whoever shows it to say it in the player's language as
// often as he changes it. This departs from handing it on translated once, which the HUD could not say again.
TEST_F(Languages, TheServersNoticesArriveInTheServersWordsForAnEnglishReader) {
    // Set before the client is opened, so that the reader is English by the time notices come in.
    Service<Platform>().language = "en";
    player.Open(TcpGameClient::kRootTemplate);
    TcpGameClient& client = *TcpGameClient::Instatnce;
    std::vector<std::string> notices;
    // Subscribed before connecting; the vector then collects notices in the order in which they
    // arrive.
    client.OnClientInformation.Subscribe([&](const std::string& notice) { notices.push_back(notice); });
    const NetTask connecting = client.Connect(client.networkAddress, client.port, 3s);
    ASSERT_TRUE(RunUntil([&] { return connecting.IsDone(); }));
    // Gives the notices that belong to entering time to arrive, so that clearing the list leaves
    // only the two sent below to compare.
    RunFor(0.2s);
    notices.clear();

    // The first sentence has an English line and would show an early translation; the second has
    // none. Both must arrive word for word and in order.
    server.Client().Tell("Варя передаёт вам: Бинт");
    server.Client().Tell("Такого ключа нет");
    RunFor(0.2s);
    EXPECT_EQ(notices, (std::vector<std::string>{"Варя передаёт вам: Бинт", "Такого ключа нет"}));
}

TEST_F(Languages, EveryServerTextAndLocationHasAnEnglishLine) {
    // Reads the game's real tables, not small ones made for the test, so a line added to the
    // Russian table without its English partner fails here.
    const auto russian = Json::Parse(Resources::ReadText("Localization/ru").value());
    const auto english = Json::Parse(Resources::ReadText("Localization/en").value());
    ASSERT_TRUE(russian && english);
    int checked = 0;
    // A server text under two keys would show whichever of their translations the index met last.
    std::map<std::string, std::string> keyOfText;
    for (const auto& [key, text] : russian->Members()) {
        if (!key.starts_with("srv.") && !key.starts_with("location.")) continue;
        ++checked;
        // A key missing from the English table reads as an empty string and fails the same check
        // as an empty line. The Cyrillic check catches Russian that was copied over untranslated.
        const std::string translated = (*english)[key].AsString().value_or("");
        EXPECT_FALSE(translated.empty() || HasCyrillic(translated)) << key << ": " << translated;
        // Only server texts are looked up by their Russian wording, so only they have to be
        // unique; two locations may share a name.
        if (!key.starts_with("srv.")) continue;
        // try_emplace leaves the first key in place when the text is already known, so the failure
        // message can name both keys that share it.
        const auto [first, isNew] = keyOfText.try_emplace(text.AsString().value_or(""), key);
        EXPECT_TRUE(isNew) << key << " says what " << first->second << " says";
    }
    // Keeps the test from passing on nothing: if the prefixes changed, the loop would skip every
    // line and report no failure.
    EXPECT_GT(checked, 60);
}

TEST_F(Languages, TheLocalServersAnswersArriveInEnglish) {
    LocalizationManager::Bootstrap();
    SetLanguage("en");
    // What the stand-in tells a player, as it sends it; the values are Latin so that any Russian left is ours.
    const std::vector<std::string> said{
        // Sign-in, registration, the account and its characters.
        "Не удалось проверить вход.",
        "Недействительный токен.",
        "Недействительный токен. Войдите снова.",
        "Необходим токен или логин с паролем.",
        "Мы отправили код на вашу почту.",
        "Неверный код.",
        "Пароль слишком короткий.",
        "Укажите настоящую почту.",
        "Этот логин уже занят.",
        "Логин: от 4 до 12 символов.",
        "Код отправлен на a@b.c",
        "Почта подтверждена.",
        "Регистрация не найдена. Начните заново.",
        "Сессия недействительна.",
        "Сессия недействительна. Войдите снова.",
        "Аккаунт не найден.",
        "Аккаунт уже привязан.",
        "Аккаунт успешно привязан",
        "Вход с кодом включён.",
        "Вход с кодом выключен.",
        "Код уже отправлен. Новый можно запросить через 30 с.",
        "Сначала запросите код.",
        "Сначала укажите и подтвердите почту.",
        "Аккаунт с такой почтой не найден.",
        "Код восстановления отправлен на вашу почту.",
        "Ссылка восстановления устарела.",
        "Такого аккаунта нет.",
        "Пароль успешно обновлён",
        "Другие сеансы завершены.",
        "Неизвестное действие.",
        "Персонаж будет удалён через сутки.",
        "Удаление отменено.",
        "Персонаж удалён.",
        "Персонаж не найден.",
        "Больше персонажей создать нельзя.",
        "Имя: от 1 до 10 символов.",
        "Имя «Vera» уже занято.",
        "Персонаж «Vera» создан.",
        "Имя изменено.",
        "ID пользователя найден",
        "Аккаунт успешно зарегистрирован с использованием ВК ID",
        "Версия устарела. Обновите свою версию игры.",
        "Версия клиента слишком новая для сервера.",
        "Вы были отключены: персонаж вошёл в игру с другого устройства.",
        // In a location.
        "Добро пожаловать!",
        "Сервер работает в обычном режиме.",
        "Перезапуск сервера — каждый день в 05:00.",
        "Туда нет дороги.",
        "Новый уровень: 4",
        "Слишком далеко",
        "Труп уже исчез",
        "Не хватает места в инвентаре",
        "Куста нет",
        "Ягоды ещё не созрели",
        "Не хватает места для ягод",
        "Нет свободного места.",
        "Эти патроны не из этого ящика.",
        "Ящик не найден.",
        "В рюкзаке нет места.",
        "Предмет не найден.",
        "Рюкзак в рюкзак не положить.",
        "Рюкзак не найден.",
        "В хранилище нет места.",
        "Не хватает золота.",
        "Нечего положить.",
        "Предмета уже нет.",
        "Туда это не надеть.",
        "Хранилище не найдено.",
        "Хранилище уже улучшено до предела.",
        "Хранилище улучшено.",
        "Ячейка закрыта.",
        "Секция закрыта.",
        "Секция занята.",
        "Станок не найден.",
        "Станок уже улучшен до предела.",
        "Станок улучшен.",
        "Это не топливо.",
        "Это нельзя переработать.",
        "Краска не найдена.",
        "Этот предмет нельзя покрасить.",
        "Предмет изменился, выберите его снова.",
        "Не хватает модогенов.",
        "Улучшение не удалось.",
        "Улучшено до +3.",
        "Этот предмет нельзя улучшить.",
        "Наденьте компаньона в его слот.",
        // The administrator's panel, his spectating, checks and recordings.
        "Нет прав",
        "Нет прав.",
        "Команда недоступна на локальном сервере.",
        "Выдан миллион.",
        "Деньги обнулены.",
        "Выдано: Axe.",
        "Выдано: Axe +3.",
        "Нет такого предмета.",
        "Сумка полна.",
        "Уровень повышен.",
        "Уровень понижен.",
        "Проверка отправлена.",
        "Такого игрока в игре нет.",
        "Ночь.",
        "День.",
        "Дождь: включено",
        "Кислотный дождь: выключено",
        "Буря: включено",
        "Невидимость: выключено",
        "Бессмертие: включено",
        "Префикс: выключено",
        "Бесконечные патроны: включено",
        "Нет активного события.",
        "Нет такого события.",
        "Хэллоуин: переход.",
        "Игрок не в сети",
        "Наблюдение: Vera",
        "Наблюдение окончено",
        "Нет такой цепочки.",
        "Цепочка выбрана.",
        "Тест завершён.",
        "Условия подготовлены.",
        "Впишите ник.",
        "Vera уже записывается.",
        "Запись Vera началась.",
        "Запись Vera остановлена.",
        "Время записи истекло.",
        "Нет такой записи.",
        "Неверное смещение.",
        "до 12:30 МСК",
    };
    // A sentence that no pattern recognises comes back in Russian, so leftover Cyrillic reveals a
    // missing or slightly different line, down to a full stop: "Нет прав" and "Нет прав." are
    // listed separately for that reason.
    for (const std::string& text : said) EXPECT_FALSE(HasCyrillic(L::Srv(text))) << text << " -> " << L::Srv(text);
    // The loop shows only that no Russian is left; these lines pin the wording and the place of
    // the value, such as "Axe +3" carried over whole.
    EXPECT_EQ(L::Srv("Команда недоступна на локальном сервере."), "The command is not available on the local server.");
    EXPECT_EQ(L::Srv("Выдано: Axe +3."), "Given: Axe +3.");
    EXPECT_EQ(L::Srv("Персонаж «Vera» создан."), "The character \"Vera\" was created.");
    EXPECT_EQ(L::Srv("Теперь вы друзья: Vera"), "You and Vera are friends now");
}

// Told again after a change of language, a server's sentence takes the name of an item, a creature or a location in
// the new language, which it came in the language that its reader had then. This departs from the rule that a value
// goes in exactly as the server sent it: kept, the name would stay in the old language inside a sentence of the new.
// Any other value, as a player's name, still goes in as it was sent, even where a creature bears it.
TEST_F(Languages, AServersSentenceToldAgainNamesWhatTheCatalogsKnowInTheNewLanguage) {
    LocalizationManager::Bootstrap();
    struct Case {
        std::string_view language, sent, shown;
    };
    // Which value is a name from the catalogs depends on its place in the sentence: in "Wolf
    // передаёт вам: Wolf" the giver stays and the item becomes "Волк". An upgrade mark is kept, so
    // "Bandage +2" turns into "Бинт +2". Russian goes through the matching too, because the item
    // may have come in English. Without its full stop "Выдано: Бинт" fits no pattern and stays as
    // sent.
    for (const auto& [language, sent, shown] : {
             Case{"en", "Выдано: Бинт.", "Given: Bandage."},
             {"en", "Выдано: Bandage +2.", "Given: Bandage +2."},
             {"ru", "Выдано: Bandage.", "Выдано: Бинт."},
             {"ru", "Выдано: Bandage +2.", "Выдано: Бинт +2."},
             {"ru", "Выдано: Бинт.", "Выдано: Бинт."},
             {"en", "Варя передаёт вам: Бинт", "You received Bandage from Варя"},
             {"en", "Имя «Варя» уже занято.", "The name \"Варя\" is already taken."},
             {"ru", "Имя «Bandage1» уже занято.", "Имя «Bandage1» уже занято."},
             {"en", "Выдано: Бинт", "Выдано: Бинт"},
             {"en", "Волк отказался от дуэли", "Волк declined the duel"},
             {"ru", "Wolf передаёт вам: Wolf", "Wolf передаёт вам: Волк"},
         }) {
        SetLanguage(language);
        EXPECT_EQ(L::SrvWithNames(sent), shown) << language << ": " << sent;
    }
    CatalogNames& names = Service<CatalogNames>();
    // The language asked for decides, not the one in use, which the last case left at Russian. A
    // name is found from either language, and one that no catalog has gives nullopt, which lets
    // the caller keep the value as sent.
    EXPECT_EQ(names.NameIn("en", "Волк"), "Wolf");
    EXPECT_EQ(names.NameIn("ru", "Infected Wolf"), "Зараженный волк");
    EXPECT_EQ(names.NameIn("en", "Березовый лес"), "Birch forest");
    EXPECT_EQ(names.NameIn("en", "Варя"), std::nullopt);
}

TEST_F(Languages, RecordsCarryTheirOwnTranslations) {
    LocalizationManager::Bootstrap();
    // The itemName is an identifier, not a caption, so the name shown has to come from the
    // record's translations in Russian as well as in English.
    const ItemDef item{.itemName = "axe_1", .itemNameTranslations = {{"ru", "Топор"}, {"en", "Axe"}}};
    EXPECT_EQ(ItemNaming::GetDisplayName(item), "Топор");
    // Pick treats its first argument as the Russian text: in Russian it returns that and passes
    // over a "ru" entry.
    EXPECT_EQ(Localized::Pick("База", {{"ru", "Другое"}}), "База");

    SetLanguage("en");
    EXPECT_EQ(ItemNaming::GetDisplayName(item), "Axe");
    // An empty translation counts as none here too, so the base text shows.
    EXPECT_EQ(Localized::Pick("База", {{"en", ""}}), "База");
    EXPECT_EQ(Localized::PickFromJson("База", R"({"en": "Base"})"), "Base");
    // Malformed JSON in a record costs only its translation: the base text is returned.
    EXPECT_EQ(Localized::PickFromJson("База", "{"), "База");
}

TEST_F(Languages, PluralsFollowTheLanguage) {
    using enum PluralForm;
    // In Russian the last two digits are looked at first: 11 to 14 take Many. Otherwise a last
    // digit of 1 takes One, 2 to 4 take Few and the rest Many. So 21 is One while 11 is Many, and
    // 104 is Few because it ends in 04.
    for (const auto& [count, form] :
         {std::pair(1, One), {2, Few}, {5, Many}, {11, Many}, {14, Many}, {21, One}, {104, Few}}) {
        EXPECT_EQ(PluralFormOf(count), form) << count;
    }
    LocalizationManager::Bootstrap();
    // CountedWord returns the word alone, without the number, in the form that the count asks for.
    const auto modogens = [](int count) { return CountedWord(count, "inventory.mutagen"); };
    EXPECT_EQ(std::tuple(modogens(1), modogens(3), modogens(11), modogens(21)),
              std::tuple("модоген", "модогена", "модогенов", "модоген"));

    SetLanguage("en");
    // For English the plural comes as Few: 21, which is One in Russian, takes "modogens" here.
    // Code that tests for One must therefore not assume that it means a number ending in 1.
    EXPECT_EQ(PluralFormOf(21), Few);
    EXPECT_EQ(std::tuple(modogens(1), modogens(2), modogens(21)), std::tuple("modogen", "modogens", "modogens"));
}

TEST_F(Languages, NumbersAreWrittenAsTheLanguagesReadersWriteThem) {
    // N0 asks for a whole number with its thousands grouped and 0.0 for one decimal; the signs
    // used for both come from the language.
    StartWithTables(R"({"gold": "{0:N0} золота, {1:0.0} м"})", R"({"gold": "{0:N0} gold, {1:0.0} m"})");
    SetLanguage("ru");
    // Russian groups digits with U+202F, a narrow space at which a line does not break, and writes
    // a decimal comma. A comparison with an ordinary space would fail although it looks the same.
    EXPECT_EQ(L::T("gold", 200'000, 1.5f), "200\u202F000 золота, 1,5 м");
    // Grouping counts from the right and leaves the minus outside: 1234567 becomes 1, 234 and 567.
    EXPECT_EQ(FormatAmount(-1'234'567), "-1\u202F234\u202F567");

    SetLanguage("en");
    EXPECT_EQ(L::T("gold", 200'000, 1.5f), "200,000 gold, 1.5 m");
    EXPECT_EQ(FormatAmount(999), "999");
    EXPECT_EQ(FormatInvariant("{0:N0}", 200'000), "200,000") << "what is stored or sent keeps one form";
    EXPECT_EQ(FormatNumberInvariant(1.5f), "1.5");
}

TEST_F(Languages, CaptionsFollowTheLanguageUntilCodeWritesOverThem) {
    // A text beginning with "@" is a key, and its label stays tied to it. "Hidden" starts inactive
    // to show that a change of language reaches labels that are not on screen.
    Object& canvas = Show(R"(<canvas><label name="Kept" text="@common.close"/><label name="Taken" text="@common.close"/>
                               <label name="Hidden" text="@common.cancel" active="false"/><label name="Counted"/></canvas>)");
    // Writing a text by hand must end the tie to the key; otherwise the change of language below
    // would put "Close" over the 17.
    canvas.Part<Label>("Taken").SetText("17");
    // The binding keeps its arguments, so the caption can be composed again in the new language
    // with the same 4.
    LocalizedText::Bind(canvas.Part<Label>("Counted"), "events.daily_missions_available").SetArgs(4);

    SetLanguage("en");
    canvas.Part("Hidden").SetActive(true);
    EXPECT_EQ(player.Read("Kept"), "Close");
    EXPECT_EQ(player.Read("Taken"), "17");
    EXPECT_EQ(player.Read("Hidden"), "Cancel");
    EXPECT_EQ(player.Read("Counted"), "Daily missions: 4");
}

TEST_F(Languages, OldFixedLabelsAreTranslatedButPlayersWordsAreNot) {
    session.Start();
    SetLanguage("en");
    // These captions have no key and are recognised by their Russian wording. "Nick" and "Field"
    // hold the same word as "Beast", but the playerText style and the input mark it as something a
    // player wrote, so it must stay.
    Show(R"(<canvas><label name="Level" text="Уровень 7"/><label name="Beast" text="Волк"/>
              <label name="Nick" style="playerText" text="Волк"/><input name="Field" value="Волк"/></canvas>)");
    // A little longer than the half second between scans, so at least one scan has passed over the
    // labels.
    RunFor(0.55s);
    EXPECT_EQ(player.Read("Level"), "Level 7");
    EXPECT_EQ(player.Read("Beast"), "Wolf");
    EXPECT_EQ(player.Read("Nick"), "Волк");
    EXPECT_EQ(player.Find("Field/Text").Require<Label>().Text(), "Волк");

    // No frame is run after this: the change of language itself has to bring the Russian captions
    // back, the number included.
    SetLanguage("ru");
    EXPECT_EQ(player.Read("Level"), "Уровень 7");
    EXPECT_EQ(player.Read("Beast"), "Волк");
}

TEST_F(Languages, AFixedLabelRewrittenWhileItsPanelIsHiddenShowsInEnglishWhenThePanelOpens) {
    session.Start();
    SetLanguage("en");
    Show(R"(<canvas><panel name="Den"><label name="Beast" text="Волк"/></panel></canvas>)");
    RunFor(0.55s);
    Object& den = player.Find("Den");
    auto& beast = player.Find("Beast").Require<Label>();
    // The label has been translated once already, so the text written next must be looked up
    // afresh and not taken for the old one.
    EXPECT_EQ(beast.Text(), "Wolf");

    den.SetActive(false);
    beast.SetText("Медведь");
    // Lets a scan go by while the panel is hidden. The label is read right after the panel opens,
    // with no frame between, so showing the panel must itself bring the translation.
    RunFor(0.55s);
    den.SetActive(true);
    EXPECT_EQ(beast.Text(), "Bear");
}

// Departs from the scan's pace of once every half second: what a tab that has just opened writes, or what comes to be
// shown on the screen, reads in English in the first frame that draws it.
TEST_F(Languages, AFixedLabelReadsInEnglishInTheFirstFrameThatShowsIt) {
    session.Start();
    SetLanguage("en");
    Object& canvas =
        Show(R"(<canvas><panel name="Tab" active="false"><label name="Node"/></panel><label name="Beast" text="Волк"/>
                  <panel name="Den" active="false"><label name="Inside" text="Волк"/></panel></canvas>)");
    RunFor(0.55s);
    RunFrames(1);  // The scan has just run.
    // Three ways for Russian to reach the screen between scans: a label written just after its tab
    // opened, a visible label rewritten, and a label rewritten while hidden whose panel then
    // opens.
    canvas.Part("Tab").SetActive(true);
    canvas.Part<Label>("Tab/Node").SetText("Штурмовик");
    canvas.Part<Label>("Beast").SetText("Медведь");
    canvas.Part<Label>("Den/Inside").SetText("Медведь");
    canvas.Part("Den").SetActive(true);
    // One frame is far less than the time to the next scan, so the translation cannot be the
    // scan's work.
    RunFrames(1);
    EXPECT_EQ(player.Read("Node"), "Assault");
    EXPECT_EQ(player.Read("Beast"), "Bear");
    EXPECT_EQ(player.Read("Inside"), "Bear");
}

TEST_F(Languages, ALabelThatOurCodeMakesFollowsTheLanguageByItsOwnTexts) {
    session.Start();
    Show(R"(<canvas><label name="Notice"/><label name="Claim"/></canvas>)");
    // Show takes a function, not a finished text, so the sentence can be asked for again whenever
    // the language changes.
    LocalizedText::Show(player.Find("Notice").Require<Label>(), [] { return L::Srv("Персонаж «Vera» создан."); });
    // The same Russian word is one of the fixed labels' too, which reads otherwise in English.
    LocalizedText::Show(player.Find("Claim").Require<Label>(), [] { return L::T("events.claim"); });
    SetLanguage("en");
    // Lets a scan pass, which must leave alone the labels whose text comes from a function.
    RunFor(0.55s);
    EXPECT_EQ(player.Read("Notice"), "The character \"Vera\" was created.");
    EXPECT_EQ(player.Read("Claim"), "Claim");
}

// What a window shows of a server's answer follows a change of language as the notices do, the name of an item in it
// too; a player's name stays as it was sent.
TEST_F(Languages, AServersAnswerInAWindowNamesItsItemInTheNewLanguage) {
    session.Start();
    Show(R"(<canvas><label name="Given"/><label name="Created"/></canvas>)");
    // ShowFromServer is given the sentence as it was sent, and each language is made from that,
    // names of items included.
    LocalizedText::ShowFromServer(player.Find("Given").Require<Label>(), "Выдано: Бинт.");
    LocalizedText::ShowFromServer(player.Find("Created").Require<Label>(), "Персонаж «Варя» создан.");
    SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(player.Read("Given"), "Given: Bandage.");
    EXPECT_EQ(player.Read("Created"), "The character \"Варя\" was created.");
    // Going back must restore the Russian item name too, and not leave "Bandage" inside the
    // Russian sentence.
    SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(player.Read("Given"), "Выдано: Бинт.");
}

TEST(LegacyPhrases, SomeRulesDoNotTurnBack) {
    const LegacyPhrases phrases("help@example.org");
    struct Case {
        std::string russian, english, back;
    };
    // The third column is what the English turns back into, which need not be the Russian it came
    // from. "VIP 3 days" no longer tells which Russian form stood there, so it returns as "дней".
    // Shortened times become English even after a word that does not, and stay so on the way back.
    // A rule must fit the whole text: the "!" after "Уровень 7" prevents a match.
    for (const auto& [russian, english, back] : {
             Case{"Боевой\nпропуск", "Battle\nPass", "Боевой\nпропуск"},
             {"Отсек 12", "Compartment 12", "Отсек 12"},
             {"Вип 3 дня", "VIP 3 days", "Вип 3 дней"},
             {"Вип 10 дней", "VIP 10 days", "Вип 10 дней"},
             {"Уровень 12", "Level 12", "Уровень 12"},
             {"Ещё 2д 5ч 30мин", "Ещё 2d 5h 30m", "Ещё 2d 5h 30m"},
             {"14д12ч", "14d12h", "14d12h"},
             {"Уровень 7!", "Уровень 7!", "Уровень 7!"},
             // A server's words are the server texts' business.
             {"Персонаж «Волк 2» создан.", "Персонаж «Волк 2» создан.", "Персонаж «Волк 2» создан."},
         }) {
        EXPECT_EQ(phrases.ToEnglish(russian), english);
        // Starts from the expected English and not from the result above, so each direction is
        // checked by itself.
        EXPECT_EQ(phrases.TranslateBackToRussian(english), back);
    }
}

}  // namespace
}  // namespace cinder
