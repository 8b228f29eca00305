#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The encoding of values on the wire (docs/server.md). A structure lists its fields once, in a function
// `fields(io, value)`, and that list serves both the writer and the reader.
namespace engine::wire {

/// Text or bytes with a two-byte length. A plain `std::string` has a one-byte length.
struct Blob {
    std::string bytes;
};

class Writer {
public:
    template <class... Fields>
    void operator()(Fields&&... each) {
        (put(each), ...);
    }

    template <class T>
    void list(const std::vector<T>& items, std::size_t limit) {
        const std::size_t count = items.size() < limit ? items.size() : limit;
        putUnsigned(static_cast<std::uint32_t>(count), 2);
        for (std::size_t i = 0; i < count; ++i) put(items[i]);
    }

    std::string take() { return std::move(bytes_); }

private:
    void putUnsigned(std::uint32_t value, int width);
    void putText(std::string_view text, int lengthWidth);

    void put(std::monostate) {}
    void put(bool value) { putUnsigned(value, 1); }
    void put(int value) { putUnsigned(static_cast<std::uint32_t>(value), 4); }
    void put(float value);
    void put(const std::string& text) { putText(text, 1); }
    void put(const Blob& blob) { putText(blob.bytes, 2); }

    template <class A, class B>
    void put(const std::pair<A, B>& pair) {
        (*this)(pair.first, pair.second);
    }

    template <class... Kinds>
    void put(const std::variant<Kinds...>& choice) {
        putUnsigned(static_cast<std::uint32_t>(choice.index()), 1);
        std::visit([this](const auto& value) { this->put(value); }, choice);
    }

    template <class T>
    void put(const T& structure) {
        fields(*this, const_cast<T&>(structure));  // The field list only reads when it is given a writer.
    }

    std::string bytes_;
};

/// After its first fault the reader yields only zeros and empty values.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    template <class... Fields>
    void operator()(Fields&... each) {
        (get(each), ...);
    }

    template <class T>
    void list(std::vector<T>& items, std::size_t limit) {
        const std::size_t count = getUnsigned(2);
        if (count > limit) failed_ = true;
        while (!failed_ && items.size() < count) get(items.emplace_back());
    }

    bool readExactlyAll() const { return !failed_ && rest_.empty(); }

private:
    std::string_view take(std::size_t count);
    std::uint32_t getUnsigned(int width);

    void get(std::monostate&) {}
    void get(bool& value);
    void get(int& value) { value = static_cast<int>(getUnsigned(4)); }
    void get(float& value);
    void get(std::string& text) { text = take(getUnsigned(1)); }
    void get(Blob& blob) { blob.bytes = take(getUnsigned(2)); }

    template <class A, class B>
    void get(std::pair<A, B>& pair) {
        (*this)(pair.first, pair.second);
    }

    template <class... Kinds>
    void get(std::variant<Kinds...>& choice) {
        const std::uint32_t wanted = getUnsigned(1);
        std::uint32_t index = 0;
        const bool known = ((index++ == wanted && (get(choice.template emplace<Kinds>()), true)) || ...);
        if (!known) failed_ = true;
    }

    template <class T>
    void get(T& structure) {
        fields(*this, structure);
    }

    std::string_view rest_;
    bool failed_ = false;
};

template <class T>
std::string write(const T& value) {
    Writer writer;
    writer(value);
    return writer.take();
}

/// Nothing when the bytes are cut short, run on, or break a limit.
template <class T>
std::optional<T> read(std::string_view bytes) {
    Reader reader(bytes);
    std::optional<T> value(std::in_place);
    reader(*value);
    if (!reader.readExactlyAll()) value.reset();
    return value;
}

}  // namespace engine::wire
