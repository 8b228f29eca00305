/*
 * Collects screenshots in memory and joins them into one grid image on saving. Each shot puts a
 * temporary caption into the live scene, draws a single frame and keeps the captured bitmap, so
 * the caller arranges scene and camera beforehand. The screen size is shared with the engine and
 * stays as the last shot set it.
 */
#include "tools/gallery/contact_sheet.h"

#include <filesystem>
#include <stdexcept>

#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/gui.h"

using namespace engine;

namespace {

constexpr int kGutter = 2;
constexpr float kSheetAspect = 16.f / 9;

class Caption : public Component {
public:
    std::string text;

    void onGui() override {
        const GuiStyle style{findFont("body"), 16, kWhite, TextAnchor::LowerCenter, true};
        drawLabel({0, 0, static_cast<float>(screenWidth()), screenHeight() - 4.f}, text, style, 2);
    }
};

void paste(const Bitmap& cell, Bitmap& sheet, int left, int top) {
    for (int y = 0; y < cell.height; ++y)
        std::copy_n(cell.at(0, y), cell.width * Bitmap::kChannels, sheet.at(left, top + y));
}

}  // namespace

ContactSheet::ContactSheet(int cellWidth, int cellHeight, int columns)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), columns_(columns) {
    setScreenSize(cellWidth, cellHeight);
}

void ContactSheet::shoot(const std::string& caption, float aspect) {
    Object& label = createObject("caption");
    label.add<Caption>().text = caption;
    // Only one side shrinks. In a 640x360 cell, an aspect of 4/3 gives 480x360, and 21/9 gives
    // 640x274.
    if (aspect > 0)
        setScreenSize(std::min<int>(cellWidth_, std::lround(cellHeight_ * aspect)),
                      std::min<int>(cellHeight_, std::lround(cellWidth_ / aspect)));
    else
        setScreenSize(cellWidth_, cellHeight_);
    runFrame(0);
    cells_.push_back(captureScreen());
    // Otherwise this caption would show in the next shot too.
    destroy(&label);
}

void ContactSheet::save(const std::string& path) const {
    if (cells_.empty()) throw std::runtime_error("there is nothing to draw");
    const int count = static_cast<int>(cells_.size());
    // Solves columns * width / (rows * height) = 16/9 with rows = count / columns. Twelve cells of
    // 240x290 give the root of 25.8, about 5.08, hence 6 columns and 2 rows.
    const int fitting = static_cast<int>(std::ceil(std::sqrt(count * kSheetAspect * cellHeight_ / cellWidth_)));
    const int columns = std::min(count, columns_ > 0 ? columns_ : fitting), rows = (count + columns - 1) / columns;
    const int pitchX = cellWidth_ + kGutter, pitchY = cellHeight_ + kGutter;

    Bitmap sheet(columns * pitchX - kGutter, rows * pitchY - kGutter);
    // Makes the gutters opaque too, along with whatever part of a cell a smaller shot leaves
    // uncovered.
    for (std::size_t alpha = 3; alpha < sheet.bytes.size(); alpha += Bitmap::kChannels) sheet.bytes[alpha] = 255;
    for (int i = 0; i < count; ++i) paste(cells_[i], sheet, i % columns * pitchX, i / columns * pitchY);

    std::error_code ignored;
    // An error here can be ignored, because a folder that could not be made shows up as a failed
    // save below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (!savePng(sheet, path)) throw std::runtime_error("cannot write " + path);
}
