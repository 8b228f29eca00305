// Real processes, really killed while they save.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>

#include "director/game_ui.h"
#include "tests/saves/profile_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr int kKills = 200;
/// A moment that no write lasts until.
constexpr double kTooLate = 100'000;

/// Marks values at both ends of the record, so that a mixture of two saves matches neither.
void stamp(GameSave& record, int generation) {
    record.myCoin = record.playCount = generation;
    record.charTryCount.fill(generation % 2);
}

/// The kernel's timer hits the moment however busy the machine is; a parent's kill() would come too late.
void dieIn(nanoseconds delay) {
    sigevent death{.sigev_signo = SIGKILL, .sigev_notify = SIGEV_SIGNAL};
    const itimerspec when{.it_value = {delay.count() / std::nano::den, delay.count() % std::nano::den + 1}};
    timer_t timer;
    if (timer_create(CLOCK_MONOTONIC, &death, &timer) != 0 || timer_settime(timer, 0, &when, nullptr) != 0) _exit(1);
}

/// What a victim leaves for its parent.
struct Diary {
    bool wasSaveFinished = false;
    /// How long the last finished write took.
    nanoseconds writeTime = std::chrono::milliseconds(1);
};

class Kills : public EmptyProfile {
protected:
    ~Kills() override { munmap(&diary, sizeof(Diary)); }

    /// `moment` is in units of a write's duration. Returns whether the save was finished first.
    bool killWhileSaving(int generation, double moment) {
        diary.wasSaveFinished = false;
        const pid_t victim = fork();
        if (victim == 0) {
            stamp(record, generation);
            GameUI::saveRecord();
            const Clock::time_point start = Clock::now();
            dieIn(std::chrono::duration_cast<nanoseconds>(diary.writeTime * moment));
            engine::flushPreferences();
            diary = {.wasSaveFinished = true, .writeTime = Clock::now() - start};
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(victim, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return diary.wasSaveFinished;
    }

    Diary& diary = *new (mmap(nullptr, sizeof(Diary), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Diary;
};

TEST_F(Kills, LeaveTheOldRecordOrTheNewOne) {
    GameUI::loadRecord();
    restart();
    GameUI::loadRecord();

    std::mt19937 random(1);
    std::uniform_real_distribution someMoment(0.0, 1.2);
    int keptOld = 0, tookNew = 0;
    for (int generation = 1, kills = 0; kills < kKills; ++generation) {
        const GameSave before = record;
        GameSave after = record;
        stamp(after, generation);
        // Now and then a save runs to its end, which shows how long one takes.
        const bool wasFinished = killWhileSaving(generation, generation % 20 == 1 ? kTooLate : someMoment(random));
        kills += !wasFinished;

        // This process has nothing of its own to write, so it finds the file as the victim left it.
        restart();
        GameUI::loadRecord();
        ASSERT_TRUE(record == after || (record == before && !wasFinished))
            << "save " << generation << " left " << record.ToString();
        if (!wasFinished) ++(record == after ? tookNew : keptOld);
    }
    std::cout << keptOld << " kills kept the old record, " << tookNew << " came after the new one was in place\n";
    EXPECT_GT(keptOld, 0);
}

}  // namespace
