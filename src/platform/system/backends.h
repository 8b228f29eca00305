#pragma once

#include <chrono>

#include "platform/application.h"

// What the loop asks of each part of the platform layer.
namespace engine {

// render/
/// Throws std::runtime_error with a line for the user.
void openDisplay(const ApplicationOptions& options);
/// Has the driver make every kind of drawing ahead. Only once nothing else builds objects: the drawing's lights are
/// components too, and the table of objects is not shared between threads.
void warmUpDisplay();
void closeDisplay();
/// Empties the window's event queue: closing, resizing, minimising, and the devices' events. Only with a window.
void pollWindowEvents();
/// Draws the scene and readies the painter. Until it is called, and after presentFrame, painting does nothing.
/// `frameStart` is when the frame began, whose share of making the scene's meshes under a cover counts from then.
void drawWorld(std::chrono::steady_clock::time_point frameStart);
/// Hands the frame over, to be shown by `showLastFrame` once it is rasterised: the first frame and one under a cover at
/// once, one on time before the loop waits, and a late one by the next frame's drawing, whose steps and gathering run
/// meanwhile.
void presentFrame();
/// Shows the frame that waits, if one does, waiting for the rasteriser to finish it.
void showLastFrame();
enum class GuiEvent;
void setGuiEvent(GuiEvent event);
void registerGraphicsComponents();

// input/
void openInput(bool withDevices);
/// Takes in the events that arrived since the last frame.
void beginInputFrame();
/// Between these two, "went down" means since the last step rather than since the last frame.
void beginInputStep();
void endInputStep();
/// Time is stopped: what was pressed is not kept for the next step.
void dropStepInput();
/// While it is hidden, every device seems to be at rest.
void setInputHidden(bool hidden);

// ui/
void dispatchUiEvents();
void drawCanvases();
void registerUiComponents();

// physics/
void stepRigidBodies();
void reportContacts();
void registerPhysicsComponents();

// animation/
void advanceClips();
void registerAnimationComponents();

// audio/
/// Without a device the game runs silent.
void openAudio(bool withDevice);
/// Once a frame: frees a tune that has faded out and starts the one that waited for it.
void updateAudio();
void closeAudio();

// assets/
void indexAssets();

}  // namespace engine
