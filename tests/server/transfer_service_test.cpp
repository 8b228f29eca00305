// The service as the game's own HTTP client and curl see it.
#include "server/transfer/transfer_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/http.h"
#include "server/listen_error.h"
#include "tests/support/net_peer.h"
#include "tools/common/temp_folder.h"

namespace {

using nlohmann::json;

const std::string kRecord = "Kz8+/w==";
const json kFail = {{"state", "fail"}};

std::string outputOf(const std::string& command) {
    std::string output;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    for (int byte; (byte = std::fgetc(pipe.get())) != EOF;) output += static_cast<char>(byte);
    return output;
}

class Transfers : public testing::Test {
protected:
    std::string url(const std::string& request) const {
        return scheme + "://" + loopbackAddress(service->port()) + "/api/" + request;
    }

    /// The reply, or the error as a JSON string.
    json post(const std::string& request, const engine::FormFields& form) const {
        const engine::HttpPost post(url(request), form);
        EXPECT_TRUE(waitUntil([&] { return post.isDone(); }, engine::pumpHttp));
        return post.error().empty() ? json::parse(post.body()) : json(post.error());
    }

    void upload() {
        const json reply = post("transfer", {{"record", kRecord}});
        id = reply.at("id").dump();
        code = reply.at("code");
    }

    json retrieve() const { return post("retrieve", {{"id", id}, {"code", code}}); }

    TempFolder folder;
    server::TransferOptions options{.dataFolder = folder.path() / "data"};
    std::optional<server::TransferService> service{options};
    std::string scheme = "http", id, code;
};

TEST_F(Transfers, ARecordComesBackUnderItsIdAndCodeAlsoAfterAnUpdateAndARestart) {
    upload();
    EXPECT_EQ(retrieve(), (json{{"state", "ok"}, {"record", kRecord}}));
    const std::string large(60 * 1024, 'A');
    EXPECT_EQ(post("transferupdate", {{"id", id}, {"code", code}, {"record", large}}).at("state"), "ok");
    service.emplace(options);
    EXPECT_EQ(retrieve().at("record"), large);
}

TEST_F(Transfers, AWrongIdAndAWrongCodeGetTheSameAnswerAndChangeNothing) {
    upload();
    const std::string othersCode = post("transfer", {{"record", "AAAA"}}).at("code");
    const std::pair<std::string, std::string> claims[] = {
        {"999", code}, {id, othersCode}, {id + " OR 1=1", code}, {id, "' OR ''='"}, {std::string(30, '9'), code}};
    for (const auto& [claimedId, claimedCode] : claims) {
        EXPECT_EQ(post("retrieve", {{"id", claimedId}, {"code", claimedCode}}), kFail);
        EXPECT_EQ(post("transferupdate", {{"id", claimedId}, {"code", claimedCode}, {"record", "AAAA"}}), kFail);
    }
    EXPECT_EQ(retrieve().at("record"), kRecord);
}

TEST_F(Transfers, ABadFormIsRejectedAndChangesNothing) {
    upload();
    EXPECT_EQ(post("transfer", {{"other", "AAAA"}}), "HTTP status 400");
    EXPECT_EQ(post("retrieve", {{"id", id}}), "HTTP status 400");
    const std::pair<std::string, std::string> records[] = {
        {"", "400"}, {"AAA", "400"}, {"A*AA", "400"}, {"A===", "400"}, {std::string(65 * 1024, 'A'), "413"}};
    for (const auto& [record, status] : records) {
        EXPECT_EQ(post("transferupdate", {{"id", id}, {"code", code}, {"record", record}}), "HTTP status " + status);
    }
    const std::string chunked = "curl -s -o /dev/null -w '%{http_code}' -H 'Transfer-Encoding: chunked' -d record=";
    EXPECT_EQ(outputOf(chunked + std::string(65 * 1024, 'A') + " " + url("transfer")), "413");
    EXPECT_EQ(retrieve().at("record"), kRecord);
}

TEST_F(Transfers, CodesAreLongEasyToReadAndNeverOnDisk) {
    upload();
    EXPECT_GE(code.size(), 10u);
    EXPECT_EQ(code.find_first_of("0O1Il"), std::string::npos);
    std::string onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(options.dataFolder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        onDisk.append(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_NE(onDisk.find(kRecord), std::string::npos);
    EXPECT_EQ(onDisk.find(code), std::string::npos);
}

TEST_F(Transfers, ASecondServiceCannotShareThePort) {
    options.port = service->port();
    EXPECT_THROW(server::TransferService{options}, server::ListenError);
}

TEST_F(Transfers, WithACertificateItSpeaksTlsAndTheGameRefusesOneItDoesNotTrust) {
    options.certificate = folder.path() / "certificate.pem";
    options.key = folder.path() / "key.pem";
    outputOf(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 -out " +
        options.certificate + " -keyout " + options.key + " 2>&1");
    service.emplace(options);
    scheme = "https";

    const std::string trusting = "curl -s --cacert " + options.certificate + " -d record=AAAA " + url("transfer");
    EXPECT_EQ(json::parse(outputOf(trusting)).at("id"), 1);
    EXPECT_NE(post("transfer", {{"record", kRecord}}).dump().find("certificate"), std::string::npos);
}

}  // namespace
