#pragma once

#include <cstddef>

// The places in the components' arrays of views that the game's rules give by number.
namespace nestward {

// `menuDesigns` (and the scene's panels): the three panels the flow controller switches.
enum MenuDesign : size_t { kMainMenu = 0, kShopPanel = 1, kPlayPanel = 2 };

// `levelDs_RestartDs`: the level view that a death or a halt hides, and the page that comes.
enum LevelOrRestart : size_t { kLevelView = 0, kRestartPage = 1 };

// `win_Stuff`: the win panel's parts, in the order they come.
enum WinStuff : size_t { kWinStars = 0, kWinBestScore = 1, kWinButtons = 2 };

// The arrays of which only one place is used.
inline constexpr size_t kRateCollected = 0;  // `rate_coll`: hidden whenever "rated" is set
inline constexpr size_t kGiftNotice = 0;     // `noti_gift`
inline constexpr size_t kGiftPage = 1;       // `menuPage_giftPage`; [0] is the menu's
inline constexpr size_t kTutorialPanel = 0;  // `teaching`

}  // namespace nestward
