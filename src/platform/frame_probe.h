#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A frame timed piece by piece, to tell what makes a rare long one. Off unless a tool turns it on, and then cheap: a
// clock read at each mark, and a count of what the frame makes.
namespace engine::probe {

using Clock = std::chrono::steady_clock;

struct FrameRecord {
    struct Piece {
        std::string name;
        /// Since the mark before it.
        double ms;
        /// Of them, on the marking thread's processor: the rest it waited, for the driver or for a processor.
        double ranMs;
    };
    /// Each piece in order.
    std::vector<Piece> pieces;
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
    /// What the frame made or handed over, by kind (meshes, glyphs, bytes uploaded), in the order first met.
    std::vector<std::pair<std::string_view, double>> made;
};

/// A call into the driver shorter than this goes into the frame's total alone.
constexpr double kSlowCallMs = 2;

inline bool isOn = false;
/// While on, a driver call that may work or wait has the calling thread's own time read too, a call into the system
/// (about a microsecond) before it and after.
inline bool timesCallsRan = true;
/// While on, each piece that hands drawing over waits for the rasteriser to finish it, and that wait is a piece of its
/// own, named as the piece with " rasterised" after it: with one rasteriser thread, what the rasteriser spent on it.
inline bool waitsForRasteriser = false;

void beginFrame();
/// Ends the piece of the frame since the last mark.
void mark(const char* piece);
/// A driver call that has just returned after `milliseconds`, `ranMs` of them on the processor (negative if unknown).
void noteCall(const char* name, double milliseconds, double ranMs);
void addToTally(std::string_view kind, double amount);
/// Adds `amount` to what the frame made of `kind`, named by text that lives as long as the program. From any thread;
/// off, a test of a flag.
inline void tally(std::string_view kind, double amount = 1) {
    if (isOn) addToTally(kind, amount);
}
FrameRecord endFrame();

}  // namespace engine::probe
