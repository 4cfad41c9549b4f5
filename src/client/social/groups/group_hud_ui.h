#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/social/group.h"

namespace cinder {

class Image;
class Label;
class PlayerClientRegistry;

/// One member's row in the group panel of the HUD: name, health as text and bar, location and a speaking icon.
class GroupMemberHudEntry final : public Component {
public:
    static void Describe(TypeBuilder<GroupMemberHudEntry>& type);

    void UpdateEntry(std::string_view nickname, int32_t hp, int32_t maxHp, std::string_view location);
    void SetUnavailable(std::string_view nickname);

    Ref<Label> nameText;
    Ref<Label> healthText;
    Ref<Label> locationText;
    Ref<Image> healthBarFill;
    Color colorHigh{0.18f, 0.8f, 0.18f, 1};
    Color colorMedium{0.95f, 0.77f, 0.1f, 1};
    Color colorLow{0.85f, 0.18f, 0.18f, 1};
    Color colorDead{0.4f, 0.4f, 0.4f, 1};

private:
    void OnFrame() override;
    void EnsureMicIcon();

    Ref<Image> _micIcon;
    std::string _micName;
};

/// The HUD's group panel: while the player is in a group of two or more, a row for each member, him included. Health
/// comes from his own values, the public vitals of this location's players and the group's vitals text, in that order.
class GroupHudUI final : public Component {
public:
    struct MemberInfo {
        std::string name;
        int32_t connectionId = 0;
    };
    struct VitalsCache {
        int32_t hp = 0;
        int32_t maxHp = 0;
    };
    struct SceneDisplayName {
        std::string sceneName;
        std::string displayName;

        static void Fields(auto& field, auto& self) {
            field("sceneName", self.sceneName);
            field("displayName", self.displayName);
        }
    };

    static inline Ref<GroupHudUI> Instance;
    static constexpr double RefreshInterval = 0.15;

    static void Describe(TypeBuilder<GroupHudUI>& type);

    void RefreshMembers(std::span<const std::optional<PlayerEquipmentData>> equipmentList);
    void ClearHud();
    void HandleGroupVitals(std::string_view vitalsText);
    void OpenGroupSettings();
    void RefreshHealthAndLocation();

    /// The records of a vitals text that are whole: "name:health:maximum", joined by "|".
    static void ParseVitals(std::string_view vitalsText, std::map<std::string, VitalsCache, std::less<>>& into);
    /// A whole number of health, halves going to the even one.
    static int32_t RoundHealth(float value);

    const std::vector<Ref<GroupMemberHudEntry>>& Entries() const { return _entries; }

    Ref<Object> hudPanel;
    Ref<Object> entryParent;
    Ref<GroupMemberHudEntry> entryPrefab;
    std::vector<SceneDisplayName> sceneDisplayNames;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void RebuildEntries();
    std::string GetSceneDisplayName(std::string_view sceneName) const;
    static int32_t ResolveConnectionId(const MemberInfo& member, const PlayerClientRegistry& registry, int32_t localId);

    std::vector<MemberInfo> _members;
    std::vector<Ref<GroupMemberHudEntry>> _entries;
    std::map<std::string, VitalsCache, std::less<>> _groupVitals;
    double _refreshTimer = 0;
};

}  // namespace cinder
