#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace cinder {

/// The player's settings and other small local state, by key: `Service<Preferences>().GetInt("volume", 100)`.
///
/// Every change is stored at once, cheaply enough for each frame of a slider drag, and survives the killing of the
/// process; there is nothing to save. A key holds one type: asking for another gives the fallback.
class Preferences {
public:
    Preferences();
    ~Preferences();

    /// Loads `file` and keeps changes there; until then they last only as long as this object.
    /// A damaged file is set aside with a warning, and the preferences start afresh.
    /// The file is read on a thread of its own, so that the game can go on starting; whatever uses the preferences
    /// first waits for it.
    void Open(const std::filesystem::path& file);

    bool Has(std::string_view key) const { return Loaded().contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// A flag is an integer: 0 is false.
    bool GetBool(std::string_view key, bool fallback = false) const { return GetInt(key, fallback ? 1 : 0) != 0; }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    void Remove(std::string_view key);
    /// Forgets every key.
    void Clear();

    /// Changes with every change of a value, and differs between two objects: a reader that keeps what it derived
    /// from the preferences can tell whether it still holds.
    uint64_t Revision() const {
        Loaded();
        return _revision;
    }

private:
    class Database;
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    /// What the thread of `Open` read: the database, unless the file could not be opened, and the library's status.
    struct Opened {
        std::unique_ptr<Database> database;
        Values values;
        int status = 0;
    };

    /// The values, once the file that is being opened is read.
    const Values& Loaded() const;
    /// Takes what the thread of `Open` read, on the thread that uses the preferences.
    void Settle(const std::filesystem::path& file, Opened opened);

    template <class T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Changed();

    Values _values;
    uint64_t _revision = 0;
    std::unique_ptr<Database> _database;
    /// The file being opened, until the first use takes what was read of it.
    mutable std::future<Opened> _opening;
    std::filesystem::path _openingFile;
};

}  // namespace cinder
