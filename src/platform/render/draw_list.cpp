#include "platform/render/draw_list.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/physics.h"
#include "platform/render/baked_model.h"
#include "platform/render/sprites.h"

namespace engine::render {
namespace {

using Clock = std::chrono::steady_clock;

/// Detail changes at halves and doubles of this distance, so never within the depth of a street.
constexpr float kUsualDepth = 33.5f;
constexpr int kFinest = -9, kCoarsest = 0;
/// Of a frame that shows, for drawing pictures of figures.
constexpr std::chrono::microseconds kPicturesAFrame{1000};
/// Signs are drawn this much nearer than they are, so that one may lie right on its wall.
constexpr float kSignLead = 0.012f;
/// A ghost is drawn before the sparks and letters that are about as far away.
constexpr float kGhostLag = 0.5f;

constexpr Color kShadowColor{0.05f, 0.03f, 0.12f, 0.55f};
constexpr std::uint32_t kSceneryLayers = 1 << 0;
constexpr float kShadowRayStart = 0.5f, kShadowRayLength = 30;
constexpr float kShadowShrinkPerUnit = 0.12f;
/// Lets a shadow lie on paint, slabs and gentle slopes that stand proud of the ground.
constexpr float kShadowLead = 0.4f;

/// The opacity of a shadow's hard edge, and how much more a soft disc over it adds towards its middle.
constexpr float kShadowEdge = 0.7f, kShadowMiddle = 0.45f;

/// A disc of radius 1 that is darker towards its middle: a hard disc with a soft one over it, drawn as one, so that the
/// rasteriser blends each of its pixels once. The blend of the two, at a shadow's own opacity on the ground, is linear
/// in the soft one's fade, so the soft disc's rings carry it, and its rim the hard one's corners.
const Model& shadowModel() {
    const float middle = kShadowEdge + kShadowMiddle - kShadowEdge * kShadowMiddle * kShadowColor.a;
    static const Model& model = *new Model{{Part{.shape = Shape::Disc,
                                                 .finish = Finish::Unlit,
                                                 .soft = true,
                                                 .sides = 12,
                                                 .size = {2, 2, 0},
                                                 .rimOpacity = kShadowEdge / middle,
                                                 .rimSides = 32,
                                                 .color = kWhite.withAlpha(middle),
                                                 .placement = Affine::of({}, Quat::euler({90, 0, 0}), kOne)}}};
    return model;
}

float largestScale(const Affine& map) {
    return std::sqrt(std::max({dot(map.x, map.x), dot(map.y, map.y), dot(map.z, map.z)}));
}

int nearestPowerOfTwo(float value) {
    return std::ilogb(std::clamp(value, 1e-6f, 1e6f) * std::sqrt(2.f));
}

const Object* rootOf(const Object& object) {
    return object.parent() ? rootOf(*object.parent()) : &object;
}

/// What moves as one: a fighter, a pick-up, a map. The scene's own root holds many of them.
const Object* treeOf(const Object& object) {
    const Object* tree = &object;
    while (tree->parent() && tree->parent()->parent()) tree = tree->parent();
    return tree;
}

Color blendable(Color color, bool glows) {
    return premultiplied(color).withAlpha(glows ? 0 : color.a);
}

/// Of a premultiplied colour.
Color faded(Color color, float opacity) {
    return color * Color{opacity, opacity, opacity, opacity};
}

/// Letters stay readable on a mirrored object.
Affine unmirrored(Affine plane) {
    if (plane.mirrors()) plane.x = -plane.x;
    return plane;
}

void addGhost(DrawList& list, const Object* root, const MeshDraw& draw, bool overlaps, float depth,
              std::uint32_t order) {
    for (BlendedDraw& blended : list.blended) {
        GhostDraw* ghost = std::get_if<GhostDraw>(&blended.what);
        if (!ghost || ghost->root != root) continue;
        ghost->meshes.push_back(draw);
        ghost->overlaps = true;
        return;
    }
    list.blended.push_back({depth + kGhostLag, GhostDraw{root, {draw}, overlaps}, order});
}

/// Makes the draw's mesh if it has none yet, and puts it in the list.
void addMade(DrawList& list, const UnmadeDraw& made) {
    const Mesh& mesh = made.chunk->mesh(made.coarseness, made.outline);
    const MeshDraw draw{&mesh, made.instance, made.tree};
    if (mesh.has(Mesh::Layer::Translucent))
        list.blended.push_back({made.depth, draw, made.order, made.depth - made.reach});
    if (!mesh.has(Mesh::Layer::Opaque)) return;
    if (made.instance.tint.a < 1) return addGhost(list, made.root, draw, made.overlaps, made.depth, made.order + 1);
    (made.outline ? list.figures : list.scenery).push_back(draw);
    if (made.outline) list.figuresFarthest = std::max(list.figuresFarthest, made.depth + made.reach);
}

/// From far to near, and at one depth in the order gathered.
void sortBlended(DrawList& list) {
    std::ranges::sort(list.blended, [](const BlendedDraw& a, const BlendedDraw& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

class Gatherer {
public:
    Gatherer(const View& view, const Lighting& lighting, float curveError, bool keeps = false,
             std::optional<Clock::time_point> makeUntil = std::nullopt)
        : list_{view, lighting},
          view_(list_.view),
          usualCoarseness_(nearestPowerOfTwo(view.pixelAt(kUsualDepth) * curveError)),
          keeps_(keeps),
          makeUntil_(makeUntil) {}

    void add(const MeshRenderer& renderer) {
        if (!renderer.model || renderer.color.a <= 0) return;
        if (keeps_) list_.models.push_back(renderer.model);
        const Affine toWorld = poseOf(renderer.object(), renderer.billboard);
        for (Chunk& chunk : chunksOf(*renderer.model)) {
            Bounds bounds = chunk.bounds.transformed(toWorld);
            bounds.extents += kOne * kOutlineWidth;
            // The pictures of all of a model's cards are drawn together, so that none is drawn later, without a cover.
            const bool isCards = !chunk.cards.empty() && !keeps_ && ownsSheet(chunk, renderer);
            const float depth = view_.depthOf(bounds.center);
            // As the cards' pictures, those of a model out of view are drawn too.
            if (mayPicture(renderer, chunk)) drawPicturesOf(chunk, toWorld, depth);
            if ((isCards && !drawSheet(chunk, toWorld)) || !view_.sees(bounds)) continue;
            // A faded object shows the parts of its cards as it shows its other shapes, through a ghost of them.
            if (isCards && renderer.color.a >= 1)
                addCards(renderer, chunk, toWorld);
            else if (!chunk.shapes.empty() && !addPicture(renderer, chunk, toWorld, depth))
                addShapes(renderer, chunk, toWorld, depth, reachOf(chunk, toWorld));
            for (const Part* sign : chunk.signs) addSign(*sign, toWorld, renderer.color, depth);
        }
    }

    /// Makes the meshes of a hidden renderer's parts in view, as if it were shown, until `makeUntil`; past it, the list
    /// is partial.
    void makeAhead(const MeshRenderer& renderer) {
        if (!renderer.model || renderer.color.a <= 0 || list_.isPartial) return;
        const Affine toWorld = poseOf(renderer.object(), renderer.billboard);
        for (Chunk& chunk : chunksOf(*renderer.model)) {
            if (!chunk.cards.empty() && ownsSheet(chunk, renderer)) {
                if (!drawSheet(chunk, toWorld)) return;
                continue;
            }
            Bounds bounds = chunk.bounds.transformed(toWorld);
            bounds.extents += kOne * kOutlineWidth;
            if (chunk.shapes.empty() || !view_.sees(bounds)) continue;
            const int level = levelOf(chunk, toWorld, view_.depthOf(bounds.center));
            if (chunk.hasMesh(level, renderer.outline)) continue;
            if (Clock::now() >= *makeUntil_) {
                list_.isPartial = true;
                return;
            }
            chunk.mesh(level, renderer.outline);
        }
    }

    void add(const SpriteRenderer& renderer) {
        const Affine pose = poseOf(renderer.object(), renderer.billboard);
        addImage(renderer.sprite, pose, renderer.size, blendable(renderer.color, renderer.glow),
                 view_.depthOf(pose.origin));
    }

    void add(const TextMesh& mesh) {
        const Affine& pose = mesh.object().toWorld();
        const std::string_view words = keeps_ ? list_.texts.emplace_back(mesh.text) : std::string_view(mesh.text);
        const TextDraw text{unmirrored(pose), words, {INFINITY, mesh.height}, premultiplied(mesh.color), true};
        list_.blended.push_back({view_.depthOf(pose.origin), text, order_++});
    }

    void add(const Trail& trail) {
        if (!trail.rungs.empty()) list_.blended.push_back({view_.depthOf(trail.rungs.back().end), &trail, order_++});
    }

    /// `drop` is how far the ground lies below the shadow's object.
    void add(const BlobShadow& shadow, float drop) {
        const float shrink = 1 / (1 + kShadowShrinkPerUnit * std::max(drop, 0.f));
        const float radius = shadow.radius * std::fabs(shadow.object().worldScale().x) * shrink;
        const Affine pose = nearer(Affine::of(shadow.object().position() - kUp * drop, {}, kOne * radius), kShadowLead);
        if (radius > 0 && view_.sees({pose.origin, kOne * radius}))
            list_.shadows.push_back({&chunksOf(shadowModel()).front().mesh(0, false),
                                     {pose, kShadowColor.withAlpha(kShadowColor.a * shrink)}});
    }

    DrawList finish() && {
        std::vector<MeshOrder> orders;
        for (const UnmadeDraw& draw : whole_)
            if (!draw.chunk->hasMesh(draw.coarseness, draw.outline))
                orders.push_back({draw.chunk, draw.coarseness, draw.outline});
        makeMeshes(orders);
        for (const UnmadeDraw& draw : whole_) addMade(list_, draw);
        sortBlended(list_);
        return std::move(list_);
    }

private:
    Affine poseOf(const Object& object, bool billboard) const {
        if (!billboard) return object.toWorld();
        const Quat roll = Quat::euler({0, 0, object.eulerAngles().z});
        return Affine::of(object.position(), view_.rotation * roll, object.worldScale());
    }

    Affine nearer(Affine pose, float distance) const {
        pose.origin += (view_.eye - pose.origin).normalized() * distance;
        return pose;
    }

    int levelOf(const Chunk& chunk, const Affine& toWorld, float depth) const {
        const float scale = largestScale(toWorld);
        const float nearestDepth = depth - std::max(chunk.bounds.extents.z * scale - 4, 0.f);
        const int coarseness = usualCoarseness_ + nearestPowerOfTwo(std::max(nearestDepth, depth / 2) / kUsualDepth) -
                               nearestPowerOfTwo(std::max(scale, 1.f));
        return std::clamp(coarseness, kFinest, kCoarsest);
    }

    /// How far a chunk reaches nearer and further than its middle, as turned: a plane seen at a slant, such as the
    /// title's rays, has a far deeper box about it in the world.
    float reachOf(const Chunk& chunk, const Affine& toWorld) const {
        const Affine toView = view_.fromWorld * toWorld;
        const Vec3 extents = chunk.bounds.extents;
        return std::fabs(toView.x.z) * extents.x + std::fabs(toView.y.z) * extents.y +
               std::fabs(toView.z.z) * extents.z + kOutlineWidth;
    }

    void addShapes(const MeshRenderer& renderer, Chunk& chunk, const Affine& toWorld, float depth, float reach) {
        const float scale = largestScale(toWorld);
        const int level = levelOf(chunk, toWorld, depth);
        UnmadeDraw draw{&chunk,
                        level,
                        renderer.outline,
                        {toWorld, renderer.color, kOutlineWidth * std::min(scale, 1.f)},
                        order_,
                        treeOf(renderer.object()),
                        rootOf(renderer.object()),
                        chunk.shapes.size() > 1,
                        depth,
                        reach};
        order_ += 2;
        if (makeUntil_ && !chunk.hasMesh(level, renderer.outline) && Clock::now() >= *makeUntil_) {
            // A scene is drawn at once, so it goes without; a picture is drawn over frames, and makes it later.
            keeps_ ? list_.unmade.push_back(draw) : void(list_.isPartial = true);
            return;
        }
        // With no time to keep to, what is missing is made all together at the finish, in order.
        if (!makeUntil_ && !keeps_) return whole_.push_back(draw);
        addMade(list_, draw);
    }

    /// The pictures of a chunk's cards show them as one renderer's eye saw them, and the first to ask has them until
    /// it is gone: on another that shows the same model elsewhere, turned, they would stand edgewise or face away.
    static bool ownsSheet(Chunk& chunk, const MeshRenderer& renderer) {
        const engine::detail::Handle own = renderer.handle();
        if (!engine::detail::isLive(chunk.sheetFor)) chunk.sheetFor = own;
        return chunk.sheetFor.slot == own.slot && chunk.sheetFor.generation == own.generation;
    }

    /// Draws the pictures of a chunk's cards unless those it has serve. False, and the list partial, when it has none
    /// and it is too late to draw them.
    bool drawSheet(Chunk& chunk, const Affine& toWorld) {
        if (chunk.sheet.serves(view_)) return true;
        // Counting coverage draws with programs that count.
        const bool mayDraw = !(makeUntil_ && Clock::now() >= *makeUntil_) && !countsCoverage();
        // In a frame that shows, pictures that a finer view has outgrown, as when the window grows, are drawn again a
        // chunk a frame, the old ones serving meanwhile: all of the ring's at once take a tenth of a second.
        if (chunk.sheet && (!mayDraw || (!makeUntil_ && std::exchange(hasRedrawnSheet_, true)))) return true;
        if (!mayDraw) {
            list_.isPartial = true;
            return false;
        }
        chunk.sheet = drawCards(chunk.cards, toWorld, view_, list_.lighting);
        return true;
    }

    bool mayPicture(const MeshRenderer& renderer, const Chunk& chunk) const {
        return renderer.picturing != MeshRenderer::Picturing::Never && !keeps_ && renderer.outline &&
               renderer.color == kWhite && !chunk.shapes.empty() && chunk.signs.empty() && chunk.cards.empty();
    }

    /// Goes on drawing the pictures of a model that more than one renderer shows: under a cover until its end, so
    /// that they are there when it lifts, and in a frame that shows, such as after the quality has changed, a few at
    /// a time, the rest drawn as meshes meanwhile.
    void drawPicturesOf(Chunk& chunk, const Affine& toWorld, float depth) {
        const int level = levelOf(chunk, toWorld, depth);
        PictureSet& set = chunk.pictures;
        if ((set.serves(view_, level) && set.isWhole()) || ++shownTimes_[&chunk] < 2 || countsCoverage()) return;
        if (!makeUntil_ && !picturesUntil_) picturesUntil_ = Clock::now() + kPicturesAFrame;
        const Mesh& mesh = chunk.mesh(level, true);
        if (!mesh.has(Mesh::Layer::Translucent))
            drawPictures(set, {chunk.shapes, chunk.bounds}, mesh, level, toWorld, view_, list_.lighting,
                         makeUntil_ ? *makeUntil_ : *picturesUntil_);
    }

    /// Draws a model that stands still as its picture, if one serves.
    bool addPicture(const MeshRenderer& renderer, const Chunk& chunk, const Affine& toWorld, float depth) {
        if (!mayPicture(renderer, chunk) || renderer.picturing != MeshRenderer::Picturing::Still) return false;
        const PictureSet& set = chunk.pictures;
        if (!set.serves(view_, levelOf(chunk, toWorld, depth))) return false;
        const std::optional<PictureDraw> picture = pictureOf(set, toWorld, view_);
        if (!picture) return false;
        list_.pictures.push_back(*picture);
        list_.figuresFarthest = std::max(list_.figuresFarthest, depth + set.reach);
        return true;
    }

    void addCards(const MeshRenderer& renderer, const Chunk& chunk, const Affine& toWorld) {
        for (std::size_t i = 0; i < chunk.cards.size(); ++i) {
            const CardSheet::Card& card = chunk.sheet.cards[i];
            if (card.texels.width > 0 && view_.sees(chunk.cards[i].bounds.transformed(toWorld)))
                list_.cards.push_back({toWorld * card.plane, chunk.sheet.texture(), card.texels, renderer.color,
                                       card.outline, card.triangles});
        }
    }

    void addSign(const Part& sign, const Affine& toWorld, Color tint, float depth) {
        const Affine pose = nearer(toWorld * sign.placement, kSignLead);
        Color color = sign.color * tint;
        if (sign.finish == Finish::Lit) {
            const Vec3 normal = cross(pose.x, pose.y).normalized();
            color = color * lightOn(dot(normal, view_.eye - pose.origin) < 0 ? -normal : normal, list_.lighting);
        }
        color = blendable(color, sign.finish == Finish::Glow);
        const Vec2 size{sign.size.x, sign.size.y};
        if (sign.shape == Shape::Text)
            list_.blended.push_back({depth, TextDraw{unmirrored(pose), sign.text, size, color}, order_++});
        else
            addImage(findSprite(sign.text), pose, size, color, depth);
    }

    void addImage(const Sprite* sprite, const Affine& pose, Vec2 size, Color color, float depth) {
        const Affine plane = pose * Affine::of({}, {}, {size.x, size.y, 1});
        if (!sprite || !view_.sees(Bounds{{}, {0.5f, 0.5f, 0}}.transformed(plane))) return;
        const Vec2 pixels = Vec2{plane.x.length(), plane.y.length()} * (1 / view_.pixelAt(view_.depthOf(pose.origin)));
        if (const SpriteTexture texture = textureOf(*sprite, pixels); texture.name)
            list_.blended.push_back({depth, ImageDraw{plane, texture.name, faded(color, texture.opacity)}, order_++});
    }

    DrawList list_;
    const View& view_;
    int usualCoarseness_;
    bool keeps_;
    std::optional<Clock::time_point> makeUntil_;
    std::uint32_t order_ = 0;
    /// The shapes of a scene gathered with no time to keep to.
    std::vector<UnmadeDraw> whole_;
    bool hasRedrawnSheet_ = false;
    /// How many renderers show each model that may be pictured.
    std::map<const Chunk*, int> shownTimes_;
    std::optional<Clock::time_point> picturesUntil_;
};

template <class T>
std::vector<const T*> enabledIn(const Object& scene) {
    std::vector<const T*> found;
    for (const T* component : scene.getAllInChildren<T>())
        if (component->enabled()) found.push_back(component);
    return found;
}

/// A copy of the list, since drawing may load a picture, and loading adds components.
template <class T>
std::vector<const T*> live() {
    std::vector<const T*> found;
    forEachLive<T>([&](const T& component) { found.push_back(&component); });
    return found;
}

Lighting newestLighting() {
    const std::vector<const Lighting*> all = live<Lighting>();
    return all.empty() ? Lighting{} : *std::ranges::max(all, {}, &Lighting::liveSince);
}

}  // namespace

std::size_t DrawList::blendedBehind() const {
    if (!shadows.empty()) return 0;
    const auto nearer = std::ranges::find_if(blended, [&](const BlendedDraw& draw) {
        return draw.nearest <= figuresFarthest || !std::holds_alternative<MeshDraw>(draw.what);
    });
    return static_cast<std::size_t>(nearer - blended.begin());
}

DrawList gatherScene(float curveError, std::optional<Clock::time_point> makeUntil) {
    const Camera* camera = Camera::main();
    if (!camera) return {{}, newestLighting()};
    Gatherer gatherer(View::ofScreen(*camera), newestLighting(), curveError, false, makeUntil);
    for (const auto* renderer : live<MeshRenderer>()) gatherer.add(*renderer);
    for (const auto* renderer : live<SpriteRenderer>()) gatherer.add(*renderer);
    for (const auto* text : live<TextMesh>()) gatherer.add(*text);
    for (const auto* trail : live<Trail>()) gatherer.add(*trail);
    // Under a cover, what waits hidden in view (a foe still to come on, a prop still to be shown) is made too, so that
    // the frame that shows it makes nothing.
    if (makeUntil)
        for (const Object* root : sceneRoots())
            for (const MeshRenderer* renderer : root->getAllInChildren<MeshRenderer>(true))
                if (!renderer->isLive()) gatherer.makeAhead(*renderer);
    for (const auto* shadow : live<BlobShadow>()) {
        // What is hidden casts none.
        if (const auto* body = shadow->object().getInChildren<Renderer>(); body && !body->enabled()) continue;
        const Vec3 start = shadow->object().position() + kUp * kShadowRayStart;
        if (const auto distance = castRayDown(start, kShadowRayLength, kSceneryLayers))
            gatherer.add(*shadow, *distance - kShadowRayStart);
    }
    return std::move(gatherer).finish();
}

DrawList gatherPicture(const Object& scene, Vec2 pixels, float curveError, std::optional<Clock::time_point> makeUntil) {
    const std::vector<const Lighting*> lights = enabledIn<Lighting>(scene);
    Lighting lighting = lights.empty() ? Lighting{} : *lights.back();
    if (lights.empty()) lighting.sky = lighting.horizon = kBlack.withAlpha(0);
    const std::vector<const Camera*> cameras = enabledIn<Camera>(scene);
    if (cameras.empty()) return {{}, lighting};

    Gatherer gatherer(View::of(*std::ranges::max(cameras, {}, &Camera::priority), pixels), lighting, curveError, true,
                      makeUntil);
    for (const auto* renderer : enabledIn<MeshRenderer>(scene)) gatherer.add(*renderer);
    for (const auto* renderer : enabledIn<SpriteRenderer>(scene)) gatherer.add(*renderer);
    for (const auto* text : enabledIn<TextMesh>(scene)) gatherer.add(*text);
    // A picture has no physics: its ground is at a height of 0, and a cut-out has none.
    if (lighting.sky.a > 0)
        for (const auto* shadow : enabledIn<BlobShadow>(scene)) gatherer.add(*shadow, shadow->object().position().y);
    return std::move(gatherer).finish();
}

bool makeUnmade(DrawList& list, Clock::time_point deadline) {
    if (list.unmade.empty()) return true;
    std::size_t made = 0;
    for (; made < list.unmade.size() && Clock::now() < deadline; ++made) addMade(list, list.unmade[made]);
    list.unmade.erase(list.unmade.begin(), list.unmade.begin() + static_cast<std::ptrdiff_t>(made));
    // What is blended is drawn from far to near, whenever its mesh was made.
    sortBlended(list);
    return list.unmade.empty();
}

}  // namespace engine::render
