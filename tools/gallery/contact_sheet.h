#pragma once

#include <string>
#include <vector>

#include "platform/bitmap.h"

/// A grid of captioned shots that becomes one PNG file.
class ContactSheet {
public:
    /// Makes the screen the size of a cell. With 0 columns the sheet comes out about as wide as a screen is.
    ContactSheet(int cellWidth, int cellHeight, int columns = 0);

    /// Draws the scene as it stands into the next cell, in a frame that takes no time and runs no step.
    /// With an `aspect`, the screen is the largest of that shape that fits the cell.
    void shoot(const std::string& caption = "", float aspect = 0);
    /// Makes the folder if need be. Throws std::runtime_error.
    void save(const std::string& path) const;

private:
    int cellWidth_, cellHeight_, columns_;
    std::vector<engine::Bitmap> cells_;
};
