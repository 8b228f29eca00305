/*
 * Tests the dialogs that upload a save and fetch it back by id and code, by typing and clicking in
 * the real game. The fixture runs a TransferService on a temporary folder and points the settings
 * at it; tests that need bad, failing or slow replies build a ScriptedServer, which points the
 * settings at itself instead. Results are read from the dialog's fields, from whether the dialog
 * still exists, and from GameSave::instance(), compared with the two records kept in SetUp. The
 * last test needs no dialog and checks how server addresses become a protocol and flags.
 */
#include "saves/transfer_dialog.h"

#include <httplib.h>

#include <atomic>
#include <future>

#include "online/servers.h"
#include "platform/assets.h"
#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "server/transfer/transfer_service.h"
#include "tests/online/online_game.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/common/temp_folder.h"

namespace {

void useServerAt(int port) {
    engine::overrideSettings(R"({"servers": {"transfer": "http://)" + loopbackAddress(port) + R"("}})");
}

// Builds the reply to a successful fetch. Base64 has no quotes or backslashes, so the text can go
// between JSON quotes as it is.
std::string okReply(const GameSave& record) {
    return R"({"state": "ok", "record": ")" + engine::encodeBase64(record.ToBytes()) + R"("})";
}

/// A server that says what the test tells it to.
class ScriptedServer {
public:
    explicit ScriptedServer(httplib::Server::Handler answer) {
        http_.Post(".*", [this, answer](const httplib::Request& request, httplib::Response& response) {
            // Counted before the answer is worked out, so a test can see a request whose reply is
            // still held back.
            ++requests;
            answer(request, response);
        });
        http_.set_keep_alive_max_count(1);
        // The port is bound before the thread starts listening, so the settings can already name
        // it.
        useServerAt(http_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { http_.listen_after_bind(); });
        waitUntil([this] { return http_.is_running(); });
    }
    // Stopping makes listen_after_bind return. Members are destroyed in reverse order, so thread_
    // is joined before http_ goes; swapping the two declarations would break that.
    ~ScriptedServer() { http_.stop(); }

    std::atomic<int> requests = 0;

private:
    httplib::Server http_;
    std::jthread thread_;
};

class TransferDialog : public testing::Test {
protected:
    void SetUp() override {
        launchGame();
        useServerAt(service.port());
        runFrames(2);
        // The two records differ in myCoin alone, which tells a fetched save from the one in play.
        richer = original = GameSave::instance();
        richer.myCoin = 4321;
    }

    void open(const char* name) {
        dialog = engine::clone(engine::findTemplate(name));
        runFrames(2);
    }

    std::string text(const char* field) const { return dialog->find<engine::InputField>(field)->text; }

    void fetch(const std::string& id, const std::string& code) {
        typeInto("InputFieldID", id);
        typeInto("InputFieldCODE", code);
        press(dialog->find("btnRetrieve"));
    }

    // Declared before the service, so the folder outlives the server that writes into it.
    TempFolder folder;
    server::TransferService service{{.dataFolder = folder.path()}};
    // Turns false once the dialog is destroyed, which is how the tests notice that it has closed.
    Ref<Object> dialog;
    GameSave original, richer;
};

TEST_F(TransferDialog, ProgressTravelsByIdAndCodeAndTheCodeIsNeverLogged) {
    engine::setLogEnabled(true);
    testing::internal::CaptureStderr();
    GameSave::instance() = richer;
    open("uiTransferSave");
    ASSERT_TRUE(playUntil([&] { return !text("InputFieldCODE").empty(); }));
    // Copied now, because the next press closes the dialog that holds the fields.
    const std::string id = text("InputFieldID"), code = text("InputFieldCODE");
    EXPECT_EQ(engine::preferenceText("Transfercode"), code);
    press(dialog->find("btnOK"));

    GameSave::instance() = original;
    // Stores the original record, so that loadRecord further down finds the richer coins only if
    // the fetch itself saved them.
    GameUI::saveRecord();
    open("uiTransferLoad");
    fetch(id, "WRONG");
    ASSERT_TRUE(playUntil([&] { return text("InputFieldCODE") == "WRONG ID / CODE"; }));
    EXPECT_EQ(GameSave::instance(), original);
    // A space before the id, as pasting may leave, must not spoil the fetch.
    fetch(" " + id, code);
    ASSERT_TRUE(playUntil([&] { return !dialog; }));

    // Empties the record in memory, so the coins checked below must come from storage.
    GameSave::instance() = {};
    GameUI::loadRecord();
    EXPECT_EQ(GameSave::instance().myCoin, richer.myCoin);
    const std::string log = testing::internal::GetCapturedStderr();
    // Proves that the log was captured at all; without it, the missing code would show nothing.
    EXPECT_NE(log.find("uiTransferLoad"), std::string::npos);
    EXPECT_EQ(log.find(code), std::string::npos);
}

TEST_F(TransferDialog, ALaterUploadKeepsItsIdAndCodeUnlessTheServerHasForgottenThem) {
    // The service starts on an empty folder and knows no id 77, so the upload has to end with a
    // new id, the first being 1.
    engine::setPreference("Transferid", 77);
    engine::setPreference("Transfercode", "FORGOTTEN");
    open("uiTransferSave");
    ASSERT_TRUE(playUntil([] { return engine::preferenceInt("Transferid") == 1; }));
    const server::RecordStore::Claim claim{1, engine::preferenceText("Transfercode")};
    press(dialog->find("btnNo"));

    GameSave::instance() = richer;
    open("uiTransferSave");
    // A second store on the service's folder looks up the old claim. It finds the richer record
    // only if the second upload reused the same id and code.
    server::RecordStore store(folder.path());
    EXPECT_TRUE(playUntil([&] { return store.find(claim) == uiTransfer::getRecordString(); }));
    EXPECT_EQ(text("InputFieldCODE"), claim.code);
}

TEST_F(TransferDialog, TheKeyboardAloneFillsTheFieldsAndCloses) {
    waitForScreen();
    open("uiTransferLoad");
    // Return enters the field, the text is typed, Return leaves it and Down moves on. Two rounds
    // therefore fill both fields and end on btnRetrieve.
    for (const char* typed : {"42", "CODE"}) {
        tapKey(engine::Key::Return);
        engine::virtual_input::typeText(typed);
        tapKey(engine::Key::Return);
        tapKey(engine::Key::Down);
    }
    EXPECT_EQ(text("InputFieldID") + " " + text("InputFieldCODE"), "42 CODE");
    EXPECT_EQ(engine::selectedObject(), dialog->find("btnRetrieve"));
    tapKey(engine::Key::Escape);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(GameUI::state, GameUI::ST_TITLE);
}

TEST_F(TransferDialog, BadInputSendsNothingAndBadRepliesChangeNothing) {
    const std::string replies[] = {"<html>",
                                   "[]",
                                   R"({"state": 1})",
                                   R"({"state": "ok"})",
                                   R"({"state": "ok", "record": "*"})",
                                   R"({"state": "ok", "record": "AAAA"})"};
    ScriptedServer server([&](const httplib::Request& request, httplib::Response& response) {
        // The id typed into the dialog picks the reply, so id 0 gets the first one and id 5 the
        // last.
        response.body = replies[std::stoi(request.get_param_value("id"))];
    });
    open("uiTransferLoad");
    // A letter in the id and an empty code are both turned down in the dialog, so the request
    // count stays at 0.
    fetch("12a", "CODE");
    EXPECT_EQ(text("InputFieldID"), "MUST BE A NUMBER");
    fetch("12", "");
    EXPECT_EQ(text("InputFieldCODE"), "WRONG ID / CODE");
    EXPECT_EQ(server.requests, 0);

    // A press sends nothing until the last reply has been dealt with, so one more round proves the last one was.
    for (int round = 0; round <= std::ssize(replies); ++round) {
        const int before = server.requests;
        fetch(std::to_string(round % std::size(replies)), "CODE");
        // The press is repeated while waiting, since one made too early is ignored. With six
        // replies, rounds 0 to 5 ask for each in turn and round 6 asks for id 0 again.
        ASSERT_TRUE(waitUntil([&] { return server.requests > before; }, [&] { press(dialog->find("btnRetrieve")); }));
        ASSERT_EQ(GameSave::instance(), original) << round;
    }
}

TEST_F(TransferDialog, ARequestIsRepeatedAfterErrorsAndWhatComesIsRepaired) {
    // The region and the character do not exist, so the original values are expected to stay. The
    // two levels are too high and are expected to be cut to their limits instead.
    richer.regionID = 99;
    richer.equipListChar = {"charnobody"};
    richer.weaponLevel[0] = 6'000'000;  // its upgrade price would overflow
    richer.charLevel[0] = 100'000;      // its health would be more than peers accept
    std::atomic<int> failuresLeft = 3;
    const ScriptedServer server([&](const httplib::Request&, httplib::Response& response) {
        // The counter goes 3, 2, 1, 0, so three requests fail and the fourth succeeds. The
        // failures carry a full record as well, so the status alone must make the game ask again.
        response.status = failuresLeft-- > 0 ? 503 : 200;
        response.body = okReply(richer);
    });
    open("uiTransferLoad");
    fetch("1", "CODE");
    ASSERT_TRUE(playUntil([&] { return !dialog; }));
    EXPECT_EQ(server.requests, 4);
    EXPECT_EQ(GameSave::instance().myCoin, richer.myCoin);
    EXPECT_EQ(GameSave::instance().regionID, original.regionID);
    EXPECT_EQ(GameSave::instance().equipListChar, original.equipListChar);
    EXPECT_EQ(GameSave::instance().weaponLevel[0], GameUI::MAX_WEAPON_LV);
    EXPECT_EQ(GameSave::instance().charLevel[0], 9'999);
}

TEST_F(TransferDialog, ARefusedRequestIsMadeAgainOnlyAfterTheWaitThatTheServerAsksFor) {
    std::atomic<int> refusalsLeft = 1;
    const ScriptedServer server([&](const httplib::Request&, httplib::Response& response) {
        if (refusalsLeft-- > 0) {
            response.status = 429;
            response.set_header("Retry-After", "3");
            return;
        }
        response.body = okReply(richer);
    });
    open("uiTransferLoad");
    fetch("1", "CODE");
    ASSERT_TRUE(playUntil([&] { return server.requests > 0; }));
    // Read once the first request has reached the server. The dialog may close no sooner than 3
    // seconds later, after exactly one more request.
    const float askedAt = engine::realTime();
    ASSERT_TRUE(playUntil([&] { return !dialog; }));
    EXPECT_EQ(server.requests, 2);
    EXPECT_GE(engine::realTime() - askedAt, 3.0f);
    EXPECT_EQ(GameSave::instance().myCoin, richer.myCoin);
}

TEST_F(TransferDialog, ClosingInMidRequestOrWithADeadServerLeavesTheRecordAlone) {
    std::promise<void> closed;
    {
        const ScriptedServer server(
            [&, signal = closed.get_future().share()](const auto&, httplib::Response& response) {
                // Holds the reply until the dialog has been closed. The limit of 20 seconds keeps
                // a failed test from hanging when the promise is never set.
                signal.wait_for(std::chrono::seconds(20));
                response.body = okReply(richer);
            });
        open("uiTransferLoad");
        fetch("1", "CODE");
        ASSERT_TRUE(playUntil([&] { return server.requests > 0; }));
        // A second press while the first request is pending must not send another, hence the count
        // of 1 below.
        press(dialog->find("btnRetrieve"));
        press(dialog->find("btnNo"));
        closed.set_value();
        EXPECT_EQ(server.requests, 1);
    }
    // The server went with the block above, but the settings still name its port, so this request
    // gets no answer. The dialog must still close and take its overlay with it.
    open("uiTransferLoad");
    fetch("1", "CODE");
    runFrames(60);
    press(dialog->find("btnNo"));
    EXPECT_FALSE(dialog || GameUI::objPopupOverlay);
    EXPECT_EQ(GameSave::instance(), original);
}

TEST(ServerSettings, OnlyLoopbackAddressesAskForALocalServerAndOtherHostsGetHttps) {
    EXPECT_EQ(localServerFlags(), "--relay-port 27810 --http-port 27811");
    engine::overrideSettings(R"({"servers": {"transfer": "example.org:1", "regions": {"us": "example.org:2"}}})");
    EXPECT_EQ(transferServer().protocol, "https");
    EXPECT_EQ(localServerFlags(), "--relay-port 27810 --http-port 0");
    // The expected flags rest on overrides adding up. After the first one, us and transfer are
    // elsewhere but other regions are still local, so the relay port stays; this one moves the
    // remaining regions, so no flag is left.
    engine::overrideSettings(R"({"servers": {"regions": {"asia": "a:1", "jp": "b:1", "eu": "c:1"}}})");
    EXPECT_EQ(localServerFlags(), "");
}

}  // namespace
