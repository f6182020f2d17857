#pragma once
// One process-wide scratch table from any text key to any value; it is dropped when empty.
#include <any>
#include <map>
#include <memory>
#include <string>

namespace ZUV::Utility {

class BufferManager {
public:
    static void SetVar(const std::string& key, std::any value) {
        if (!table_) table_ = std::make_unique<std::map<std::string, std::any>>();
        (*table_)[key] = std::move(value);
    }
    static const std::any* GetVar(const std::string& key) {
        if (!table_) return nullptr;
        auto it = table_->find(key);
        return it == table_->end() ? nullptr : &it->second;
    }
    // The value as T, or `def` when absent or of another type.
    template <class T>
    static T GetVar(const std::string& key, T def) {
        const std::any* v = GetVar(key);
        if (const T* t = v ? std::any_cast<T>(v) : nullptr) return *t;
        return def;
    }
    static void RemoveVar(const std::string& key) {
        if (!table_) return;
        table_->erase(key);
        if (table_->empty()) table_.reset();
    }
    static bool Exists() { return table_ != nullptr; }

private:
    static inline std::unique_ptr<std::map<std::string, std::any>> table_;
};

}  // namespace ZUV::Utility
