#pragma once

#include "platform/gui.h"
#include "platform/render/gl.h"

// Glyphs are kept as distance fields, 0.5 on their edge and more inside, so one copy serves every size and outline.
namespace engine::render {

constexpr int kAtlasSide = 2048;
constexpr int kAtlasTexelsPerEm = 64;
/// How far outside a glyph its field reaches, in ems: the limit of an outline's width.
constexpr float kFieldReach = 0.25f;
/// The change of the field over one unit of texture coordinates.
constexpr float kFieldSlope = 0.5f * kAtlasSide / (kFieldReach * kAtlasTexelsPerEm);

struct Glyph {
    /// In ems from the pen on the baseline, with y down. Empty for a blank.
    Rect area;
    Rect texels;
};

const Glyph& glyphOf(const Font& font, char32_t character);
/// Starts making the glyphs of every font that most texts use, on a thread of its own, so that the first frame of a
/// screen need not. Call it once, after the fonts have opened.
void prepareGlyphs();
/// Puts the glyphs made ahead since the last call into the atlas. Called at the start of a frame, while no drawing
/// waits on the atlas: a change to a texture in use would wait for the drawing.
void beginGlyphFrame();
GLuint atlasTexture();

}  // namespace engine::render
