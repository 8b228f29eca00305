#pragma once

// The in-stage canvas, which is `GameUI::objUI` while a stage runs.

void buildHud();
/// Shows the local fighter's gauges, and the buttons of the moves it has.
void updateHudGauges();
void showBossBar();
void hideBossBar();
