/*
 * Turns a GameSave into the bytes of one message: header, library, the record's class, its arrays
 * and roster list, the roster's names and an end mark. Object ids run in one sequence: the record,
 * the library, the members that are references, then the roster's array and its names. putRoot
 * hands out the member ids before their objects are written and putMembers counts them again, so
 * both must visit the fields in the same order. The two description functions also serve the
 * reader, which compares them with its input.
 */
#include <algorithm>
#include <bit>

#include "saves/record_fields.h"
#include "saves/record_format.h"

namespace record_format {
namespace {

constexpr std::string_view kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

constexpr int kRootID = 1;
constexpr int kLibraryID = 2;
constexpr int kFirstMemberID = 3;
constexpr int kNoHeaders = -1;

enum class MemberType : std::uint8_t { Primitive = 0, SystemClass = 3, StringArray = 6, PrimitiveArray = 7 };

class Writer {
public:
    /// Ints and floats take four bytes, bools and codes one; a text is preceded by its length.
    template <class... Values>
    void put(const Values&... values) {
        (putOne(values), ...);
    }

    std::string bytes;

private:
    // Text is tested first, since a literal or a pointer must not be judged by its size. Numbers
    // go low byte first, so 300 becomes 2C 01 00 00; a type that is neither text nor one or four
    // bytes wide does not compile.
    template <class Value>
    void putOne(const Value& value) {
        if constexpr (std::is_convertible_v<Value, std::string_view>) {
            putText(value);
        } else if constexpr (sizeof(Value) == 1) {
            bytes += static_cast<char>(value);
        } else {
            const auto bits = std::bit_cast<std::uint32_t>(value);
            for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(bits >> shift);
        }
    }

    // Writes the length in groups of seven bits, lowest first, with the top bit set on all but the
    // last byte: 200 becomes C8 01. The cast to char drops the higher bits, which the next round
    // writes.
    void putText(std::string_view text) {
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7) bytes += static_cast<char>(length | 0x80);
        bytes += static_cast<char>(length);
        bytes += text;
    }
};

/// Returns the first object id that is still free.
int putRoot(Writer& out, const GameSave& record) {
    out.put(Tag::Class, kRootID);
    out.bytes += recordDescription();
    out.put(kLibraryID);
    int nextID = kFirstMemberID;
    forEachField(record, [&]<class Field>(const char*, const Field& field) {
        if constexpr (SingleValue<Field>) {
            out.put(field);
        } else {
            out.put(Tag::Reference, nextID++);
        }
    });
    return nextID;
}

void putMembers(Writer& out, const GameSave& record, int itemsID) {
    int nextID = kFirstMemberID;
    forEachField(record, [&]<class Field>(const char*, const Field& field) {
        if constexpr (IsRoster<Field>) {
            const int size = std::ssize(field);
            const int version = size;  // as if the names had been added one by one
            out.put(Tag::SystemClass, nextID++);
            out.bytes += listDescription();
            // Points ahead to the array that putRosterItems writes later, which must carry this
            // same id.
            out.put(Tag::Reference, itemsID, size, version);
        } else if constexpr (!SingleValue<Field>) {
            // The cast gives the length its four bytes; a 64-bit size would not compile in putOne.
            out.put(Tag::PrimitiveArray, nextID++, static_cast<int>(field.size()),
                    kPrimitiveOf<typename Field::value_type>);
            for (const auto value : field) out.put(value);
        }
    });
}

void putRosterItems(Writer& out, const Roster& roster, int itemsID) {
    // A list's capacity is 0, then 4, and doubles from there.
    const int capacity = roster.empty() ? 0 : std::bit_ceil(std::max<size_t>(roster.size(), 4));
    // Five names give a capacity of 8, and so three nulls after the names; four names fill their
    // array and need none.
    out.put(Tag::StringArray, itemsID, capacity);
    int nextID = itemsID + 1;
    for (const std::string& name : roster) out.put(Tag::String, nextID++, name);

    const int nulls = capacity - std::ssize(roster);
    // A short run stores its count in one byte, so 255 is the most it can say. Without the nulls
    // the array would hold fewer slots than it declares, and a reader would take the end mark for
    // an item.
    if (nulls > UINT8_MAX) {
        out.put(Tag::ManyNulls, nulls);
    } else if (nulls > 1) {
        out.put(Tag::FewNulls, static_cast<std::uint8_t>(nulls));
    } else if (nulls == 1) {
        out.put(Tag::Null);
    }
}

}  // namespace

std::string recordDescription() {
    // The names come first, then all types, then all details, with the count ahead of them. One
    // pass over the fields fills three buffers, which are joined once the count is known.
    Writer names, types, details;
    int count = 0;
    // Gives forEachField something to visit; the types of its fields matter here, not their
    // values.
    const GameSave sample;
    forEachField(sample, [&]<class Field>(const char* name, const Field&) {
        ++count;
        names.put(name);
        if constexpr (SingleValue<Field>) {
            types.put(MemberType::Primitive);
            details.put(kPrimitiveOf<Field>);
        } else if constexpr (IsRoster<Field>) {
            types.put(MemberType::SystemClass);
            details.put(kListClass);
        } else {
            types.put(MemberType::PrimitiveArray);
            details.put(kPrimitiveOf<typename Field::value_type>);
        }
    });
    Writer head;
    head.put("GameSave", count);
    return head.bytes + names.bytes + types.bytes + details.bytes;
}

std::string listDescription() {
    Writer out;
    out.put(kListClass, 3, "_items", "_size", "_version");
    // Three members but two details: the string array is fully described by its type, while each
    // primitive needs its code as well.
    out.put(MemberType::StringArray, MemberType::Primitive, MemberType::Primitive, Primitive::Int32, Primitive::Int32);
    return out.bytes;
}

std::string write(const GameSave& record) {
    Writer out;
    out.put(Tag::Header, kRootID, kNoHeaders, kMajorVersion, kMinorVersion);
    out.put(Tag::Library, kLibraryID, kLibraryName);
    const int itemsID = putRoot(out, record);
    putMembers(out, record, itemsID);
    putRosterItems(out, record.equipListChar, itemsID);
    out.put(Tag::End);
    return out.bytes;
}

}  // namespace record_format
