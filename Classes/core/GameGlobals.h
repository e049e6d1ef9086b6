#pragma once

#include <nlohmann/json.hpp>

#include <memory>

namespace engine {
class VideoPlayer;
}
namespace game {
class MultiLanguageDictionary;
} // namespace game

// The game's plain globals, shared by every screen on the engine thread without locks. Each starts at
// its value at load; game::resetGlobals() puts them all back (a new process) and game::dumpGlobals()
// lists them by name for the driver's state dump. A subsystem that adds a global of its own declares
// it here (or in its own header), defines it in its .cpp, and adds it to both functions.

// Room and mode flags, written by the rooms and the room bar.
extern int LastView; // the room last chosen on the room bar: 1 care, 2 dress-up, 3 kitchen, 4 friends, 5 bath, 6 bed
extern bool isSleepingView;
extern bool isDressupView;
extern bool isKitchenView;
extern bool isHeartView;
extern bool isDjView;
extern int check_hart_view; // 1 while the friends room is open
extern int check_dj_view;   // 1 while the DJ room is open
extern bool isLightOn;      // true while the bedroom light is off, despite the name
extern bool disableTapAnimation;
extern bool isSwipeDisable;
extern bool isFoodMoving;
extern bool isBubbleOnCharacter;
extern bool IsCharacterTouched;
extern bool isPetContinue;
extern bool isPotty;

// The food road: the pantry's page as its category (1..7), set by the stall before it opens the pantry,
// and as its index (category − 1). Kept in memory only.
extern int check_layer_pos;
extern int check_kitchen_inner_view;

// Need flags (0, 1 or 2), derived every frame by the room bar from the meters, read by the pet.
extern int isTired;
extern int isHungry;
extern int isSleepy;
extern int isWantBath;
extern int isWantToilet;

// Sound switches (1 on, 0 off) and the language index into the string dictionary (13 is "en").
extern int music;
extern int effects;
extern int LanguageID;

// Mini-games: the running game's kind (1 Tap_Tap_Cat ... 10 L4_FeedTheCandy) and its scores.
extern int check_which_minigame;
extern int Current_Level_Score;
extern int Current_Level_BestScore;

// Layout: set at launch. A screen that sees isIphone5 squeezes its layer to a y scale of 0.8 and lifts
// its top row by 2.9 × I5_Width.
extern bool isIphone5;
extern int I5_Width;
// Never set by the game; the loading overlay widens its background when it is.
extern bool isIphone;
// Design-canvas ratios (window / 768 × 1024). With the exact-fit design size the window is the canvas.
inline constexpr float ScreenRatioX = 1.0f;
inline constexpr float ScreenRatioY = 1.0f;
inline constexpr float ScreenScaleFactor = (ScreenRatioX + ScreenRatioY) / 2.0f;

// The host's banner notice: its height in pixels plus 1, and whether it came (nothing reads that).
extern float ScalePixels;
extern bool IsScaleWithAnimation;

// True from the first title scene on.
extern bool isMainScreen;
// The string dictionary "MultiLanguage.plist", loaded at launch and kept for the whole run.
extern std::unique_ptr<game::MultiLanguageDictionary> towerPositions;

// The rhyme videos: the number (1..5) of the current one, set by a chooser and stepped by the video scene;
// whether the video scene is open, and its video player (not owned; null at load, set by each video scene
// and cleared whenever it leaves). The application's hooks pause and resume the player only while
// isRhymesView is true.
extern int RhymesCount;
extern bool isRhymesView;
extern engine::VideoPlayer* _videoPlayer;

namespace game {

/// Every global above back to its value at load.
void resetSharedGlobals();
/// Every global above under its own name; towerPositions as its number of keys (null before launch),
/// _videoPlayer as whether it is set.
nlohmann::json dumpSharedGlobals();

} // namespace game
