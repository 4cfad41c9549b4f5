/*
 * Shows one question at a time in a box made from a library template, and passes the answer to the
 * asker's callbacks. Ask replaces the box held in Instance, stores the callbacks and lets Show
 * fill in the texts, size and colours. Confirm, Cancel and Dismiss are registered by name in
 * Describe. An answer, a replacement or a vanished asker ends the box through Close.
 */
#include "client/shell/kit/widgets/confirmation_box.h"

#include <utility>

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The header of a narrow box, whose title takes two lines.
constexpr float kTwoLineHeaderHeight = 78;

}  // namespace

void ConfirmationBox::Describe(TypeBuilder<ConfirmationBox>& type) {
    type.Method("Confirm", &ConfirmationBox::Confirm);
    type.Method("Cancel", &ConfirmationBox::Cancel);
    type.Method("Dismiss", &ConfirmationBox::Dismiss);
}

ConfirmationBox& ConfirmationBox::Ask(Component& asker, const Question& question, std::function<void()> onConfirm,
                                      std::function<void()> onCancel) {
    // Must come before Instance is overwritten. The replaced box goes without running its
    // onCancel.
    if (Instance) Instance->Close();

    auto& box = UiPrefabLibrary::Create<ConfirmationBox>("ConfirmationBox");
    Instance = box;
    box._asker = asker;
    box._onConfirm = std::move(onConfirm);
    box._onCancel = std::move(onCancel);
    box._backdropAnswersNo = question.backdropAnswersNo;
    box._yesCloses = question.yesCloses;
    box.Show(question);
    return box;
}

void ConfirmationBox::CloseFor(const Component& asker) {
    if (Instance && Instance->_asker.Get() == &asker) Instance->Close();
}

bool ConfirmationBox::IsOpenFor(const Component& asker) {
    // An asker hidden in this frame already counts as not open, even before OnFrame has closed its
    // box.
    return Instance && Instance->_asker.Get() == &asker && asker.Owner().IsActive();
}

void ConfirmationBox::Show(const Question& question) {
    const auto reword = [this](std::string_view part, const std::string& key) {
        // An empty key leaves the wording that the template came with.
        if (!key.empty()) LocalizedText::Bind(Owner().Part<Label>(part), key);
    };
    reword("Title", question.titleKey);
    // The function wins when both it and textKey are set.
    if (question.text) {
        LocalizedText::Show(Owner().Part<Label>("Question"), question.text);
    } else {
        reword("Question", question.textKey);
    }
    reword("Confirm/Label", question.confirmKey);
    reword("Cancel/Label", question.cancelKey);

    // The offset counts only together with a width; without one the box stays where the template
    // puts it.
    if (question.width > 0) {
        auto& window = Owner().Part<UiRect>("Window");
        window.SetWidth(question.width);
        window.SetAnchoredPosition(window.AnchoredPosition() + question.offset);
        Owner().Part<UiRect>("Window/Header").SetHeight(kTwoLineHeaderHeight);
        auto& title = Owner().Part<Label>("Title");
        title.SetWrap(true);
        title.SetBestFit(false);
    }
    if (question.order != 0) Owner().Require<Canvas>().SetSortingOrder(question.order);
    if (question.isDangerous) {
        auto& confirm = Owner().Part<Button>("Confirm");
        UIThemeCatalog::SetColor(*confirm.TargetGraphic(), UIThemeColor::Danger);
        // The face has just been given the danger colour, so the caption is chosen again to suit
        // it.
        ColorCaption(confirm, UIThemeCatalog::ColorFor(UIThemeColor::Danger));
    }
    UiTextTheme::ApplyToWindow(Owner());
}

void ConfirmationBox::OnFrame() {
    if (!_asker || !_asker->Owner().IsActive()) Close();
}

void ConfirmationBox::Confirm() {
    if (!_yesCloses) {
        // The handler may close the box or ask another question, which ends this one: keep it alive meanwhile.
        const auto onConfirm = _onConfirm;
        if (_asker) onConfirm();
        return;
    }
    // Closed first, so that Instance no longer refers to this box when the handler runs and
    // perhaps asks the next question.
    Close();
    if (_asker) _onConfirm();
}

void ConfirmationBox::Cancel() {
    Close();
    if (_asker && _onCancel) _onCancel();
}

void ConfirmationBox::Dismiss() {
    if (_backdropAnswersNo) Cancel();
}

void ConfirmationBox::Close() {
    // A second call returns here, so the release and the destruction happen once, however many
    // paths lead to them.
    if (std::exchange(_closed, true)) return;
    ReleaseInstance(Instance, *this);
    Owner().SetActive(false);
    Owner().Destroy();
}

}  // namespace cinder
