#include "platform/io/PlayerPrefs.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <sqlite3.h>

namespace {

// The stored kind of each value, so a key is only read back through its own type's getter.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs ("
                                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Resets a prepared statement when the call that used it ends, however it ends.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
    ~StmtUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return s_; }

private:
    sqlite3_stmt* s_;
};

// A null pointer would bind SQL NULL, so an empty view binds the empty text instead.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

void BindKey(sqlite3_stmt* s, std::string_view key) {
    BindText(s, 1, key);
}

bool IsDamaged(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// "prefs.sqlite.corrupt", then "prefs.sqlite.corrupt-2", ... so older copies are kept as well.
std::string AsideName(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 2; File::Exists(aside); ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
    }
    return aside;
}

// One open settings database with its prepared statements.
class PrefsDb {
public:
    // Opens path, moving a damaged file aside; falls back to memory when nothing can be opened.
    static std::unique_ptr<PrefsDb> OpenFile(const std::string& path);

    ~PrefsDb() {
        // No logging here: this may run while the process's statics are being destroyed.
        if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        }
        select_.reset();
        exists_.reset();
        upsert_.reset();
        delete_.reset();
        sqlite3_close_v2(db_);
    }
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    bool Has(std::string_view key) {
        StmtUse use(exists_.get());
        BindKey(use.get(), key);
        return Step(use.get(), "read", key) == SQLITE_ROW;
    }

    // Calls read(stmt) with the value column when key holds a value of the wanted kind.
    template <class Read>
    auto Get(std::string_view key, Kind kind, Read read)
        -> std::optional<decltype(read(std::declval<sqlite3_stmt*>()))> {
        StmtUse use(select_.get());
        BindKey(use.get(), key);
        if (Step(use.get(), "read", key) != SQLITE_ROW ||
            sqlite3_column_int(use.get(), 0) != static_cast<int>(kind)) {
            return std::nullopt;
        }
        return read(use.get());
    }

    // bind(stmt) binds the value as parameter 3.
    template <class Bind>
    void Set(std::string_view key, Kind kind, Bind bind) {
        if (!BeginIfNeeded()) {
            return;
        }
        StmtUse use(upsert_.get());
        BindKey(use.get(), key);
        sqlite3_bind_int(use.get(), 2, static_cast<int>(kind));
        bind(use.get());
        Step(use.get(), "write", key);
    }

    void Delete(std::string_view key) {
        if (!BeginIfNeeded()) {
            return;
        }
        StmtUse use(delete_.get());
        BindKey(use.get(), key);
        Step(use.get(), "delete", key);
    }

    void DeleteAll() {
        if (BeginIfNeeded()) {
            Exec("DELETE FROM prefs", "cannot delete all settings");
        }
    }

    void Commit() {
        if (sqlite3_get_autocommit(db_) == 0) {
            Exec("COMMIT", "cannot save the settings");
        }
    }

private:
    explicit PrefsDb(sqlite3* db) : db_(db) {}

    // Prepares the schema and statements; returns the SQLite result code of the first failure.
    int Init() {
        sqlite3_busy_timeout(db_, 2000);
        int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = QuickCheck();
        }
        if (rc == SQLITE_OK) {
            rc = PrepareAll();
        }
        return rc;
    }

    int QuickCheck() {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &raw, nullptr);
        StmtPtr check(raw);
        if (rc != SQLITE_OK) {
            return rc;
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            return rc;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (text != nullptr && std::string_view(text) == "ok") {
            return SQLITE_OK;
        }
        initError_ = std::string("integrity check failed: ") + (text != nullptr ? text : "");
        return SQLITE_CORRUPT;
    }

    int PrepareAll() {
        struct Entry {
            StmtPtr* stmt;
            const char* sql;
        };
        const Entry entries[] = {
            {&select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&upsert_,
             "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        };
        for (const auto& e : entries) {
            sqlite3_stmt* raw = nullptr;
            const int rc =
                sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            e.stmt->reset(raw);
            if (rc != SQLITE_OK) {
                return rc;
            }
        }
        return SQLITE_OK;
    }

    // Writes between two Saves share one transaction; Save commits it.
    bool BeginIfNeeded() {
        return sqlite3_get_autocommit(db_) == 0 ||
               Exec("BEGIN IMMEDIATE", "cannot start writing the settings");
    }

    bool Exec(const char* sql, std::string_view what) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
            return true;
        }
        Debug::LogError("PlayerPrefs: " + std::string(what) + ": " + sqlite3_errmsg(db_));
        return false;
    }

    int Step(sqlite3_stmt* s, std::string_view what, std::string_view key) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            Debug::LogError("PlayerPrefs: cannot " + std::string(what) + " '" + std::string(key) +
                            "': " + sqlite3_errmsg(db_));
        }
        return rc;
    }

    static std::unique_ptr<PrefsDb> TryOpen(const char* path, int& rc, std::string& message);
    static std::unique_ptr<PrefsDb> InMemory();

    sqlite3* db_ = nullptr;
    std::string initError_;
    StmtPtr select_, exists_, upsert_, delete_;
};

