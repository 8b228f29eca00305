#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/target.h"

namespace engine::render {

/// What `warmUpDrawing` draws: every kind, or every kind only if the first that it draws was compiled or the cache may
/// lack kinds still (`mayLackKinds`). A software rasteriser reads a kind that it compiled before back from its shader
/// cache on disk in about a millisecond, so the first frames on a target draw the rarer kinds one a frame; only with
/// that cache empty or part-written, as on the first starts, did it compile each there, 20 to 80 ms in frames that
/// showed.
enum class WarmedUp { Everything, WhereCompiled };

/// Drivers compile a shader for each kind of drawing, and a blit for each kind of target, when they first meet them:
/// tens of milliseconds each on a software rasteriser. This draws the kinds, at no size, into a small target with
/// this smoothing, so that none of that falls into a frame that the player sees.
void warmUpDrawing(Smoothing smoothing, WarmedUp kinds);

/// Of a scene, what `rehearseScene` draws: the scenery, the shadows and about half of the figures, or the rest.
enum class Rehearsed { Backdrop, Figures };

/// Draws part of a scene into a target of a few pixels, with this smoothing, where it shows nowhere: what the first
/// drawing of a scene makes once and keeps (the merged meshes of its trees, the buffers of its figures' placed
/// vertices, the driver's first touch of each) is then made in frames under a cover, and the first frame that shows
/// the scene draws it as any later one does. The rasteriser has next to nothing to do.
void rehearseScene(DrawList list, Smoothing smoothing, Rehearsed part);

}  // namespace engine::render
