#include "engine/platform/storage/preferences.h"

#include <atomic>
#include <cmath>
#include <future>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include "base/log.h"
#include "engine/platform/c_handle.h"

namespace cinder {
namespace {

/// How long to wait for another copy of the game that is writing.
constexpr int kBusyMilliseconds = 200;

// With a write-ahead log and NORMAL syncing, a change reaches the operating system at once but does not wait for the
// disk. Secure deletion keeps a removed token from lingering in the file.
constexpr const char* kSetUp = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA secure_delete = ON;
    CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID;
)";

/// The file holds the player's settings and sign-in: a new one is for its owner only. The library gives its change log
/// and index the mode of the file.
void CreateOwnerOnly(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor >= 0) close(descriptor);
}

void SetAside(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* part : {"", "-wal", "-shm"}) {
        std::filesystem::rename(file.native() + part, file.native() + ".damaged" + part, ignored);
    }
}

}  // namespace

/// The file behind the preferences.
class Preferences::Database {
public:
    /// Opens the file to keep changes there. Returns the library's status.
    int Load(const std::filesystem::path& file, Values& values) {
        CreateOwnerOnly(file);
        sqlite3* connection = nullptr;
        int status = sqlite3_open(file.c_str(), &connection);
        _connection.reset(connection);
        if (status != SQLITE_OK) return status;

        sqlite3_busy_timeout(connection, kBusyMilliseconds);
        if (status = sqlite3_exec(connection, kSetUp, nullptr, nullptr, nullptr); status != SQLITE_OK) return status;
        return ReadAll(values);
    }

    /// Only reads the file, for a folder that cannot be written: a full disk, or one that is read-only. Without a
    /// change log of its own beside it, it is read as it stands.
    int LoadReadOnly(const std::filesystem::path& file, Values& values) {
        for (const bool asItStands : {false, true}) {
            const std::string uri = "file:" + EscapedForUri(file.native()) + (asItStands ? "?immutable=1" : "");
            sqlite3* connection = nullptr;
            const int status =
                sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            _connection.reset(connection);
            if (status == SQLITE_OK && ReadAll(values) == SQLITE_OK) return SQLITE_OK;
        }
        _connection.reset();
        return SQLITE_CANTOPEN;
    }

    void Store(std::string_view key, const Value& value) {
        const Statement statement = Prepare("REPLACE INTO preferences VALUES (?, ?)");
        std::visit([&](const auto& held) { Bind(statement, 2, held); }, value);
        Change(statement, key);
    }

    void Remove(std::string_view key) { Change(Prepare("DELETE FROM preferences WHERE key = ?"), key); }

private:
    using Statement = CHandle<sqlite3_stmt, sqlite3_finalize>;

    int ReadAll(Values& values) {
        const Statement rows = Prepare("SELECT key, value FROM preferences");
        if (!rows) return sqlite3_errcode(_connection.get());
        Values read;
        int status = SQLITE_OK;
        while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) read[TextAt(rows, 0)] = ValueAt(rows, 1);
        if (status != SQLITE_DONE) return status;
        values = std::move(read);
        return SQLITE_OK;
    }

    static std::string EscapedForUri(std::string_view path) {
        std::string escaped;
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            } else {
                escaped += c;
            }
        }
        return escaped;
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr);
        return Statement(statement);
    }

    static void Bind(const Statement& statement, int place, int value) {
        sqlite3_bind_int(statement.get(), place, value);
    }
    static void Bind(const Statement& statement, int place, float value) {
        sqlite3_bind_double(statement.get(), place, value);
    }
    static void Bind(const Statement& statement, int place, std::string_view text) {
        sqlite3_bind_text(statement.get(), place, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
    }

    static std::string TextAt(const Statement& row, int column) {
        const auto* text = sqlite3_column_text(row.get(), column);
        return {text, text + sqlite3_column_bytes(row.get(), column)};
    }

    static Value ValueAt(const Statement& row, int column) {
        switch (sqlite3_column_type(row.get(), column)) {
            case SQLITE_INTEGER: return sqlite3_column_int(row.get(), column);
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row.get(), column));
            case SQLITE_NULL:  // How the library stores NaN.
                return NAN;
            default: return TextAt(row, column);
        }
    }

    /// A full disk is reported once, not for each frame of a slider drag.
    void Change(const Statement& statement, std::string_view key) {
        Bind(statement, 1, key);
        const bool failed = sqlite3_step(statement.get()) != SQLITE_DONE;
        if (failed && !_isFailing) {
            Log::Warning("[Preferences] Could not store \"{}\": {}", key, sqlite3_errmsg(_connection.get()));
        }
        _isFailing = failed;
    }

    CHandle<sqlite3, sqlite3_close> _connection;
    bool _isFailing = false;
};

Preferences::Preferences() {
    Changed();
}

Preferences::~Preferences() {
    if (_opening.valid()) _opening.wait();
}

void Preferences::Open(const std::filesystem::path& file) {
    Loaded();
    _openingFile = file;
    _opening = std::async(std::launch::async, [file] {
        Opened opened{.database = std::make_unique<Database>()};
        opened.status = opened.database->Load(file, opened.values);
        return opened;
    });
}

const Preferences::Values& Preferences::Loaded() const {
    // Only the first use after `Open` changes anything, and the preferences belong to one thread.
    if (_opening.valid()) const_cast<Preferences&>(*this).Settle(_openingFile, _opening.get());
    return _values;
}

void Preferences::Settle(const std::filesystem::path& file, Opened opened) {
    int status = opened.status;
    _database = std::move(opened.database);
    if (status == SQLITE_OK) _values = std::move(opened.values);
    if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR) {
        Log::Warning("[Preferences] {} is damaged and was set aside: {}", file.native(), sqlite3_errstr(status));
        _database = std::make_unique<Database>();
        SetAside(file);
        status = _database->Load(file, _values);
    }
    if (status != SQLITE_OK) {
        Log::Warning("[Preferences] Changes will not be kept in {}: {}", file.native(), sqlite3_errstr(status));
        // What the file holds still counts for this session: the settings, and the token of the last sign-in.
        Database().LoadReadOnly(file, _values);
        _database.reset();
    }
    Changed();
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
    const Values& values = Loaded();
    const auto entry = values.find(key);
    return entry != values.end() ? std::get_if<T>(&entry->second) : nullptr;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
    Loaded();
    if (const auto entry = _values.find(key); entry != _values.end() && entry->second == value) return;
    if (_database) _database->Store(key, value);
    _values.insert_or_assign(std::string(key), std::move(value));
    Changed();
}

void Preferences::Remove(std::string_view key) {
    Loaded();
    if (_values.erase(std::string(key)) == 0) return;
    if (_database) _database->Remove(key);
    Changed();
}

void Preferences::Changed() {
    static std::atomic<uint64_t> lastRevision{0};
    _revision = ++lastRevision;
}

void Preferences::Clear() {
    Loaded();
    while (!_values.empty()) Remove(std::string(_values.begin()->first));
}

}  // namespace cinder
