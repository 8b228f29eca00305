#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A frame timed piece by piece, to tell what makes a rare long one. Off unless a tool turns it on, and then cheap: a
// clock read at each mark.
namespace engine::probe {

using Clock = std::chrono::steady_clock;

struct FrameRecord {
    /// Each piece in order, with its milliseconds since the mark before it.
    std::vector<std::pair<std::string, double>> pieces;
    struct Call {
        std::string name;
        double ms;
        /// Of them, on the calling thread's processor; negative when not known.
        double ranMs;
        /// The piece of the frame that it fell in, counted from 0 in `pieces`: the one whose mark came after it.
        std::size_t piece;
    };
    /// Single calls into the graphics driver that took longer than kSlowCallMs.
    std::vector<Call> slowCalls;
    double callsMs = 0;
    int calls = 0;
};

/// A call into the driver shorter than this goes into the frame's total alone.
constexpr double kSlowCallMs = 2;

inline bool isOn = false;
/// While on, each piece that hands drawing over waits for the rasteriser to finish it, and that wait is a piece of its
/// own, named as the piece with " rasterised" after it: with one rasteriser thread, what the rasteriser spent on it.
inline bool waitsForRasteriser = false;

void beginFrame();
/// Ends the piece of the frame since the last mark.
void mark(const char* piece);
/// A driver call that has just returned after `milliseconds`, `ranMs` of them on the processor (negative if unknown).
void noteCall(const char* name, double milliseconds, double ranMs);
FrameRecord endFrame();

}  // namespace engine::probe
