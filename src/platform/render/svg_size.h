#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace engine::render {

/// The size that an SVG document's root element gives in whole pixels, read from the head of the document. None when
/// it gives it in any other way (in units, as a share, as a fraction, by its view box alone) or the root does not
/// close within the head: only rasterising the file tells then.
std::optional<Vec2> plainSvgSize(std::string_view head);

/// The same, of the first kilobyte of a file.
std::optional<Vec2> plainSvgFileSize(const std::string& file);

/// The size of an SVG file as rasterising it at its own size finds it; zero when it cannot be read.
Vec2 rasterisedSvgSize(const std::string& file);

}  // namespace engine::render
