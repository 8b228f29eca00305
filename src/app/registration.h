#pragma once

/// Makes every component of the game known to the assets, with its fields, clip events and button handlers.
void registerGame();

// One for each folder, each in its own register_*.cpp.
void registerCore();
void registerWorld();
void registerStages();
void registerDirector();
void registerMenus();
void registerOnline();
