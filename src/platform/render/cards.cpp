#include "platform/render/cards.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/graphics.h"
#include "platform/render/mesh.h"

namespace engine::render {

/// Pictures go in rows from the bottom up, each row as high as its highest.
struct Shelf {
    int x = 0, y = 0, height = 0;
};

struct CardPage {
    GlObject texture, depth, framebuffer;
    Shelf free;
};

namespace {

/// A larger page takes a software driver more than a frame's time to make and first clear.
constexpr int kPageSide = 1024;
/// Of the view's, so that a card drawn a little larger or at the finer quality is still sharp.
constexpr float kDetail = 1.5f;
/// The least that cards too many for a page are drawn with.
constexpr float kLeastDetail = 1.f / 256;
constexpr int kMostSide = 192;
/// Pictures are drawn again for a view whose pixels are this much finer.
constexpr float kMostSharper = 1.5f;
/// Round every picture, cleared with it: the texels beside an edge are read with it.
constexpr int kBorder = 1;
/// A card whose corners come nearer the eye than this gets no picture.
constexpr float kNearest = 1;

/// The latest page, on which new pictures go while they fit.
std::weak_ptr<CardPage>& latestPage() {
    static auto& page = *new std::weak_ptr<CardPage>;
    return page;
}

std::shared_ptr<CardPage> newPage() {
    auto page = std::make_shared<CardPage>();
    page->texture = createTexture(kPageSide, kPageSide, GL_RGBA8);
    page->framebuffer = GlObject(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, page->framebuffer.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page->texture.name(), 0);
    page->depth = GlObject(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, page->depth.name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kPageSide, kPageSide);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, page->depth.name());
    return page;
}

struct Slot {
    int x, y;
};

/// Where pictures of these sizes, with their borders, go on a page with this room free, in turn; none if they do not
/// all fit. Takes their room.
std::optional<std::vector<Slot>> placeOn(Shelf& free, std::span<const std::array<int, 2>> sizes) {
    std::vector<Slot> slots;
    Shelf shelf = free;
    for (const auto [width, height] : sizes) {
        const int wide = width + 2 * kBorder, high = height + 2 * kBorder;
        if (shelf.x + wide > kPageSide) shelf = {.y = shelf.y + shelf.height};
        if (shelf.y + high > kPageSide) return std::nullopt;
        slots.push_back({shelf.x, shelf.y});
        shelf.x += wide;
        shelf.height = std::max(shelf.height, high);
    }
    free = shelf;
    return slots;
}

/// How a card looks from the eye: its turn, and the tangents of half its width and height.
struct Sight {
    Quat rotation;
    Vec2 spread;
    float distance;
    /// Where the corners of the parts are seen, as tangents.
    std::vector<Vec2> slopes;
};

/// The corners of a part's box, or of a tapered part's wider end and its narrower one, in the model's space.
std::array<Vec3, 8> cornersOf(const Part& part) {
    std::array<Vec3, 8> corners;
    for (int corner = 0; corner < 8; ++corner) {
        const float top = corner & 2 ? 1.f : -1.f;
        const float width = top > 0 ? part.taper : 1.f;
        const Vec3 offset{(corner & 1 ? 0.5f : -0.5f) * width, top * 0.5f, (corner & 4 ? 0.5f : -0.5f) * width};
        corners[corner] = part.placement.point(abs(part.size) * offset);
    }
    return corners;
}

/// Seen from the eye, looking at the middle of what the parts cover.
std::optional<Sight> sightOf(const CardParts& card, const Affine& toWorld, const View& view) {
    std::vector<Vec3> points;
    for (const Part* part : card.parts)
        for (const Vec3 corner : cornersOf(*part)) points.push_back(toWorld.point(corner));
    Vec3 toMiddle = toWorld.point(card.bounds.center) - view.eye;
    Sight sight;
    // Once to find what they cover, and once more looking at its middle.
    for (int round = 0; round < 2; ++round) {
        sight = {Quat::lookingAlong(toMiddle.normalized(), view.rotation * kUp), {}, toMiddle.length(), {}};
        const Quat fromWorld = sight.rotation.inverse();
        Vec2 least{INFINITY, INFINITY}, most{-INFINITY, -INFINITY};
        for (const Vec3 point : points) {
            const Vec3 seen = fromWorld * (point - view.eye);
            if (seen.z < kNearest) return std::nullopt;
            const Vec2 slope{seen.x / seen.z, seen.y / seen.z};
            sight.slopes.push_back(slope);
            least = {std::min(least.x, slope.x), std::min(least.y, slope.y)};
            most = {std::max(most.x, slope.x), std::max(most.y, slope.y)};
            sight.spread = {std::max(sight.spread.x, std::fabs(slope.x)), std::max(sight.spread.y, std::fabs(slope.y))};
        }
        const Vec2 middle = (least + most) * 0.5f;
        toMiddle = sight.rotation * Vec3{middle.x, middle.y, 1} * sight.distance;
    }
    // Parts of no width or height show nothing, and a picture of them would have no square to map onto.
    const bool isSeen = sight.spread.x > 0 && sight.spread.y > 0 && std::isfinite(sight.spread.x + sight.spread.y);
    return isSeen ? std::optional(sight) : std::nullopt;
}

/// Of each card's picture, with `detail` texels across each of the view's pixels; none for a card that gets none.
std::vector<std::array<int, 2>> sizesOf(std::span<const std::optional<Sight>> sights, float pixel, float detail) {
    const auto side = [&](float spread) {
        return static_cast<int>(std::clamp(std::ceil(2 * spread / pixel * detail), 1.f, static_cast<float>(kMostSide)));
    };
    std::vector<std::array<int, 2>> sizes;
    for (const std::optional<Sight>& sight : sights)
        sizes.push_back(sight ? std::array{side(sight->spread.x), side(sight->spread.y)} : std::array{0, 0});
    return sizes;
}

float turn(Vec2 from, Vec2 to, Vec2 next) {
    const Vec2 a = to - from, b = next - from;
    return a.x * b.y - a.y * b.x;
}

/// Round the points, counterclockwise.
std::vector<Vec2> hullOf(std::vector<Vec2> points) {
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Vec2 point : points) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

/// In the card's square, a texel or so wider than the parts, so that their edges are where the picture puts them.
std::vector<Vec2> outlineOf(const Sight& sight, int width, int height) {
    constexpr float kMargin = 1.5f;
    std::vector<Vec2> square;
    for (const Vec2 slope : sight.slopes)
        square.push_back({slope.x / sight.spread.x / 2, slope.y / sight.spread.y / 2});
    std::vector<Vec2> outline = hullOf(std::move(square));
    Vec2 middle;
    for (const Vec2 corner : outline) middle = middle + corner * (1.f / outline.size());
    for (Vec2& corner : outline) {
        const Vec2 out = corner - middle;
        const float length = std::max(std::hypot(out.x * width, out.y * height), 1e-3f);
        corner = corner + out * (kMargin / length);
        corner = {std::clamp(corner.x, -0.5f, 0.5f), std::clamp(corner.y, -0.5f, 0.5f)};
    }
    return outline;
}

}  // namespace

