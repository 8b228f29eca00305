#pragma once

namespace engine::render {

/// Whether the software rasteriser's shader cache on disk may still lack kinds of drawing that the game draws: a start
/// compiled some, and no start since has found every kind there. One probe cannot tell: a start that ends within a
/// second or two of compiling them leaves some unwritten, and the two starts after a first one, however long it ran,
/// each compiled a few kinds again in its first frames that the probe's kind did not show, as measured. Kept in the
/// user's cache folder, since that cache serves every profile; without one, nothing is kept and no start is held
/// unsettled.
bool mayLackKinds();
void recordMayLackKinds(bool mayLack);

}  // namespace engine::render
