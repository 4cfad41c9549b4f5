/*
 * Makes the kit's components, services and template attributes known to an application, and
 * arranges for two persistent helper objects. Registration happens at once, while the helpers are
 * created by a startup step after the first scene.
 */
#include "client/shell/kit/install.h"

#include "client/shell/kit/community_links.h"
#include "client/shell/kit/drag_manager.h"
#include "client/shell/kit/fitting/journal_screen_fit.h"
#include "client/shell/kit/fitting/journal_viewport_scale.h"
#include "client/shell/kit/fitting/nested_scroll_auto_height.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/shell_authoring.h"
#include "client/shell/kit/text/dynamic_font_rebuild_healer.h"
#include "client/shell/kit/text/legacy_runtime_text_localization.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/text/server_text.h"
#include "client/shell/kit/texture_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/kit/widgets/count_badge.h"
#include "client/shell/kit/widgets/countdown_label.h"
#include "client/shell/kit/widgets/item_slot_frame.h"
#include "client/shell/kit/widgets/next_field_on_enter.h"
#include "client/shell/kit/widgets/press_on_enter.h"
#include "client/shell/kit/widgets/press_on_escape.h"
#include "client/shell/kit/widgets/progress_bar.h"
#include "client/shell/kit/widgets/spinner.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "engine/platform/deployment.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallKit(Application& app) {
    app.RegisterComponents<DragManager, JournalWindowControls, LocalizedText, PlayerWrittenText, ServerText, TextureUI,
                           UiPrefabLibrary>();
    app.RegisterComponents<JournalScreenFit, JournalViewportScale, NestedScrollAutoHeight>();
    app.RegisterComponents<ConfirmationBox, CountBadge, CountdownLabel, ItemSlotFrame, NextFieldOnEnter, PressOnEnter,
                           PressOnEscape, ProgressBar, Spinner, TabBar, TitleStrip>();
    // ShellAuthoring handles captions and roles in templates, and the next call adds the
    // attributes that fill a UiPrefabLibrary, so both have to be in place before templates that
    // use them are built.
    ProvideService<UiAuthoring, ShellAuthoring>();
    RegisterLibraryAttributes();

    // Provided before the step below is added, because that step asks for this service when it
    // runs.
    ProvideService<CommunityLinks>(Service<Deployment>().Read<CommunityLinks>());
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] {
        // The support address is part of a text that the phrases must recognise, so it goes into
        // their constructor. The lambda captures nothing and fetches the address only when the
        // step runs.
        Object::CreatePersistent("LegacyRuntimeTextLocalization")
            .Add<LegacyRuntimeTextLocalization>(LegacyPhrases(Service<CommunityLinks>().supportEmail));
        Object::CreatePersistent("[DynamicFontRebuildHealer]").Add<DynamicFontRebuildHealer>();
    });
}

}  // namespace cinder
