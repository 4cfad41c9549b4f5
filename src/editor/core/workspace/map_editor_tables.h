#pragma once

#include <array>
#include <string_view>

#include "base/color.h"

namespace cinder {

/// The map editor's tuning values and small tables.
namespace MapEditorTables {

inline constexpr std::string_view MenuScene = "Menu_Offline";
inline constexpr std::string_view EditorObjectName = "MapEditor";
/// Orthographic half-heights of the view.
inline constexpr float MinZoom = 3;
inline constexpr float MaxZoom = 60;
inline constexpr float StartZoom = 14;
inline constexpr float CameraZ = -200;
/// At a screen 1080 pixels high and below, before the screen's scale.
inline constexpr float DragThresholdPx = 12;
/// An object's z is its y times this.
inline constexpr float ZPerY = 0.01f;
inline constexpr size_t MaxUndo = 40;
/// How long a frame's share of the step-wise rebuild and of loading paint runs before they wait for the next frame,
/// in seconds: the world generator's rebuild then takes a small part of a frame of the busy window.
inline constexpr double RebuildSlice = 0.0003;
/// Rings of grid corners that a new object's place is looked for in.
inline constexpr int FreeSearchRadius = 40;
inline constexpr std::string_view DepthLayer = "Дома";
inline constexpr std::array<std::string_view, 2> ObjectLayers{"Парк", "Дома"};
inline constexpr Color SelectionColor{0.35f, 0.85f, 1, 1};
inline constexpr Color BlockedColor{1, 0.25f, 0.2f, 1};
inline constexpr Color BorderColor{1, 0.85f, 0.3f, 0.9f};
inline constexpr Color Background{0.1f, 0.12f, 0.1f, 1};

inline constexpr Color SpawnColor{0.3f, 1, 0.35f, 1};
inline constexpr int SpawnRingPoints = 24;
/// In cells.
inline constexpr float SpawnRingRadius = 0.42f;
inline constexpr float SpawnPoleHeight = 1.6f;
inline constexpr float SpawnFlagWidth = 0.9f;
/// Seconds.
inline constexpr std::array<float, 14> SpawnerIntervals{1, 2, 3, 5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 300};
inline constexpr int MostSpawnerKinds = 5;

inline constexpr std::string_view RecentCategory = "недавние";
inline constexpr size_t MaxRecent = 16;
inline constexpr std::string_view MobCategory = "мобы";
inline constexpr std::string_view NpcCategory = "персонажи";
inline constexpr std::string_view ItemsCategory = "мои предметы";
inline constexpr std::string_view MobKeyPrefix = "mob:";
// The base picker's own groups, and the base key of a game item.
inline constexpr std::string_view BaseMine = "мои";
inline constexpr std::string_view BaseWeapons = "оружие";
inline constexpr std::string_view BaseClothes = "одежда";
inline constexpr std::string_view BaseOtherItems = "предметы";
inline constexpr std::string_view GameItemBasePrefix = "item:";

// The beach that painted water draws on the land around it.
/// Beach pixels along a cell's side.
inline constexpr int SandPx = 16;
/// The beach's width in cells, which its edge wobbles around by this share of it.
inline constexpr float SandWidth = 0.6f;
inline constexpr float SandWobble = 0.35f;
inline constexpr Color32 SandLight{232, 214, 168, 255};
inline constexpr Color32 SandMid{220, 198, 148, 255};
inline constexpr Color32 SandDark{204, 180, 130, 255};
inline constexpr Color32 SandWet{168, 142, 98, 255};
inline constexpr Color32 SandDamp{190, 166, 118, 255};
inline constexpr Color32 SandOutline{178, 152, 104, 255};

// The view's aids: widths in world units.
inline constexpr float GridLineWidth = 0.03f;
/// Every tenth line, 0 included.
inline constexpr float GridMajorWidth = 0.07f;
inline constexpr float AxisWidth = 0.14f;
/// How far beyond the brush objects fade while painting.
inline constexpr float BrushFadeMarginCells = 2;
/// The walker's middle above his feet, and the circle about it that an object in front of him touches when it would
/// hide him, in world units, and that object's alpha then, as the online world has them.
inline constexpr float WalkerMiddleHeight = 0.7f;
inline constexpr float WalkerFadeRadius = 0.5f;
inline constexpr float WalkerFadedAlpha = 0.2f;
inline constexpr Color GridMinorColor{1, 1, 1, 0.16f};
inline constexpr Color GridMajorColor{1, 1, 1, 0.38f};
inline constexpr Color AxisColor{0.3f, 0.9f, 1, 0.75f};
inline constexpr Color MarkColor{0.3f, 0.9f, 1, 0.95f};

inline constexpr std::string_view LocationsResourceDir = "Редактор карт/Локации";

}  // namespace MapEditorTables

}  // namespace cinder