std::unique_ptr<PrefsDb> PrefsDb::TryOpen(const char* path, int& rc, std::string& message) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path, &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDb> db(new PrefsDb(raw));
    if (rc == SQLITE_OK) {
        rc = db->Init();
    }
    if (rc != SQLITE_OK) {
        message = !db->initError_.empty() ? db->initError_
                  : raw != nullptr        ? sqlite3_errmsg(raw)
                                          : sqlite3_errstr(rc);
        return nullptr;
    }
    return db;
}

std::unique_ptr<PrefsDb> PrefsDb::InMemory() {
    int rc = SQLITE_OK;
    std::string message;
    auto db = TryOpen(":memory:", rc, message);
    if (!db) {
        throw std::runtime_error("PlayerPrefs: cannot create settings in memory: " + message);
    }
    return db;
}

// Renames the damaged file (and a leftover journal) out of the way; false when that fails.
bool MoveAside(const std::string& path, std::string& aside) {
    aside = AsideName(path);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        Debug::LogError("PlayerPrefs: cannot move the damaged settings file '" + path +
                        "' aside: " + std::generic_category().message(errno));
        return false;
    }
    const std::string journal = path + "-journal";
    if (File::Exists(journal)) {
        std::rename(journal.c_str(), (aside + "-journal").c_str());
    }
    return true;
}

std::unique_ptr<PrefsDb> PrefsDb::OpenFile(const std::string& path) {
    try {
        const std::string dir = Path::GetDirectoryName(path);
        if (!dir.empty()) {
            File::CreateDirectory(dir);
        }
    } catch (const IoError& e) {
        Debug::LogError(std::string("PlayerPrefs: ") + e.what() + "; settings are kept in memory");
        return InMemory();
    }
    int rc = SQLITE_OK;
    std::string message;
    if (auto db = TryOpen(path.c_str(), rc, message)) {
        return db;
    }
    std::string aside;
    if (IsDamaged(rc) && MoveAside(path, aside)) {
        Debug::LogError("PlayerPrefs: the settings file '" + path + "' is damaged (" + message +
                        "); moved it to '" + aside + "' and started with empty settings");
        if (auto db = TryOpen(path.c_str(), rc, message)) {
            return db;
        }
    }
    Debug::LogError("PlayerPrefs: cannot open '" + path + "' (" + message +
                    "); settings are kept in memory");
    return InMemory();
}

std::unique_ptr<PrefsDb>& Current() {
    static std::unique_ptr<PrefsDb> db;
    return db;
}

PrefsDb& Db() {
    auto& db = Current();
    if (!db) {
        db = PrefsDb::OpenFile(PlayerPrefs::DefaultPath());
    }
    return *db;
}

std::string ColumnText(sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(s, 1));
}

} // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Db().Has(key);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto v = Db().Get(key, Kind::Int, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
    return v.value_or(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Db().Set(key, Kind::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto v = Db().Get(key, Kind::Float, [](sqlite3_stmt* s) {
        // SQLite stores a NaN as NULL; nothing else writes NULL.
        return sqlite3_column_type(s, 1) == SQLITE_NULL
                   ? std::numeric_limits<float>::quiet_NaN()
                   : static_cast<float>(sqlite3_column_double(s, 1));
    });
    return v.value_or(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Db().Set(key, Kind::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Db().Get(key, Kind::String, ColumnText);
    return v ? std::move(*v) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Db().Set(key, Kind::String, [value](sqlite3_stmt* s) { BindText(s, 3, value); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Db().Delete(key);
}

void PlayerPrefs::DeleteAll() {
    Db().DeleteAll();
}

void PlayerPrefs::Save() {
    Db().Commit();
}

void PlayerPrefs::Open(const std::string& path) {
    Close();
    Current() = PrefsDb::OpenFile(path);
}

void PlayerPrefs::Close() {
    auto& db = Current();
    if (db) {
        db->Commit();
        db.reset();
    }
}

std::string PlayerPrefs::DefaultPath() {
    return Path::Combine(Application::persistentDataPath(), "prefs.sqlite");
}
