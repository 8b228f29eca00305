/*
 * Photographs sprites by name on a contact sheet. One Easel serves for all of them: spritesCommand
 * swaps its sprite before each shot, and onGui draws whichever is set.
 */
#include <stdexcept>

#include "platform/graphics.h"
#include "platform/render/painter.h"
#include "tools/gallery/command.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/sprite_names.h"
#include "tools/gallery/studio.h"

using namespace engine;

namespace {

constexpr std::array kFewSize{480, 400}, kManySize{200, 200};
// Up to and including this many names, counted after expansion, get the large cells.
constexpr std::size_t kMostOfFew = 12;
constexpr float kMargin = 6, kCaptionHeight = 20, kSquare = 20;
constexpr Color kSquareColors[] = {{0.42f, 0.43f, 0.50f}, {0.48f, 0.49f, 0.56f}};

/// Shows a sprite as large as fits, on a chequerboard that gives away what is transparent.
class Easel : public Component {
public:
    // Has to be set before a frame is drawn, as onGui reads it unchecked.
    const Sprite* sprite = nullptr;

    void onGui() override {
        const float width = screenWidth(), height = screenHeight();
        for (int row = 0; row * kSquare < height; ++row)
            for (int column = 0; column * kSquare < width; ++column)
                fillRect({column * kSquare, row * kSquare, kSquare, kSquare}, kSquareColors[(row + column) % 2]);
        const Vec2 own = paint::spriteSize(*sprite);
        // Leaves a strip at the bottom for the caption. A cell of 480 by 400 has room for 468 by
        // 368, so a sprite of 100 by 50 is scaled by 4.68 to 468 by 234 and drawn at 6, 73.
        const Vec2 room{width - 2 * kMargin, height - 2 * kMargin - kCaptionHeight};
        const Vec2 size = own * std::min(room.x / own.x, room.y / own.y);
        drawSprite({kMargin + (room.x - size.x) / 2, kMargin + (room.y - size.y) / 2, size.x, size.y}, sprite);
    }
};

}  // namespace

void spritesCommand(const Arguments& arguments) {
    const std::vector<std::string> names = expandNames(arguments.names, spriteNames());
    const auto [width, height] = arguments.size.value_or(names.size() <= kMostOfFew ? kFewSize : kManySize);
    ContactSheet sheet(width, height);
    Easel& easel = createObject("easel").add<Easel>();
    for (const std::string& name : names) {
        easel.sprite = findSprite(name);
        // Checked before the shot, so the easel never draws without a sprite.
        if (!easel.sprite) throw std::runtime_error("there is no sprite " + name);
        sheet.shoot(name);
    }
    sheet.save(arguments.out);
}