/// How wide a pixel of the view is, at a distance of 1.
float pixelOf(const View& view) {
    return 2 * view.spread.y / view.pixels.y;
}

CardSheet::operator bool() const {
    return page && page->texture;
}

bool CardSheet::serves(const View& view) const {
    return *this && pixelOf(view) * kMostSharper >= pixel;
}

GLuint CardSheet::texture() const {
    return page->texture.name();
}

CardSheet drawCards(std::span<const CardParts> cards, const Affine& toWorld, const View& view,
                    const Lighting& lighting) {
    const float pixel = pixelOf(view);
    std::vector<std::optional<Sight>> sights;
    for (const CardParts& card : cards) sights.push_back(sightOf(card, toWorld, view));
    std::vector<std::array<int, 2>> sizes = sizesOf(sights, pixel, kDetail);
    // Cards too many for a page at that detail have pictures with less, rather than none.
    float detail = kDetail;
    for (Shelf empty; !placeOn(empty, sizes) && detail > kLeastDetail; empty = {}) {
        detail /= 2;
        sizes = sizesOf(sights, pixel, detail);
    }
    std::shared_ptr<CardPage> page = latestPage().lock();
    std::optional<std::vector<Slot>> slots;
    if (page && page->texture) slots = placeOn(page->free, sizes);
    if (!slots) {
        // A full page keeps only its pictures.
        if (page) {
            page->depth = GlObject();
            page->framebuffer = GlObject();
        }
        page = newPage();
        latestPage() = page;
        slots = placeOn(page->free, sizes);
    }
    // More than a page holds goes without pictures.
    if (!slots) return {page, std::vector<CardSheet::Card>(cards.size()), pixel};

    GLint framebuffer = 0, viewport[4] = {}, scissor[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const bool wasScissored = glIsEnabled(GL_SCISSOR_TEST), wasDepthTested = glIsEnabled(GL_DEPTH_TEST);
    const bool wasBlending = glIsEnabled(GL_BLEND);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);

    glBindFramebuffer(GL_FRAMEBUFFER, page->framebuffer.name());
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    CardSheet sheet{page, {}, pixel};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Slot slot = (*slots)[i];
        const auto [width, height] = sizes[i];
        if (!sights[i] || width == 0) {
            sheet.cards.push_back({});
            continue;
        }
        const Sight& sight = *sights[i];
        glScissor(slot.x, slot.y, width + 2 * kBorder, height + 2 * kBorder);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glViewport(slot.x + kBorder, slot.y + kBorder, width, height);
        const View seen{.eye = view.eye,
                        .rotation = sight.rotation,
                        .fromWorld = Affine::of(sight.rotation.inverse() * -view.eye, sight.rotation.inverse(), kOne),
                        .spread = sight.spread,
                        .pixels = {static_cast<float>(width), static_cast<float>(height)}};
        setMeshView(seen, lighting);
        const Mesh mesh(cards[i].parts, seen.pixelAt(sight.distance), false);
        const Instance placed{toWorld, kWhite};
        for (const Shading shading : kShadings) mesh.draw(Mesh::Layer::Opaque, shading, {&placed, 1});
        // The card stands square to the eye through the middle of the parts, as high and as wide as they are seen.
        const Vec3 across = sight.rotation * kRight, up = sight.rotation * kUp, along = sight.rotation * kForward;
        const Affine plane{across * (2 * sight.spread.x * sight.distance), up * (2 * sight.spread.y * sight.distance),
                           along, view.eye + along * sight.distance};
        sheet.cards.push_back(
            {toWorld.inverse() * plane,
             {static_cast<float>(slot.x + kBorder) / kPageSide, static_cast<float>(slot.y + kBorder) / kPageSide,
              static_cast<float>(width) / kPageSide, static_cast<float>(height) / kPageSide},
             outlineOf(sight, width, height)});
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!wasScissored) glDisable(GL_SCISSOR_TEST);
    if (!wasDepthTested) glDisable(GL_DEPTH_TEST);
    if (wasBlending) glEnable(GL_BLEND);
    glDepthMask(depthMask);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    return sheet;
}

}  // namespace engine::render
