#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/state/shared_flags.hpp"

namespace nestward {

// The bird shop: eight birds, four sold for coins, one free, two unlocked elsewhere (Santa by the
// gift, the zombie by its letters). Ownership and selection live only in saved keys; the shop turns
// them into shown and hidden views, and shows the letter progress with its reveal.
class s_shopManager : public eng::Component, public flags::s_shopManager_shared {
 public:
  s_shopManager();

  std::array<eng::CameraRig*, 8> camS{};
  eng::GameObject* buy_Effect_Pos = nullptr;
  std::array<eng::Button*, 4> buy_Buttons{};
  std::array<eng::GameObject*, 8> birds{};
  std::array<eng::GameObject*, 10> shopDesigns{};
  std::array<eng::GameObject*, 16> shopDesigns2{};
  eng::Template effectBuying;
  std::array<eng::GameObject*, 6> ZOMBIE_letters{};
  std::array<eng::GameObject*, 6> ZOMBIE_letters_inGamePlay{};
  eng::GameObject* all_zombie_letters = nullptr;
  eng::GameObject* all_birds_img = nullptr;
  // The zombie's lock views: the curtain the complete word lifts, its LOCKED, its IN USE.
  enum ZombieLock : size_t { kZombieCurtain = 0, kZombieLocked = 1, kZombieInUse = 2 };
  std::array<eng::GameObject*, 3> Lock_select{};
  eng::Text* coinsEarned = nullptr;
  eng::ClipRef audioShop;
  eng::ClipRef selectAudio;
  enum SantaView : size_t { kSantaLocked = 0, kSantaUnlocked = 1 };
  std::array<eng::GameObject*, 2> santa_Ob{};
  eng::AudioSource* soundEffect = nullptr;

  void on_create() override;
  void on_frame() override;

  void Bird2_BUY();
  void Bird3_BUY();
  void Bird4_BUY();
  void Bird5_BUY();
  void Bird_Sceletone_BUY();

  void Bird1_select();
  void Bird2_select();
  void Bird3_select();
  void Bird4_select();
  void Bird5_select();
  void Bird_Sceletone_select();
  void Bird_Santa_select();
  void Bird_Zombie_select();

  void DeletePref();

 private:
  void ds_letters();

  void update_views(int slot);
  // The slot the saved "selectBird" code names, -1 for a code no bird has.
  int selected_slot() const;
  void select(int slot);
  // Buys the catalogue's bird that this operation sells, for its price, if the coins reach it.
  void priced_buy(std::string_view buy_operation);
  void show_lock_views(int letters);
  void update_letters_on_create();
  void update_letters_each_frame();
  void refresh_santa();
};

}  // namespace nestward
