/*
 * Checks the binary form of a saved game against sample files from another writer, and the text
 * form that ToString() gives. The samples must decode to the values in their JSON twins and encode
 * to the same bytes. The malformed cases are made by tampered(), which swaps one byte sequence in
 * a good record, so that each one breaks a single rule.
 */
#include <gtest/gtest.h>

#include "platform/json.h"
#include "saves/record_fields.h"
#include "tests/support/files.h"

namespace {

using namespace std::string_literals;

std::string sample(const std::string& name) {
    return readFile(testData("interop/" + name));
}

/// The five-fighter record with the last occurrence of `from` replaced.
std::string tampered(const std::string& from, const std::string& to) {
    std::string bytes = sample("roster-of-five.bin");
    // `from` has to occur in the sample: if rfind() finds nothing, replace() throws. Searching
    // from the end matters for short byte patterns, which may also occur earlier by chance.
    return bytes.replace(bytes.rfind(from), from.size(), to);
}

TEST(RecordFormat, ReadsAnotherWritersRecordsAndWritesTheSameBytes) {
    for (const std::string name : {"blank", "roster-of-four", "roster-of-five", "roster-of-ten"}) {
        SCOPED_TRACE(name);
        const auto expected = engine::parseJson(sample(name + ".json"), name);
        const auto record = GameSave::FromBytes(sample(name + ".bin"));
        ASSERT_TRUE(record);
        // Runs over the fields as the code lists them; at() throws for a field that the JSON does
        // not have.
        forEachField(*record, [&]<class Field>(const char* key, const Field& field) {
            EXPECT_EQ(field, expected.at(key).template get<Field>()) << key;
        });
        EXPECT_EQ(record->ToBytes(), sample(name + ".bin"));
    }
}

TEST(RecordFormat, CarriesRostersOfEveryLength) {
    GameSave record;
    for (int length = 0; length <= GameSave::kRosterSlots; ++length) {
        // Checked before the append, so the pass for `length` sees exactly that many names, from
        // none up to a full roster.
        EXPECT_EQ(GameSave::FromBytes(record.ToBytes()), record) << length;
        record.equipListChar.emplace_back(40 * length, 'x');  // past the one-byte length prefix too
    }
}

TEST(RecordFormat, FollowsAReferenceToANameWrittenEarlier) {
    // The name's own entry, with its length 9, gives way to a reference to entry 13, which holds
    // \"charpaul\". The literal is split before \"charricky\" because the c would otherwise be
    // read as another hex digit, and the s suffix keeps the zero bytes.
    const auto record = GameSave::FromBytes(tampered("\x06\x10\0\0\0\x09"s + "charricky", "\x09\x0d\0\0\0"s));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->equipListChar.back(), "charpaul");
}

TEST(RecordFormat, RefusesEveryTruncation) {
    const std::string whole = sample("roster-of-five.bin");
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(GameSave::FromBytes(whole.substr(0, length))) << length;
}

TEST(RecordFormat, RefusesMalformedRecordsWithAnErrorLine) {
    const std::string stages = "\x0f\x03\0\0\0"s;
    // The array's length is four bytes, lowest first. The short array drops one value along with
    // lowering the length from 4 to 3, so everything after it still lines up and only the length
    // is wrong. The huge length is 2147483647 and the negative one -1; both must be refused as
    // well, not used as a size.
    const std::pair<const char*, std::string> cases[] = {
        {"another class", tampered("GameSave", "GameSavf")},
        {"a short array", tampered(stages + "\x04\0\0\0\x08\x03\0\0\0"s, stages + "\x03\0\0\0\x08"s)},
        {"a huge array", tampered(stages + "\x04\0\0\0"s, stages + "\xff\xff\xff\x7f")},
        {"a negative length", tampered(stages + "\x04\0\0\0"s, stages + "\xff\xff\xff\xff")},
        {"an array of another type", tampered(stages + "\x04\0\0\0\x08"s, stages + "\x04\0\0\0\x0b"s)},
        {"a dangling reference", tampered(stages, "\x0f\x63\0\0\0"s)},
        {"a list longer than its items", tampered("\x09\x0b\0\0\0\x05"s, "\x09\x0b\0\0\0\x09"s)},
        {"too many nulls", tampered("\x0d\x03\x0b", "\x0d\x04\x0b")},
        {"a huge name", tampered("\x09"s + "charricky", "\xff\xff\xff\xff\x07")},
    };
    for (const auto& [fault, bytes] : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GameSave::FromBytes(bytes)) << fault;
        // A refusal has to be reported too, so an empty result without this line on stderr fails.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Error when reading stream: "), std::string::npos)
            << fault;
    }
}

TEST(RecordText, ListsTheFieldsInOrder) {
    const std::string text = GameSave().ToString();
    EXPECT_TRUE(text.starts_with("[GameSave: regionID=0, qualityLevel=0, hasRated=False, hasSound=True, ")) << text;
    EXPECT_NE(text.find(", unlockedStageID=0|0|0|0, equipListChar=, hasOutfit=False|"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("|0, isFullUnlock=False]")) << text;
}

}  // namespace
