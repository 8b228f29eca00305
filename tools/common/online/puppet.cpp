#include "tools/common/online/puppet.h"

#include <iostream>
#include <optional>
#include <utility>

#include "platform/cipher.h"
#include "saves/game_save.h"
#include "tools/common/hands.h"
#include "tools/common/online/sight.h"
#include "tools/common/stage_run.h"

namespace {

constexpr int kOnlineRecord = 3;

/// The first word, and the rest.
std::pair<std::string, std::string> splitWord(const std::string& text) {
    const std::size_t space = text.find(' ');
    return {text.substr(0, space), space == std::string::npos ? "" : text.substr(space + 1)};
}

class Puppet {
public:
    [[noreturn]] void run() {
        beforeEachFrame([this] { keepTime(); });
        while (true) {
            if (!order_.empty()) {
                const auto [verb, argument] = splitWord(std::exchange(order_, ""));
                succeeded_ = obey(verb, argument);
                ++ordersDone_;
            }
            if (bot_) bot_->act();
            runFrames();
        }
    }

private:
    void keepTime() {
        if (frames_++ % kFramesPerBeat != 0) return;
        Sight sight = lookAround();
        sight.ordersDone = ordersDone_;
        sight.succeeded = succeeded_;
        sight.answer = std::exchange(answer_, "");
        std::cout << toLine(sight) << std::endl;
        std::string line;
        if (!std::getline(std::cin, line)) std::_Exit(0);
        if (!line.empty()) order_ = line;
    }

    bool obey(const std::string& verb, const std::string& argument) {
        if (verb == "click") return clickOn(argument);
        if (verb == "type") return std::apply(typeInto, splitWord(argument));
        if (verb == "shoot") return shoot(argument);
        if (verb == "veteran" || verb == "novice") {
            if (verb == "veteran") makeVeteran(GameSave::instance());
            GameSave::instance().unlockedStageID[kOnlineRecord] = std::stoi(argument);
        } else if (verb == "fight" || verb == "stroll" || verb == "rest") {
            // The old controller must be seen to go, so that the new one takes its slot.
            bot_.reset();
            runFrames();
            if (verb != "rest") bot_.emplace(verb == "stroll");
        } else if (verb == "describe") {
            answer_ = (bot_ ? describeBot(*bot_) + "\n" : "") + describeStage();
        } else if (verb == "record") {
            answer_ = engine::encodeBase64(GameSave::instance().ToBytes());
        } else {
            return false;
        }
        return true;
    }

    std::optional<StageBot> bot_;
    std::string order_, answer_;
    int frames_ = 0, ordersDone_ = 0;
    bool succeeded_ = true;
};

}  // namespace

void runPuppet(const RunOptions& options) {
    launchGame(options);
    // The title's first step loads the record.
    runFrames(2);
    Puppet().run();
}
