/*
 * Tells whether a draw list would draw the same scene as the one given before it, by flattening
 * each list into 32-bit words and comparing the two runs. isUnchanged picks the parts that count
 * for its extent and hands them to a Fingerprint, whose overloads of add break them down to single
 * numbers in next_. The words carry no types or names, so two lists compare rightly only because
 * the parts go in by a fixed order, with counts and kinds written ahead of whatever varies. A new
 * field that affects the pixels has to be added here, or a change in it goes unseen.
 */
#include "platform/render/still_scene.h"

#include <bit>

#include "platform/render/glyph_atlas.h"

namespace engine::render {
namespace {

/// Everything that a draw list draws with, word by word. Meshes never change once made, so a mesh is its serial.
class Fingerprint {
public:
    // The vector is borrowed and has to outlive this object. Emptying it keeps its storage, so
    // later prints of similar length need no new memory.
    explicit Fingerprint(std::vector<std::uint32_t>& words) : words_(words) { words_.clear(); }

    void add(std::uint32_t word) { words_.push_back(word); }
    // Compares bits, not values: 0 and -0 count as a change, while a NaN equals itself when its
    // bits are the same.
    void add(float value) { add(std::bit_cast<std::uint32_t>(value)); }
    void add(Vec2 v) { addAll({v.x, v.y}); }
    void add(Vec3 v) { addAll({v.x, v.y, v.z}); }
    void add(Quat q) { addAll({q.x, q.y, q.z, q.w}); }
    void add(Color c) { addAll({c.r, c.g, c.b, c.a}); }
    void add(const Affine& a) {
        for (const Vec3 axis : {a.x, a.y, a.z, a.origin}) add(axis);
    }
    // The length goes first, so that "ab" before "c" cannot give the same words as "a" before
    // "bc".
    void add(std::string_view text) {
        add(static_cast<std::uint32_t>(text.size()));
        for (const char letter : text) add(static_cast<std::uint32_t>(static_cast<unsigned char>(letter)));
    }

    void add(const View& view) {
        add(view.eye);
        add(view.rotation);
        add(view.fromWorld);
        add(view.spread);
        add(view.pixels);
    }
    void add(const Lighting& lighting) {
        for (const Color color : {lighting.shade, lighting.light, lighting.sky, lighting.horizon}) add(color);
    }
    void add(const MeshDraw& draw) {
        // The mesh is read through its pointer, which must not be null.
        add(draw.mesh->serial());
        add(draw.instance.toWorld);
        add(draw.instance.tint);
        add(draw.instance.outlineWidth);
        // Merged or not, a tree draws the same pixels; but whether it is one is part of the order.
        add(static_cast<std::uint32_t>(draw.tree != nullptr));
    }
    // With the count in front, a mesh that moves from the end of one list to the start of the next
    // changes the words.
    void add(const std::vector<MeshDraw>& draws) {
        add(static_cast<std::uint32_t>(draws.size()));
        for (const MeshDraw& draw : draws) add(draw);
    }
    void add(const std::vector<PictureDraw>& pictures) {
        add(static_cast<std::uint32_t>(pictures.size()));
        for (const PictureDraw& picture : pictures) {
            add(picture.plane);
            addTexture(picture.color);
            addTexture(picture.depth);
            addAll({picture.texels.x, picture.texels.y});
        }
    }
    void add(const std::vector<CardDraw>& cards) {
        add(static_cast<std::uint32_t>(cards.size()));
        for (const CardDraw& card : cards) {
            add(card.plane);
            addTexture(card.texture);
            addAll({card.texels.x, card.texels.y, card.texels.width, card.texels.height});
            add(card.tint);
        }
    }
    void add(const GhostDraw& ghost) {
        add(ghost.meshes);
        add(static_cast<std::uint32_t>(ghost.overlaps));
    }
    void add(const ImageDraw& image) {
        add(image.plane);
        addTexture(image.texture);
        add(image.color);
    }
    void add(const TextDraw& text) {
        // Glyphs are read from the atlas, so a change to the atlas makes every text that is
        // printed count as changed, even when its letters are the same.
        addTexture(atlasTexture());
        add(text.plane);
        add(text.text);
        add(text.size);
        add(text.color);
        add(static_cast<std::uint32_t>(text.outlined));
    }
    // Goes by the rungs and not by the address, so a trail changed in place is noticed. The
    // pointer must not be null.
    void add(const Trail* trail) {
        add(static_cast<std::uint32_t>(trail->rungs.size()));
        for (const Trail::Rung& rung : trail->rungs) {
            add(rung.start);
            add(rung.end);
        }
    }

private:
    /// A texture by its name and its last change, so that only what the scene draws with counts: the pictures that a
    /// screen draws over frames, and the glyphs of its canvases, leave its scene as it was.
    void addTexture(GLuint texture) {
        // The name alone would miss a texture that was drawn anew under the same name.
        add(static_cast<std::uint32_t>(texture));
        add(lastChangeOf(texture));
    }
    void addAll(std::initializer_list<float> values) {
        for (const float value : values) add(value);
    }

    std::vector<std::uint32_t>& words_;
};

}  // namespace

// Compares with the call just before, whatever that one returned. After forget() the remembered
// words are empty while a print has at least those of the view, so the answer is false.
bool StillScene::isUnchanged(const DrawList& list) {
    Fingerprint print(next_);
    print.add(list.view);
    print.add(list.lighting);
    print.add(list.scenery);
    print.add(list.cards);
    if (extent_ == Extent::Backdrop) {
        const std::size_t behind = list.blendedBehind();
        print.add(static_cast<std::uint32_t>(behind));
        // The first entries up to that count must hold a MeshDraw: std::get throws on any other
        // kind.
        for (std::size_t i = 0; i < behind; ++i) print.add(std::get<MeshDraw>(list.blended[i].what));
    } else {
        print.add(list.shadows);
        print.add(list.figures);
        print.add(list.pictures);
        for (const BlendedDraw& draw : list.blended) {
            // The kind goes first, so that two kinds which happen to print the same words still
            // differ.
            print.add(static_cast<std::uint32_t>(draw.what.index()));
            std::visit([&](const auto& what) { print.add(what); }, draw.what);
        }
    }
    // The new words are kept even when the answer is false, and the old vector becomes the space
    // for the next print.
    std::swap(last_, next_);
    return !list.isEmpty() && last_ == next_;
}

}  // namespace engine::render
