/*
 * Draws the services' screens over the game: the list of achievements, the advert and the notice
 * of an unlocked achievement. drawServices asks the service state what is showing and calls the
 * painter for it. Positions are in units of a fixed page, which pageTransform maps to the real
 * screen. The transform is shared by all painting and stays until the next setTransform, so each
 * of the three painters sets its own first, and it is set back after rays and springs.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"
#include "platform/localisation.h"
#include "platform/render/painter.h"
#include "platform/services.h"
#include "platform/services/service_state.h"
#include "platform/settings.h"

namespace engine {
namespace {

/// Everything is laid out on a page of this size, which is scaled to fit the screen and centred on it.
constexpr Vec2 kPage{1280, 720};
// Reaches 4000 units beyond the page on each side, to cover the strips that the page leaves free
// on screens of another shape.
constexpr Rect kWholeScreen{-4000, -4000, 9280, 8720};

constexpr Color kInk{0.09f, 0.06f, 0.16f};
constexpr Color kNight{0.15f, 0.12f, 0.30f};
constexpr Color kDusk{0.26f, 0.22f, 0.46f};
constexpr Color kMist{0.76f, 0.73f, 0.90f};
constexpr Color kGold{1.00f, 0.82f, 0.22f};
constexpr Color kOrange{1.00f, 0.56f, 0.13f};
constexpr Color kRed{0.90f, 0.22f, 0.27f};

constexpr paint::Panel kBanner{
    .top = kGold, .bottom = kOrange, .radius = 10, .slant = 18, .border = 5, .borderColor = kInk};

/// `drop` is the share of the spare height that lies above the page.
paint::Transform pageTransform(float drop = 0.5f) {
    const Vec2 screen{static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
    // The smaller ratio lets the whole page fit. On 1920 by 1200 the scale is 1.5 and the page
    // takes 1080 rows; of the 120 spare ones 60 lie above it, or none with a drop of 0.
    const float scale = std::min(screen.x / kPage.x, screen.y / kPage.y);
    return {{scale, 0}, {0, scale}, (screen - kPage * scale) * Vec2{0.5f, drop}};
}

/// A part of `area`, from its top-left corner.
Rect within(Rect area, float x, float y, float width, float height) {
    return {area.x + x, area.y + y, width, height};
}

void paintSprite(Rect area, std::string_view name, Color color = kWhite) {
    // A sprite that is not found is simply left out.
    if (const Sprite* sprite = findSprite(name)) paint::sprite(area, *sprite, color);
}

void paintHeading(Rect area, std::string_view text, float size, Color color = kWhite,
                  TextAnchor anchor = TextAnchor::MiddleCenter) {
    paint::text(area, text,
                {.size = size,
                 .color = color,
                 .anchor = anchor,
                 .shrinkToFit = true,
                 .outline = size / 10,
                 .outlineColor = kInk});
}

void paintBar(Rect area, float share) {
    const float radius = area.height / 2;
    paint::panel(area, {.top = kInk, .bottom = kInk, .radius = radius});
    if (share <= 0) return;
    constexpr float kRim = 3;
    // The fill is at least as wide as the bar is high, so its round ends keep their shape: at 1%
    // of a 600 by 24 bar it is 24 wide, which leaves 18 by 18 inside the rim.
    const float width = std::max(area.width * share, area.height);
    paint::panel(within(area, kRim, kRim, width - 2 * kRim, area.height - 2 * kRim),
                 {.top = kGold, .bottom = kOrange, .radius = radius - kRim});
}

void paintRays(Vec2 centre, float degrees, Color color) {
    constexpr int kRays = 14;
    constexpr Vec2 kRay{2400, 540};
    for (int ray = 0; ray < kRays; ++ray) {
        // Each ray is the same sprite, starting at the centre and pointing right, turned about
        // 25.7 degrees further than the one before.
        paint::setTransform(pageTransform() * paint::Transform::about(centre, {1, 1}, degrees + 360.0f * ray / kRays));
        paintSprite({centre.x, centre.y - kRay.y / 2, kRay.x, kRay.y}, "serviceray", color);
    }
    // The caller goes on drawing on the page, so the turn of the last ray must not stay.
    paint::setTransform(pageTransform());
}

void paintAchievement(Rect card, const AchievementProgress& achievement) {
    const bool won = achievement.isUnlocked();
    paint::panel(
        card,
        {.top = won ? kDusk : kNight, .bottom = kNight, .radius = 14, .border = 4, .borderColor = won ? kGold : kInk});
    paintSprite(within(card, 12, 12, 72, 72), "servicetrophy", won ? kWhite : kMist.withAlpha(0.22f));

    constexpr float kTextLeft = 94;
    const float width = card.width - kTextLeft - 16;
    // An achievement with a goal of 1 has no progress between nothing and done, so it gets no bar.
    const bool counting = !won && achievement.goal > 1;
    // Without a bar the two lines move down, to sit near the middle of the 96-unit card.
    const float top = counting ? 10 : 19;
    paintHeading(within(card, kTextLeft, top, width, 30), translate(achievement.title), 25, won ? kGold : kWhite,
                 TextAnchor::MiddleLeft);
    paint::text(
        within(card, kTextLeft, top + 30, width, 26), translate(achievement.description),
        {.font = findFont("body"), .size = 20, .color = kMist, .anchor = TextAnchor::MiddleLeft, .shrinkToFit = true});
    if (!counting) return;
    // The bar ends 96 units short of the text's width: 90 for the count and a gap of 6.
    // readAchievement keeps the goal at 1 or more, so the division holds.
    paintBar(within(card, kTextLeft, 68, width - 96, 15), static_cast<float>(achievement.steps) / achievement.goal);
    paintHeading(within(card, kTextLeft + width - 90, 65, 90, 22),
                 fmt::format("{}/{}", achievement.steps, achievement.goal), 18, kWhite, TextAnchor::MiddleRight);
}

void paintAchievementsScreen() {
    constexpr int kColumns = 3;
    constexpr Rect kFirstCard{34, 118, 396, 96};
    constexpr Vec2 kPitch{408, 106};

    paint::setTransform(pageTransform());
    paint::rect(kWholeScreen, kDusk);
    paintRays({640, 56}, 0, kWhite.withAlpha(0.06f));

    // Read afresh at each repaint, so progress made while the screen is open shows at once.
    const auto all = achievements();
    paint::panel({400, 22, 480, 74}, kBanner);
    paintHeading({430, 24, 420, 74}, translate("ACHIEVEMENTS"), 48);
    const auto won = std::ranges::count_if(all, &AchievementProgress::isUnlocked);
    paintHeading({1040, 24, 206, 74}, fmt::format("{} / {}", won, all.size()), 42, kGold, TextAnchor::MiddleRight);
    for (int i = 0; const AchievementProgress& achievement : all) {
        // Fills rows from the left: index 4 is column 1 of row 1, at 442, 224. Fifteen cards end
        // at 638, above the closing line at 656.
        const Vec2 offset = kPitch * Vec2{static_cast<float>(i % kColumns), static_cast<float>(i / kColumns)};
        paintAchievement(within(kFirstCard, offset.x, offset.y, kFirstCard.width, kFirstCard.height), achievement);
        ++i;
    }
    paintHeading({0, 656, kPage.x, 48}, translate("Tap or press any button to go back"), 26);
}

void paintNotice(const AchievementNotice& notice) {
    constexpr float kSlideSeconds = 0.25f;
    // This is 1 when the card is out of sight, 0 at rest and 1 again at the end. At 0.125 seconds
    // it is 0.5, and its square lifts the card by 35 units.
    const float away = 1 - std::min({notice.elapsed / kSlideSeconds, notice.remaining() / kSlideSeconds, 1.0f});
    const Rect card{430, 34 - away * away * 140, 420, 96};
    // A drop of 0 puts the page at the screen's top edge, so a card lifted by the full 140 units,
    // from -106 to -10, is off the screen.
    paint::setTransform(pageTransform(0));
    paintAchievement(card, notice.achievement);
    const Rect tab = within(card, 80, -22, 260, 36);
    paint::panel(tab, {.top = kGold, .bottom = kOrange, .radius = 6, .slant = 8, .border = 3, .borderColor = kInk});
    paintHeading(within(tab, 16, 1, tab.width - 32, tab.height), translate("ACHIEVEMENT UNLOCKED"), 19);
}

/// Scales what follows about `pivot`: it springs up from nothing once `seconds` has passed 0.
void popIn(Vec2 pivot, float seconds, float degrees) {
    // A damped swing: 0 at the start, about 1.17 at 0.22 seconds, then settling at 1. Before the
    // start the scale is tiny but not 0, so the transform still has an inverse.
    const float scale = seconds <= 0 ? 0.001f : 1 - std::exp(-8 * seconds) * std::cos(14 * seconds);
    paint::setTransform(pageTransform() * paint::Transform::about(pivot, {scale, scale}, degrees));
}

void paintAdvert(const Showing& advert) {
    const float time = advert.elapsed;
    constexpr Rect kProduct{90, 70, 520, 520};
    constexpr Rect kHeadline{620, 140, 600, 250};
    constexpr Rect kSlogan{630, 420, 580, 86};

    paint::setTransform(pageTransform());
    paint::rect(kWholeScreen, kRed);
    paintRays(kProduct.center(), time * 12, kOrange.withAlpha(0.55f));

    // The product sways between -11 and -1 degrees for as long as the advert runs.
    popIn(kProduct.center(), time, 5 * std::sin(time * 3) - 6);
    paintSprite(kProduct, settingText("adverts.sprite"));
    // Later parts get a shifted clock: the headline springs up at 0.4 seconds and the slogan at 1.
    popIn(kHeadline.center(), time - 0.4f, -4);
    paintHeading(kHeadline, translate(settingText("adverts.headline")), 112);
    popIn(kSlogan.center(), time - 1.0f, -4);
    paint::panel(kSlogan, kBanner);
    paintHeading(within(kSlogan, 36, 2, kSlogan.width - 72, kSlogan.height), translate(settingText("adverts.slogan")),
                 46);

    // Ends the slogan's spring, so that the label, the countdown and the bar stand still.
    paint::setTransform(pageTransform());
    paintHeading({30, 20, 400, 40}, translate("ADVERTISEMENT"), 24, kWhite, TextAnchor::MiddleLeft);
    // Rounded up: 4.2 seconds left read as 5, and 0 is not shown while time remains.
    paintHeading({0, 618, kPage.x, 44},
                 fmt::format("{} {}", translate("Back to the game in"), std::ceil(advert.remaining())), 30);
    paintBar({340, 668, 600, 24}, time / advert.seconds);
}

}  // namespace

void drawServices() {
    if (!paint::isPainting()) return;
    // Later ones cover earlier ones: a notice lies on top of an advert, and an advert on top of
    // the list.
    if (isAchievementsScreenOpen()) paintAchievementsScreen();
    if (const Showing* advert = currentAdvert()) paintAdvert(*advert);
    if (const AchievementNotice* notice = currentAchievementNotice()) paintNotice(*notice);
    // Leaves no page transform behind for whatever is painted next.
    paint::setTransform({});
}

}  // namespace engine
