#pragma once
// The dictionary of the saved tree: string keys in insertion order (the order the save writes
// them in), exact case-sensitive key comparison, and entries that never move. Game objects keep
// references to entries for the whole run, so adding entries must not invalidate them: the
// entries live in a deque (push_back keeps references) and the index points into it. There is
// no removal; nothing in the saved state removes entries. Not copyable: no copy of the tree is
// ever made.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace SaveManagerPackage {

template <class V>
class GameStateDictionary {
public:
    using mapped_type = V;
    struct Entry {
        const std::string key;
        V value{};
    };

    GameStateDictionary() = default;
    GameStateDictionary(const GameStateDictionary&) = delete;
    GameStateDictionary& operator=(const GameStateDictionary&) = delete;
    GameStateDictionary(GameStateDictionary&&) noexcept = default;
    GameStateDictionary& operator=(GameStateDictionary&&) noexcept = default;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool ContainsKey(std::string_view key) const { return index_.find(key) != index_.end(); }

    // The value under `key`, or nullptr.
    V* Find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->value;
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->value;
    }

    // The value under `key`; a default value is appended first when the key is new.
    V& GetOrAdd(std::string_view key, bool& isNew) {
        auto it = index_.find(key);
        isNew = it == index_.end();
        if (!isNew) return it->second->value;
        Entry& e = entries_.emplace_back(Entry{std::string(key)});
        index_.emplace(std::string_view(e.key), &e);
        return e.value;
    }
    V& operator[](std::string_view key) {
        bool isNew = false;
        return GetOrAdd(key, isNew);
    }

    // Entries in insertion order: `for (auto& [key, value] : dictionary)`.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::deque<Entry> entries_;
    std::unordered_map<std::string_view, Entry*> index_;  // views into the entries' own keys
};

}  // namespace SaveManagerPackage
