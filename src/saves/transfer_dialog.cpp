/*
 * Moves a saved game between devices through a server, with one component serving both dialogs and
 * the object's name deciding which it is. The save dialog starts its upload as it opens: a device
 * that already holds an id and code updates that record, any other sends a new one and keeps the
 * id and code it is given. The load dialog waits for its button, posts the typed id and code, and
 * replaces the live GameSave with the record in the answer. The requests run as routines that wait
 * frame by frame, so the game goes on meanwhile.
 */
#include "saves/transfer_dialog.h"

#include <algorithm>
#include <charconv>

#include "core/common.h"
#include "director/game_ui.h"
#include "online/servers.h"
#include "platform/cipher.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "saves/game_save.h"

using engine::HttpPost;
using nlohmann::json;

namespace {

constexpr const char* kSaveDialog = "uiTransferSave";
constexpr const char* kIdField = "InputFieldID";
constexpr const char* kCodeField = "InputFieldCODE";
// The claim is found again under these two names when the dialog next opens. Under other names a
// device would lose its claim and upload a new record instead of updating the old one.
constexpr const char* kIdPreference = "Transferid";
constexpr const char* kCodePreference = "Transfercode";
// The error texts are translation keys. clearComplaint recognises an error by comparing the field
// with their translations, so a new error text must be added there too.
constexpr const char* kNoNumber = "MUST BE A NUMBER";
constexpr const char* kWrongClaim = "WRONG ID / CODE";

/// Spaces around the number and a sign in front of it are allowed.
std::optional<int> parseInt(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is removed here. "+42" gives 42, while
    // "+-5" keeps its plus and is refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "4 2" and "42a" are refused, as are an empty text and a
    // number too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A reply that is no JSON object has no fields.
class Reply {
public:
    explicit Reply(const std::string& text) {
        try {
            // When this throws, fields_ stays null, and find on a null value gives end(), so the
            // readers below need no check of their own.
            fields_ = engine::parseJson(text, "The transfer server's reply", {.maxBytes = 4 << 20});
        } catch (const engine::JsonError& fault) {
            engine::log(fault.what());
        }
    }

    std::optional<std::string> text(const char* name) const {
        const auto found = fields_.find(name);
        if (found == fields_.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    }

    std::optional<int> number(const char* name) const {
        const auto found = fields_.find(name);
        // Going through the text keeps the number exact: 12 is taken, while 12.5 or a value beyond
        // int gives nothing, where a direct conversion would cut it to fit.
        return found != fields_.end() && found->is_number() ? parseInt(found->dump()) : std::nullopt;
    }

private:
    json fields_;
};

bool hasFailed(const HttpPost& post) {
    if (!post.error().empty()) engine::log(post.error());
    return !post.error().empty();
}

/// A failed request is made again after the wait that the server asks for, within reason, and at least a second
/// later: made again at once, it asked a server that refused it or could not be reached hundreds of times a second.
float secondsBeforeRetry(const HttpPost& post) {
    constexpr long kLeastSeconds = 1, kMostSeconds = 60;
    // A server that asks for 0 seconds is asked again after 1, and one that asks for 3600 after
    // 60.
    return static_cast<float>(std::clamp(post.retryAfterSeconds(), kLeastSeconds, kMostSeconds));
}

void logUnreadableReply() {
    engine::log("The transfer server's reply could not be read");
}

void keepClaim(const Reply& reply) {
    const std::optional<std::string> code = reply.text("code");
    const std::optional<int> id = reply.number("id");
    // Both or neither: an answer that lacks one leaves the claim in memory and in the preferences
    // as it was.
    if (!code || !id) return logUnreadableReply();
    uiTransfer::savecode = *code;
    uiTransfer::id = *id;
    engine::setPreference(kIdPreference, *id);
    engine::setPreference(kCodePreference, *code);
    engine::flushPreferences();
}

// Gives nothing when either the base64 or the bytes within it cannot be read.
std::optional<GameSave> recordIn(const Reply& reply) {
    const std::optional<std::string> bytes = engine::decodeBase64(reply.text("record").value_or(""));
    return bytes ? GameSave::FromBytes(*bytes) : std::nullopt;
}

}  // namespace

void uiTransfer::onStart() {
    // Cuts off what follows the template's name: "uiTransferSave(Clone)" becomes "uiTransferSave".
    // Without a bracket, find gives npos and the whole name stays.
    myname = object().name.substr(0, object().name.find('('));
    engine::log(myname);
    const TransferServer server = transferServer();
    // Set before any routine starts, because address() builds each request from them.
    protocol = server.protocol;
    host = server.host;
    // As a popup it keeps keys and controllers from working the menu behind it.
    GameUI::setOverlay(&object(), myname == kSaveDialog ? "btnOK" : "btnEditID");
    if (myname != kSaveDialog) return;

    savecode = engine::preferenceText(kCodePreference);
    id = engine::preferenceInt(kIdPreference);
    // An empty code, or an id of -1 or 0, counts as no claim.
    const bool hasClaim = !savecode.empty() && id != -1 && id != 0;
    startRoutine(hasClaim ? SubmitRecordUpdate() : SubmitRecord());
}

// The fields are filled anew each frame, so the id and code appear as soon as keepClaim stores
// them, and anything typed over them is replaced.
void uiTransfer::onFrame() {
    if (myname != kSaveDialog) return;
    setFieldText(kIdField, std::to_string(id));
    setFieldText(kCodeField, savecode);
}

void uiTransfer::btnRetrieveRecord() {
    Common::PlayForcedSound("click");
    // A second press while a retrieval runs does nothing; RetrieveRecord clears the flag when it
    // ends.
    if (!std::exchange(isRetrieving, true)) startRoutine(RetrieveRecord());
}

void uiTransfer::quit() {
    Common::PlayForcedSound("click");
    // Stopped first, so that an answer still on its way cannot replace the record after the player
    // has left.
    stopAllRoutines();
    close();
}

// Leaves the routines alone, unlike quit, because handleRetrieval calls it from inside one. The
// overlay is removed only if it is still this dialog.
void uiTransfer::close() {
    if (GameUI::objPopupOverlay == &object()) GameUI::removeOverlay();
    engine::destroy(&object());
}

void uiTransfer::edit(const std::string& field) {
    if (auto* input = object().find<engine::InputField>(field)) input->activate();
}

void uiTransfer::clearComplaint() {
    for (engine::InputField* input : object().getAllInChildren<engine::InputField>()) {
        const bool complains =
            input->text == engine::translate(kNoNumber) || input->text == engine::translate(kWrongClaim);
        // Only the field being typed in is emptied; an error in the other one stays.
        if (complains && input->isEditing()) input->text.clear();
    }
}

std::string uiTransfer::getRecordString() {
    return engine::encodeBase64(GameSave::instance().ToBytes());
}

Routine uiTransfer::SubmitRecord() {
    while (true) {
        // The record is encoded anew on each attempt, so a retry sends the game as it stands then.
        const HttpPost post(address("transfer"), {{"record", getRecordString()}});
        do co_await engine::nextFrame();
        while (!post.isDone());
        if (!hasFailed(post)) co_return keepClaim(Reply(post.body()));
        for (const float until = engine::realTime() + secondsBeforeRetry(post); engine::realTime() < until;)
            co_await engine::nextFrame();
    }
}

Routine uiTransfer::SubmitRecordUpdate() {
    while (true) {
        const HttpPost post(address("transferupdate"),
                            {{"id", std::to_string(id)}, {"code", savecode}, {"record", getRecordString()}});
        do co_await engine::nextFrame();
        while (!post.isDone());
        if (hasFailed(post)) {
            for (const float until = engine::realTime() + secondsBeforeRetry(post); engine::realTime() < until;)
                co_await engine::nextFrame();
            continue;
        }

        const std::optional<std::string> state = Reply(post.body()).text("state");
        if (!state) logUnreadableReply();
        if (state == "ok") engine::log("update ok");
        if (state == "fail") {
            engine::log("The uploaded record was not found");
            // The old claim names no record any more, so a new one is uploaded, and its id and
            // code replace the old ones.
            startRoutine(SubmitRecord());
        }
        co_return;
    }
}

Routine uiTransfer::RetrieveRecord() {
    while (true) {
        // Read again on every attempt, so what the player corrects during the wait before a retry
        // is what gets sent.
        const std::optional<int> typedID = parseInt(fieldText(kIdField));
        const std::string typedCode = fieldText(kCodeField);
        if (!typedID) {
            setFieldText(kIdField, engine::translate(kNoNumber));
            break;
        }
        if (typedCode.empty()) {
            setFieldText(kCodeField, engine::translate(kWrongClaim));
            break;
        }
        const HttpPost post(address("retrieve"), {{"id", std::to_string(*typedID)}, {"code", typedCode}});
        do co_await engine::nextFrame();
        while (!post.isDone());
        if (hasFailed(post)) {
            for (const float until = engine::realTime() + secondsBeforeRetry(post); engine::realTime() < until;)
                co_await engine::nextFrame();
            continue;
        }
        handleRetrieval(post.body());
        break;
    }
    // Each way out of the loop is a break that leads here; a co_return inside it would leave the
    // button dead.
    isRetrieving = false;
}

void uiTransfer::handleRetrieval(const std::string& replyText) {
    const Reply reply(replyText);
    const std::optional<std::string> state = reply.text("state");
    // A state other than "ok" is the server's refusal and is shown to the player. An answer with
    // no state at all is only logged, below.
    if (state && state != "ok") {
        Common::PlayForcedSound("charrickydeath");
        engine::log("RetrieveRecord error");
        return setFieldText(kCodeField, engine::translate(kWrongClaim));
    }
    std::optional<GameSave> record = state ? recordIn(reply) : std::nullopt;
    if (!record) return logUnreadableReply();

    engine::log("Load");
    // Repaired before it takes the live record's place. Up to this point a failure leaves the
    // player's own game untouched.
    record->repair();
    GameSave::instance() = std::move(*record);
    GameUI::saveRecord();
    // Said to have succeeded once the record is on the disk, not only on its way there.
    engine::flushPreferences();
    Common::PlayForcedSound("laugh");
    close();
    GameUI::showPopupMessage("Success");
}

// The host must come without a scheme and without a slash at its end.
std::string uiTransfer::address(const std::string& request) const {
    return protocol + "://" + host + "/api/" + request;
}

std::string uiTransfer::fieldText(std::string_view field) const {
    const auto* input = object().find<engine::InputField>(field);
    return input ? input->text : "";
}

void uiTransfer::setFieldText(std::string_view field, const std::string& text) {
    if (auto* input = object().find<engine::InputField>(field)) input->text = text;
}
