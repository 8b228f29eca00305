// Answers the game's record transfers with any bytes: both dialogs, as a player opens them, talk over loopback HTTP to
// a server that replies with the input. Seed it with replies such as {"state": "ok", "record": "..."}.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "saves/transfer_dialog.h"
#include "tools/common/game_run.h"

namespace {

std::mutex replyMutex;
std::string reply;
std::atomic<int> answers = 0;

/// Serves for as long as the process lives.
void startServer() {
    static httplib::Server http;
    http.Post(".*", [](const httplib::Request&, httplib::Response& response) {
        const std::scoped_lock lock(replyMutex);
        response.set_content(reply, "application/json");
        ++answers;
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    engine::overrideSettings(R"({"servers": {"transfer": "http://127.0.0.1:)" + std::to_string(port) + R"("}})");
    std::thread([] { http.listen_after_bind(); }).detach();
}

/// Runs frames until the server has answered once more and the game has had the time to read the answer.
void awaitAnswer(int before) {
    using namespace std::chrono_literals;
    for (int frame = 0; frame < 2000 && answers <= before; ++frame) {
        std::this_thread::sleep_for(1ms);
        runFrames();
    }
    for (int frame = 0; frame < 10; ++frame) {
        std::this_thread::sleep_for(1ms);
        runFrames();
    }
}

Ref<Object> open(const char* name) {
    Ref<Object> dialog = engine::clone(engine::findTemplate(name));
    runFrames(2);
    return dialog;
}

void close(Ref<Object>& dialog) {
    if (dialog) dialog->get<uiTransfer>()->quit();
    runFrames();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    launchGame();
    engine::setLogEnabled(false);
    startServer();
    runFrames(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        const std::scoped_lock lock(replyMutex);
        reply.assign(reinterpret_cast<const char*>(data), size);
    }
    // An upload asks as it opens; what it is told becomes the id and code of the next one.
    int before = answers;
    Ref<Object> upload = open("uiTransferSave");
    awaitAnswer(before);
    close(upload);

    Ref<Object> retrieval = open("uiTransferLoad");
    retrieval->find<engine::InputField>("InputFieldID")->text = "1";
    retrieval->find<engine::InputField>("InputFieldCODE")->text = "CODE";
    before = answers;
    retrieval->get<uiTransfer>()->btnRetrieveRecord();
    awaitAnswer(before);
    close(retrieval);
    return 0;
}
