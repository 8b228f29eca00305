/*
 * Turns a message back into a GameSave in two passes, because a reference may come before the
 * object it names. The first pass checks the header and walks the objects up to the end mark:
 * single values go straight into the record, the other members are noted as ids, and objects are
 * filed by id. The second follows those ids and copies arrays and names into the record. Until
 * then the filed arrays and texts are views into the message, which must outlive the Reader. A
 * failed check throws, so a caller gets a complete record or none.
 */
#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>
#include <utility>
#include <variant>

#include "saves/record_fields.h"
#include "saves/record_format.h"

namespace record_format {
namespace {

/// Far beyond any real roster. Without a limit, many references to one long name would multiply a small message.
constexpr int kLongestRoster = 64;

void require(bool holds, const char* otherwise) {
    if (!holds) throw std::runtime_error(otherwise);
}

/// Hands out views of the message, never copies, and never more than is left.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}

    // The count is compared in 64 bits before it is used, so a huge declared length fails here
    // without anything being read.
    std::string_view take(std::uint64_t count) {
        require(count <= rest_.size(), "the message is cut short");
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    // Builds the value low byte first, whatever the machine's own order: 2C 01 00 00 gives 300. A
    // one-byte value is cast, so a bool is true for any byte but 0, and a Tag may hold a number
    // without a name, which the switches turn away in their default. Other types must be four
    // bytes wide, or bit_cast does not compile.
    template <class Value>
    Value next() {
        std::uint32_t bits = 0;
        int shift = 0;
        for (const unsigned char byte : take(sizeof(Value)))
            bits |= std::uint32_t{byte} << std::exchange(shift, shift + 8);
        if constexpr (sizeof(Value) == 1) {
            return static_cast<Value>(bits);
        } else {
            return std::bit_cast<Value>(bits);
        }
    }

    int count() {
        const int value = next<int>();
        require(value >= 0, "a length is negative");
        return value;
    }

    // Each byte of the length carries seven bits, lowest first, and a set top bit says that
    // another follows: AC 02 is 44 + (2 << 7) = 300. Five bytes are the limit.
    std::string_view text() {
        std::uint64_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const auto byte = next<std::uint8_t>();
            length |= std::uint64_t{byte & 0x7fu} << shift;
            if (byte < 0x80) return take(length);
        }
        throw std::runtime_error("a text's length is malformed");
    }

    int reference() {
        require(next<Tag>() == Tag::Reference, "a member is missing");
        return next<int>();
    }

    // Compares names, types and order byte for byte with the shared description, so a message with
    // one member more, or in another place, is refused.
    void expect(const std::string& bytes, const char* otherwise) {
        require(rest_.starts_with(bytes), otherwise);
        take(bytes.size());
    }

private:
    std::string_view rest_;
};

struct PrimitiveArray {
    Primitive type;
    int length;
    std::string_view bytes;
};

// Empty slots are not stored, so an array that declares a great many of them takes no more memory
// than a short one.
struct StringArray {
    int length;
    std::vector<std::pair<int, int>> entries;  // position and object id of those that are not null
};

struct List {
    int itemsID;
    int size;
};

// A mark for the object table: the content goes into record_, and the table needs to know just
// which id was the class.
struct Root {};

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    GameSave read() {
        const int rootID = readHeader();
        for (Tag tag = in_.next<Tag>(); tag != Tag::End; tag = in_.next<Tag>()) readObject(tag);
        // Called for its check alone: the header's root must be the class. Passing it also means
        // that readRoot has filled memberIDs_, on which resolveMembers relies.
        find<Root>(rootID);
        resolveMembers();
        return record_;
    }

private:
    using Object = std::variant<Root, PrimitiveArray, StringArray, List, std::string_view>;

    int readHeader() {
        require(in_.next<Tag>() == Tag::Header, "the header is missing");
        const int rootID = in_.next<int>();
        in_.next<int>();  // the id of the header array, which a record does not use
        require(in_.next<int>() == kMajorVersion && in_.next<int>() == kMinorVersion, "the version is unknown");
        return rootID;
    }

    int readObject(Tag tag) {
        const int id = in_.next<int>();
        switch (tag) {
            case Tag::Library: in_.text(); break;
            case Tag::Class: add(id, readRoot()); break;
            case Tag::SystemClass: add(id, readList()); break;
            case Tag::PrimitiveArray: add(id, readPrimitiveArray()); break;
            case Tag::StringArray: add(id, readStringArray()); break;
            case Tag::String: add(id, in_.text()); break;
            default: throw std::runtime_error("the message holds something that is no part of a record");
        }
        return id;
    }

