#pragma once

// What the local player's fighter has done, for the score and the achievements.
void countMyKill();
void countMyDeath();
