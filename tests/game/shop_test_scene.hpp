#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera_rig.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/shop/s_shopManager.hpp"

namespace shop_test {

// Visibility of a row of objects as '1' (shown) and '0' (hidden), index 0 first.
template <size_t N>
std::string shown(const std::array<eng::GameObject*, N>& objects) {
  std::string out;
  for (const auto* o : objects) out += o->shown() ? '1' : '0';
  return out;
}

inline eng::ClipRef clip(const std::string& name) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = name;
  c->samples.assign(64, 0.1f);
  return c;
}

inline constexpr const char* kEffect = "buy_effect";

// A shop with every reference filled. The views are authored so that each write the shop makes
// can be seen: both views of every pair shown, all birds and cameras shown, shop letters hidden,
// level letters shown, locks [0] and [1] shown and [2] hidden, the reveal views as outside one.
struct ShopScene {
  nestward::s_shopManager* shop = nullptr;
  std::array<eng::GameObject*, 8> birds{};
  std::array<eng::GameObject*, 8> cams{};
  std::array<eng::GameObject*, 10> designs{};
  std::array<eng::GameObject*, 16> designs2{};
  std::array<eng::GameObject*, 6> letters{};
  std::array<eng::GameObject*, 6> level_letters{};
  std::array<eng::GameObject*, 3> locks{};
  std::array<eng::GameObject*, 2> santa{};
  std::array<eng::Button*, 4> buy{};
  eng::GameObject* all_letters = nullptr;
  eng::GameObject* all_birds = nullptr;
  eng::GameObject* effect_pos = nullptr;
  eng::Text* label = nullptr;

  void build(eng::Scene& s) {
    auto& root = s.create("shopManager");
    shop = &root.add<nestward::s_shopManager>();
    root.add<eng::AudioSource>();
    nestward::s_shopManager& m = *shop;

    auto make = [&](const std::string& name, bool active = true) {
      auto& o = s.create(name);
      o.set_shown(active);
      return &o;
    };
    for (size_t i = 0; i < 8; ++i) {
      birds[i] = make("bird" + std::to_string(i));
      cams[i] = make("cam" + std::to_string(i));
      m.birds[i] = birds[i];
      m.camS[i] = &cams[i]->add<eng::CameraRig>();
    }
    for (size_t i = 0; i < 10; ++i)
      m.shopDesigns[i] = designs[i] = make("design" + std::to_string(i));
    for (size_t i = 0; i < 16; ++i)
      m.shopDesigns2[i] = designs2[i] = make("design2_" + std::to_string(i));
    for (size_t i = 0; i < 6; ++i) {
      m.ZOMBIE_letters[i] = letters[i] = make("letter" + std::to_string(i), false);
      m.ZOMBIE_letters_inGamePlay[i] = level_letters[i] = make("level_letter" + std::to_string(i));
    }
    for (size_t i = 0; i < 3; ++i)
      m.Lock_select[i] = locks[i] = make("lock" + std::to_string(i), i != 2);
    for (size_t i = 0; i < 2; ++i) m.santa_Ob[i] = santa[i] = make("santa" + std::to_string(i));
    m.all_zombie_letters = all_letters = make("all_zombie_letters", false);
    m.all_birds_img = all_birds = make("all_birds_img");
    m.buy_Effect_Pos = effect_pos = make("buy_Effect_Pos");
    effect_pos->set_position(eng::Vec3{3.0f, -2.0f, 0.0f});
    label = &make("coinsEarned")->add<eng::Text>();
    m.coinsEarned = label;
    m.audioShop = clip("purchase");
    m.selectAudio = clip("select");
    m.effectBuying = eng::Template{kEffect, [](eng::GameObject&) {}};

    // Every control is named after the operation it calls; the priced ones are the gated buttons.
    const char* priced[] = {"Bird2_BUY", "Bird4_BUY", "Bird5_BUY", "Bird_Sceletone_BUY"};
    for (size_t i = 0; i < 4; ++i) {
      buy[i] = &make(priced[i])->add<eng::Button>(shop, priced[i]);
      m.buy_Buttons[i] = buy[i];
    }
    for (const char* op : {"Bird3_BUY", "Bird1_select", "Bird2_select", "Bird3_select",
                           "Bird4_select", "Bird5_select", "Bird_Sceletone_select",
                           "Bird_Santa_select", "Bird_Zombie_select", "DeletePref"}) {
      make(op)->add<eng::Button>(shop, op);
    }
  }
};

}  // namespace shop_test
