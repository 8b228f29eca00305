#pragma once

#include <string>
#include <vector>

/// With HITCH_LOG naming a file, each frame that the game runs is timed piece by piece, and every one longer than
/// HITCH_LOG_MS (25 by default), or whose main thread ran at least HITCH_LOG_CPU_MS, is added to that file as a line:
/// the place, when it began on the steady clock, the frame's pieces, its calls into the driver that took over 2 ms, and
/// how long each of the process's threads ran and waited to run meanwhile. With HITCH_SHOTS naming a folder as well,
/// the first frames of each state are saved there as pictures.
void openHitchLog();
/// As openHitchLog, and every frame is timed piece by piece whether or not there is a log, so that a case can tell
/// where the time of its longest frame went.
void watchHitches();
/// For a case that times frames in its own way: the frames from now on are left alone, until watchHitches.
void stopWatchingHitches();
/// Where the frames from now on are taken, for the log; the frames before are forgotten.
void setHitchPlace(std::string place);
/// Of the frames since the place was set, the one that took the longest of `frames` (their times in milliseconds):
/// where its time went, in a line short enough for a case's label. The log, if any, has it whole.
std::string describeLongestFrame(const std::vector<double>& frames);

/// For a child that StartUp times, whose log tells what it does before its first frame, from the moment its parent
/// starts it: the parent notes that moment as it starts one, the child begins as soon as it runs and ends before the
/// first frame.
void noteChildStarting();
void beginStartUpLog();
void endStartUpLog();
