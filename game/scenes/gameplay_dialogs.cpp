#include "engine/anim/frame_motion.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/art/art.hpp"
#include "game/bird/tap_refusal.hpp"
#include "game/flow/s_gameManager.hpp"
#include "game/gift/s_chritsmes_Gift.hpp"
#include "game/scenes/effects.hpp"
#include "game/scenes/gameplay_parts.hpp"
#include "game/scenes/ui_kit.hpp"
#include "game/settings/s_teachingSteps.hpp"
#include "game/shop/s_shopManager.hpp"

namespace nestward {

using namespace ui;

void build_letters_banner(eng::GameObject& canvas, s_shopManager& shop, const BuiltWorld& world,
                          eng::Button& open_shop, eng::Button& close_shop) {
  auto& banner = group(canvas, "Letters banner", false);
  card(banner, "Banner card", 640, 660, 520, 90, eng::rgb(0x1b2e1f, 230));
  const char word[] = "ZOMBIE";
  for (int i = 0; i < 6; ++i) {
    const float x = 465.0f + 70.0f * static_cast<float>(i);
    card(banner, std::string("Letter slot ") + word[i], x, 660, 58, 64, eng::rgb(0x0f1a12, 255),
         12);
    auto& letter = label(banner, std::string("Collected ") + word[i], std::string(1, word[i]), x,
                         660, 46, eng::rgb(0x9be15d));
    letter.bold = true;
    letter.object().set_shown(false);
    shop.ZOMBIE_letters[i] = &letter.object();
  }
  shop.all_zombie_letters = &banner;
  shop.all_birds_img = &world.reward_bar;

  // The level letter of index i lives in the level that holds it.
  for (const auto& level : world.levels) {
    for (auto* letter : level.letters) {
      const auto at = std::string("ZOMBIE").find(letter->tag());
      if (at != std::string::npos) shop.ZOMBIE_letters_inGamePlay[at] = letter;
    }
  }
  for (int i = 0; i < 6; ++i) {
    if (!shop.ZOMBIE_letters_inGamePlay[i]) {
      // Every letter must sit in some level, or the zombie bird could never be won.
      throw std::logic_error(std::string("no level holds the letter ") + word[i]);
    }
  }
  // The shop shows the collected letters while it is open.
  open_shop.shown_on_click.push_back({&banner, true});
  close_shop.shown_on_click.push_back({&banner, false});
}

eng::GameObject& build_rate_prompt(eng::GameObject& canvas, s_gameManager& game,
                                   const ClickSound& click) {
  auto& prompt = group(canvas, "Rate prompt", false);
  card(prompt, "Rate shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(prompt, "Rate card", 640, 340, 600, 300, eng::rgb(0x1f2a44, 245));
  label(prompt, "Rate question", "Enjoying Nestward?", 640, 260, 46, palette::sun);
  label(prompt, "Rate ask", "A rating helps the bird find new friends.", 640, 320, 24);
  // Above the win panel's buttons: the prompt comes with the next level, and the second tap of a
  // doubled NEXT must not answer it, let alone open the rating link.
  button(click, prompt, "rate", "RATE", 530, 400, 200, 88, &game, palette::leaf);
  button(click, prompt, "later", "LATER", 750, 400, 200, 88, &game, eng::rgb(0x475569))
      .answers_back = true;
  game.rate_page_ob = &prompt;
  return prompt;
}

void build_tutorial_card(eng::GameObject& panel, const BuiltLevel& first_level, TapRefusal& refusal,
                         const ClickSound& click) {
  card(panel, "Tutorial card", 640, 330, 800, 400, eng::rgb(0x1f2a44, 240));
  auto& title = label(panel, "Tutorial title", "HOW TO FLY", 640, 180, 50, palette::sun);
  title.bold = true;
  label(panel, "Tutorial line 1", "Tap anywhere to lay an egg under the bird.", 640, 238, 26);
  label(panel, "Tutorial line 2", "Eggs stack up and carry it over walls; land on wood and grass.",
        640, 272, 22);
  label(panel, "Tutorial line 3", "A stack has a height limit: up high, the bird lays no egg.", 640,
        302, 22, eng::rgb(0xcbd5e1));
  // Everything that ends a run, the finish's rule among them: a halt there looks like no crash.
  const eng::Color danger = eng::rgb(0xfca5a5);
  label(panel, "Tutorial line 4", "Red walls, spikes, low ceilings and gaps end the run,", 640, 346,
        24, danger);
  label(panel, "Tutorial line 5", "and so does an egg that hits the flag: touch down first.", 640,
        378, 24, danger);
  // The gates share the panel; any of them confirms the tutorial.
  eng::Component* gate =
      first_level.gates.empty() ? nullptr : first_level.gates.front()->get<s_teachingSteps>();
  auto& got_it =
      button(click, panel, "isTeached", "GOT IT", 640, 470, 260, 88, gate, palette::leaf);
  // A tap refused for the tutorial wags this control, pointing at what to press.
  refusal.tutorial_button = &got_it.object();
}

eng::GameObject& build_gift_notification(eng::GameObject& canvas, s_chritsmes_Gift& gift,
                                         const ClickSound& click) {
  auto& notification = group(canvas, "Gift notification", false);
  card(notification, "Notice shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(notification, "Notice card", 640, 340, 640, 300, eng::rgb(0x3b1d1d, 245));
  auto& announce = group(notification, "Notice announces");
  auto& title = label(announce, "Notice title", "A SEASON'S GIFT!", 640, 250, 48, palette::sun);
  title.bold = true;
  label(announce, "Notice text", "You finished the first level. Merry flying!", 640, 320, 26);
  auto& got = group(notification, "Notice gift got", false);
  auto& got_title = label(got, "Notice got title", "WELL FLOWN!", 640, 250, 48, palette::sun);
  got_title.bold = true;
  label(got, "Notice got text", "First level done. This season's gift was yours already.", 640, 320,
        24);
  auto& left = group(notification, "Notice gift left", false);
  auto& left_title = label(left, "Notice left title", "WELL FLOWN!", 640, 250, 48, palette::sun);
  left_title.bold = true;
  label(left, "Notice left text", "First level done. This season's gift was left unopened.", 640,
        320, 24);
  gift.noti_gift_words = {&announce, &got, &left};
  // Above the win panel's NEXT, which brings it: a doubled tap must not close it unread.
  auto& ok =
      button(click, notification, "exit_giftpage#3", "OK", 640, 400, 240, 88, &gift, palette::leaf);
  ok.shown_on_click = {{&notification, false}};
  gift.noti_gift = {&notification};
  return notification;
}

namespace {

// The present the player presses until it opens: it wobbles at each shake.
void add_gift_box(eng::GameObject& page, s_chritsmes_Gift& gift) {
  auto& box = page.scene().create("unlockThegift_clickdown", &page);
  box.set_local_position({640, 360, 0});
  box.add<eng::UiRect>(260.0f, 260.0f);
  box.add<eng::Image>(art::icon_gift_box());
  box.add<eng::PointerDownTrigger>(&gift, "unlockThegift_clickdown");
  box.add<eng::FrameMotion>([&box](eng::FrameMotion& a, float t) {
    // Each shake sets "shake" to 1, which restarts this wobble.
    if (a.get_integer("shake") != 1) return;
    const float fade = std::max(0.0f, 1.0f - t / 0.3f);
    box.set_rotation(14.0f * fade * std::sin(t * 60.0f));
  });
  gift.gift = &box;
  // The hint goes with the present, and the bird that comes out has its own line.
  label(box, "Gift hint", "Press the present and watch it shake open!", 0, -210, 28);
}

// The question the X asks before the unlock, over the whole canvas.
void build_gift_leave_question(eng::GameObject& canvas, s_chritsmes_Gift& gift, eng::Button& ask,
                               const ClickSound& click) {
  auto& confirm = group(canvas, "Gift leave confirmation", false);
  card(confirm, "Leave shade", 640, 360, 1280, 720, palette::shade, 0.0f);
  card(confirm, "Leave card", 640, 360, 620, 330, eng::rgb(0x3b1d1d, 245));
  label(confirm, "Leave question", "Leave the gift?", 640, 260, 44, palette::paper);
  label(confirm, "Leave warning", "It will not come back.", 640, 320, 26, eng::rgb(0xfca5a5));
  auto& keep =
      button(click, confirm, "keepGift", "KEEP", 760, 420, 220, 88, nullptr, palette::leaf);
  auto& leave =
      button(click, confirm, "exit_giftpage#4", "LEAVE", 520, 420, 220, 88, &gift, palette::berry);
  ask.shown_on_click = {{&confirm, true}};
  keep.shown_on_click = {{&confirm, false}};
  leave.shown_on_click = {{&confirm, false}};
  // Escape keeps the gift: that loses nothing.
  keep.answers_back = true;
  gift.leave_question = &confirm;
}

}  // namespace

void build_gift_page(eng::GameObject& canvas, s_chritsmes_Gift& gift, eng::GameObject& menu_panel,
                     const GameSounds& sounds, const ClickSound& click) {
  auto& page = group(canvas, "Gift page");
  // Opaque: the menu's title and buttons must not show through the page.
  card(page, "Gift shade", 640, 360, 1280, 720, eng::rgb(0x0b1020), 0.0f);
  auto& title = label(page, "Gift title", "A GIFT FOR YOU", 640, 90, 56, palette::sun);
  title.bold = true;
  add_gift_box(page, gift);
  auto& progress = slider(page, "Gift progress", 640, 540, 420, 22, 0.0f, 15.0f, palette::berry);
  gift.slider = &progress;

  auto& santa = image(page, "Santa bird", world_to_ui(art::bird(6), 200.0f), 640, 360).object();
  santa.set_shown(false);
  label(santa, "Gift opened", "It opened! The Santa bird is yours.", 0, -210, 28, palette::paper);
  gift._santa_bird = &santa;
  gift._effect_gift = effects::gift_burst();

  // Before the unlock the X asks first: leaving then gives the gift up for good. The unlock shows
  // the exits, whose X is drawn over the asking one and closes at once.
  auto& ask = button(click, page, "askLeaveGift", "X", 1192, 72, 96, 96, nullptr, palette::berry);
  auto& exits = group(page, "Gift exits", false);
  button(click, exits, "exit_giftpage#2", "COLLECT", 640, 640, 260, 88, &gift, palette::leaf);
  button(click, exits, "exit_giftpage", "X", 1192, 72, 96, 96, &gift, palette::berry);
  gift.exit_bt = &exits;
  build_gift_leave_question(canvas, gift, ask, click);

  gift.menuPage_giftPage = {&menu_panel, &page};
  gift.shake_audio = sounds.shake;
  gift.reward_audio = sounds.reward;
}

}  // namespace nestward
