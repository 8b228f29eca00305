#pragma once

#include <string>

// What the main loop needs of the services.
namespace engine {

/// Call once, before the game starts. An empty folder means the default profile; an empty file name means the
/// profile's "settings.json", if there is one. Throws std::runtime_error, with one line for the user.
void openServices(const std::string& profileFolder, const std::string& settingsFile);

/// Once a frame: runs the services' timers and delivers their callbacks.
void pumpServices();
/// Last in a repaint: draws achievement notices, the achievements screen and the advert.
void drawServices();
/// True while a service fills the screen, when the game should get no input.
bool servicesHoldInput();

}  // namespace engine
