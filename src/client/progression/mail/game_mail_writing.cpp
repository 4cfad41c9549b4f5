/*
 * Turns the compose form into a send request and the server's reply into a notice for the player.
 * The gold field goes through one parser both for the live fee hint and for sending, so the hint
 * is worked out from the same amount that is sent. A reply is resolved to a localization key,
 * first by its code and then by its text, and that key decides both the notice and whether the
 * form is emptied.
 */
#include <charconv>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/progression/economy/game_economy_client.h"
#include "client/progression/mail/game_mail_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/social/mail.h"

namespace cinder {

int32_t GameMailUI::ParseGold(std::string_view text) {
    const std::string trimmed = Trim(text);
    // A view into trimmed, which therefore has to stay a named local until parsing ends.
    std::string_view digits = trimmed;
    // from_chars rejects a leading plus, so one is dropped here: " +250 " gives 250.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int32_t gold = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), gold);
    // The whole text must be consumed, so "12a" gives 0. A number too big for int32_t, such as
    // 3000000000, also gives 0 and is not clamped.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
    return std::max(gold, 0);
}

void GameMailUI::Seand_maill() {
    TcpGameClient* client = TcpGameClient::Connected();
    // With no connection nothing is sent and the typed letter stays in the fields.
    if (!client) return;
    client->Send(MailSendRequestMsg{
        .receiver = Input_name_player_rec ? Input_name_player_rec->Text() : std::string(),
        .body = Input_text ? Input_text->Text() : std::string(),
        .mony = ParseGold(Input_text_mony ? Input_text_mony->Text() : std::string()),
    });
}

void GameMailUI::OnMonyChanged(std::string_view text) {
    if (!feeHintText) return;
    const int32_t gold = ParseGold(text);
    if (gold < 1) return LocalizedText::Clear(*feeHintText);
    const int32_t fee = GameEconomyClient::TransferFee(gold);
    // Summed in 64 bits because gold alone may be as high as 2147483647, where adding a fee would
    // overflow int32_t.
    const int64_t total = static_cast<int64_t>(fee) + gold;
    LocalizedText::Show(*feeHintText, [fee, total] { return L::T("mail.transfer_fee_hint", fee, total); });
}

std::optional<std::string_view> GameMailUI::TryLegacyTextFallback(std::string_view info) {
    static constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
        {"Письмо успешно отправлено", "mail.sent_success"},
        {"Недостаточно денег", "mail.not_enough_money"},
        {"Ошибка отправки почты", "mail.send_error"},
        {"Отсутствуют обязательные параметры", "mail.missing_required_params"},
        {"Модераторам нельзя передовать валюту", "mail.mods_cant_transfer"},
        {"Имя пользователя получателя не найдено", "mail.receiver_not_found"},
        {"Нельзя отправить сообщение самому себе", "mail.cant_message_self"},
        {"Имя пользователя отправителя не найдено", "mail.sender_not_found"},
        {"Вы достигли лимита в 10 сообщений этому пользователю", "mail.limit_reached"},
    };
    for (const auto& [text, key] : kTexts) {
        // Only an exact match counts; one extra full stop yields nullopt. The returned key points
        // to static storage and outlives the call.
        if (info == text) return key;
    }
    return std::nullopt;
}

void GameMailUI::Seand_maill_1(std::string_view code, std::string_view info) {
    InvalidateIncomingCache();
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"sent_success", "mail.sent_success"},
        {"self_send", "mail.cant_message_self"},
        {"send_error", "mail.send_error"},
        {"limit_reached", "mail.limit_reached"},
        {"not_enough_money", "mail.not_enough_money"},
        {"sender_not_found", "mail.sender_not_found"},
        {"mods_cant_transfer", "mail.mods_cant_transfer"},
        {"receiver_not_found", "mail.receiver_not_found"},
        {"missing_required_params", "mail.missing_required_params"},
    };
    // Handled before the table because this notice shows the server's own text, not a key.
    if (code == "muted") return ShowMailError(NoticeText::FromServer(info));
    std::optional<std::string_view> key;
    for (const auto& [known, its] : kCodes) {
        if (code == known) key = its;
    }
    if (!key) key = TryLegacyTextFallback(info);
    if (!key) {
        Log::Warning("[Mail] Неизвестный code от сервера: '{}' (info='{}')", code, info);
        return;
    }
    // Testing the key covers success found by code or by text. After a failure the letter stays
    // for another try.
    if (*key == "mail.sent_success") ClearComposeFields();
    ShowMailError(NoticeText::Of(*key));
}

void GameMailUI::ClearComposeFields() {
    for (const Ref<InputField>* field : {&Input_name_player_rec, &Input_text, &Input_text_mony}) {
        if (InputField* input = field->Get()) input->SetText("");
    }
}

}  // namespace cinder
