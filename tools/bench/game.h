#pragma once

// The benchmarks share one game, since a process can launch only one.

/// A spread of the roster: boxers, grapplers, shooters, a beast and a robot.
constexpr const char* kCast[] = {"charjimothy",  "charsally",   "charhanger", "charbearwolf",    "charpolice",
                                 "charangelica", "charduberry", "charsphinx", "charcrushinator", "charbrock"};

/// Draws offscreen, at 1280 x 720.
void launchOnce();
/// Shows the title, whatever an earlier benchmark has left behind.
void returnToTitle();