    Root readRoot() {
        // The first class leaves its ids here. A second would overwrite the fields and add its ids
        // behind those of the first.
        require(memberIDs_.empty(), "the message holds a second class");
        in_.expect(recordDescription(), "the class is not GameSave");
        in_.next<int>();  // its library, whose name does not matter
        forEachField(record_, [&]<class Field>(const char*, Field& field) {
            if constexpr (SingleValue<Field>) {
                field = in_.next<Field>();
            } else {
                memberIDs_.push_back(in_.reference());
            }
        });
        return {};
    }

    List readList() {
        in_.expect(listDescription(), "the roster is not a list of texts");
        // Braces fix the evaluation from left to right, so the reference is read before the size,
        // as they stand in the message.
        const List list{in_.reference(), in_.count()};
        in_.next<int>();  // its modification counter
        return list;
    }

    PrimitiveArray readPrimitiveArray() {
        const int length = in_.count();
        const auto type = in_.next<Primitive>();
        require(type == Primitive::Boolean || type == Primitive::Int32 || type == Primitive::Single,
                "an array has the wrong type");
        // Three ints take 12 bytes. The 64-bit width keeps the product from overflowing even for
        // the longest int length. The bytes stay undecoded until resolve knows the field.
        const std::uint64_t width = type == Primitive::Boolean ? 1 : 4;
        return {type, length, in_.take(width * length)};
    }

    StringArray readStringArray() {
        StringArray array{.length = in_.count()};
        for (int position = 0; position < array.length;) {
            // A name or a single null fills one slot, a run of nulls as many as it says. A run of
            // 0 does not advance the position but still uses up bytes, so the loop ends with the
            // message at the latest.
            int span = 1;
            switch (const auto tag = in_.next<Tag>()) {
                case Tag::String: array.entries.emplace_back(position, readObject(tag)); break;
                case Tag::Reference: array.entries.emplace_back(position, in_.next<int>()); break;
                case Tag::Null: break;
                case Tag::FewNulls: span = in_.next<std::uint8_t>(); break;
                case Tag::ManyNulls: span = in_.count(); break;
                default: throw std::runtime_error("the roster holds something that is no text");
            }
            // Written as a subtraction because position + span could overflow an int.
            require(span <= array.length - position, "the roster overruns its array");
            position += span;
        }
        return array;
    }

    // emplace leaves an existing entry alone and reports false, which is how a repeated id shows.
    void add(int id, Object object) { require(objects_.emplace(id, std::move(object)).second, "an id is used twice"); }

    template <class Kind>
    const Kind& find(int id) const {
        const auto found = objects_.find(id);
        require(found != objects_.end() && std::holds_alternative<Kind>(found->second), "a reference leads astray");
        return std::get<Kind>(found->second);
    }

    // The fields are visited in the same order as in readRoot, so the ids pair up with them one to
    // one.
    void resolveMembers() {
        auto id = memberIDs_.begin();
        forEachField(record_, [&]<class Field>(const char*, Field& field) {
            if constexpr (!SingleValue<Field>) resolve(field, *id++);
        });
    }

    template <class Value, size_t Length>
    void resolve(std::array<Value, Length>& field, int id) const {
        const auto& array = find<PrimitiveArray>(id);
        require(array.type == kPrimitiveOf<Value>, "an array has the wrong type");
        // With type and length equal to the field's, the loop below uses up exactly the bytes that
        // were taken.
        require(array.length == Length, "an array has the wrong size");
        Cursor values(array.bytes);
        for (Value& value : field) value = values.next<Value>();
    }

    void resolve(Roster& roster, int id) const {
        const auto& list = find<List>(id);
        const auto& items = find<StringArray>(list.itemsID);
        require(list.size <= std::min(items.length, kLongestRoster), "the roster has the wrong size");
        for (const auto& [position, nameID] : items.entries) {
            // Slots from list.size on are spare capacity and are ignored. Nulls before it leave no
            // gap: with size 4 and names in slots 0 and 2, two names are added.
            if (position < list.size) roster.emplace_back(find<std::string_view>(nameID));
        }
    }

    Cursor in_;
    GameSave record_;
    std::vector<int> memberIDs_;
    std::map<int, Object> objects_;
};

}  // namespace

GameSave read(std::string_view bytes) {
    return Reader(bytes).read();
}

}  // namespace record_format
