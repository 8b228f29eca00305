#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/target.h"

namespace engine::render {

/// Drivers compile a shader for each kind of drawing, and a blit for each kind of target, when they first meet them:
/// tens of milliseconds each on a software rasteriser. This draws every kind, at no size, into a small target with
/// this smoothing, so that none of that falls into a frame that the player sees.
void warmUpDrawing(Smoothing smoothing);

/// Of a scene, what `rehearseScene` draws: the scenery, the shadows and about half of the figures, or the rest.
enum class Rehearsed { Backdrop, Figures };

/// Draws part of a scene into a target of a few pixels, with this smoothing, where it shows nowhere: what the first
/// drawing of a scene makes once and keeps (the merged meshes of its trees, the buffers of its figures' placed
/// vertices, the driver's first touch of each) is then made in frames under a cover, and the first frame that shows
/// the scene draws it as any later one does. The rasteriser has next to nothing to do.
void rehearseScene(DrawList list, Smoothing smoothing, Rehearsed part);

}  // namespace engine::render
