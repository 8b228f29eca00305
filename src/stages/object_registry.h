#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "world/game_obj.h"

/// The stage's objects by id. `for (GameObj& obj : registry)` visits those that still exist, oldest first, and the
/// body may add and remove entries.
class ObjectRegistry {
    struct Entry {
        Ref<GameObj> obj;
        unsigned serial;
    };

public:
    struct End {};

    class Iterator {
    public:
        explicit Iterator(const std::vector<Entry>& entries) : entries_(entries) { skipGone(); }

        GameObj& operator*() const { return *entries_[index_].obj; }
        bool operator!=(End) const { return index_ < entries_.size(); }
        void operator++() {
            ++index_;
            skipGone();
        }

    private:
        void skipGone() {
            while (index_ < entries_.size() && !entries_[index_].obj) ++index_;
        }

        const std::vector<Entry>& entries_;
        std::size_t index_ = 0;
    };

    Iterator begin() const { return Iterator(inOrder_); }
    End end() const { return {}; }

    /// An id stays taken after its object is gone, until it is removed.
    bool contains(const std::string& id) const { return byID_.contains(id); }
    /// Null when the id is free or its object is gone.
    GameObj* find(const std::string& id) const;
    std::size_t size() const { return byID_.size(); }

    /// False, and nothing changes, when the id is taken.
    bool add(const std::string& id, GameObj& obj);
    void remove(const std::string& id);
    void clear();
    /// Keeps walks short by dropping what they would skip. Not to be called during one.
    void compact();

private:
    std::unordered_map<std::string, Entry> byID_;
    std::vector<Entry> inOrder_;
    unsigned nextSerial_ = 0;
};

/// A set of ids that is walked in the order they were added.
class IdSet {
public:
    bool contains(const std::string& id) const { return known_.contains(id); }
    void add(const std::string& id) {
        if (known_.insert(id).second) inOrder_.push_back(id);
    }
    void clear() { *this = {}; }

    const std::vector<std::string>& ids() const { return inOrder_; }

private:
    std::unordered_set<std::string> known_;
    std::vector<std::string> inOrder_;
};
