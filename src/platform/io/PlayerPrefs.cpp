#include "platform/io/PlayerPrefs.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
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

// One value as the game set it.
struct Value {
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;
};

// Opening may wait for another program's lock (start-up); a write during play waits only this
// long, then keeps its value in memory and is written with the next write or Save.
constexpr int kOpenBusyMs = 2000;
constexpr int kPlayBusyMs = 4;

bool IsBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// One open settings database. Every value is read into memory when it opens and reads are
// served from there, so a read never waits for the file. Writes go to memory first, then into
// the database's open transaction; keys the database does not hold yet, and keys written since
// the last commit, are kept so nothing is lost when the file is locked or a commit fails.
class PrefsDb {
public:
    // Opens path, moving a damaged file aside; falls back to memory when nothing can be opened.
    static std::unique_ptr<PrefsDb> OpenFile(const std::string& path);

    ~PrefsDb() {
        // No logging here: this may run while the process's statics are being destroyed.
        if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        }
        upsert_.reset();
        delete_.reset();
        sqlite3_close_v2(db_);
    }
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

    const Value* Find(std::string_view key, Kind kind) const {
        const auto found = values_.find(key);
        return found != values_.end() && found->second.kind == kind ? &found->second : nullptr;
    }

    void Set(std::string_view key, Value value) {
        values_.insert_or_assign(std::string(key), std::move(value));
        unwritten_.emplace(key);
        Flush();
    }

    void Delete(std::string_view key) {
        if (const auto found = values_.find(key); found != values_.end()) {
            values_.erase(found);
            unwritten_.emplace(key);
            Flush();
        }
    }

    void DeleteAll() {
        values_.clear();
        unwritten_.clear();
        clearUnwritten_ = true;
        Flush();
    }

    // Writes what is pending and commits it; what cannot be written now stays pending.
    void Commit() {
        if (!Flush() || sqlite3_get_autocommit(db_) != 0) {
            return;
        }
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            uncommitted_.clear();
            clearUncommitted_ = false;
            busyReported_ = false;
            return;
        }
        Report(rc, "cannot save the settings");
        if (sqlite3_get_autocommit(db_) != 0) {
            // The transaction was rolled back: its changes must be written again.
            unwritten_.merge(uncommitted_);
            clearUnwritten_ = clearUnwritten_ || clearUncommitted_;
            uncommitted_.clear();
            clearUncommitted_ = false;
        }
    }

    // Last chance before closing: waits as long as an open would for another program's lock.
    void CommitBeforeClose() {
        sqlite3_busy_timeout(db_, kOpenBusyMs);
        Commit();
    }

private:
    explicit PrefsDb(sqlite3* db) : db_(db) {}

    // Prepares the schema and statements and reads every value; returns the SQLite result code
    // of the first failure.
    int Init() {
        sqlite3_busy_timeout(db_, kOpenBusyMs);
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
        if (rc == SQLITE_OK) {
            rc = LoadAll();
        }
        sqlite3_busy_timeout(db_, kPlayBusyMs);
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

    int LoadAll();

    // Puts the pending changes into the open transaction (starting one when needed); false
    // when the file is locked or a write fails, with the changes still pending.
    bool Flush() {
        if (!clearUnwritten_ && unwritten_.empty()) {
            return true;
        }
        if (sqlite3_get_autocommit(db_) != 0) {
            const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Report(rc, "cannot start writing the settings");
                return false;
            }
        }
        if (clearUnwritten_) {
            const int rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Report(rc, "cannot delete all settings");
                return false;
            }
            clearUnwritten_ = false;
            clearUncommitted_ = true;
        }
        while (!unwritten_.empty()) {
            const auto first = unwritten_.begin();
            const int rc = WriteRow(*first);
            if (rc != SQLITE_DONE) {
                Report(rc, "cannot write '" + *first + "'");
                return false;
            }
            uncommitted_.insert(unwritten_.extract(first));
        }
        return true;
    }

    // The key's row as the value in memory has it, or no row when the key was deleted.
    int WriteRow(const std::string& key) {
        const auto found = values_.find(key);
        StmtUse use(found != values_.end() ? upsert_.get() : delete_.get());
        BindKey(use.get(), key);
        if (found != values_.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(use.get(), 2, static_cast<int>(v.kind));
            switch (v.kind) {
            case Kind::Int:
                sqlite3_bind_int(use.get(), 3, v.i);
                break;
            case Kind::Float:
                sqlite3_bind_double(use.get(), 3, v.f);
                break;
            case Kind::String:
                BindText(use.get(), 3, v.s);
                break;
            }
        }
        return sqlite3_step(use.get());
    }

    // A locked file is reported once until a commit succeeds again; other failures each time.
    void Report(int rc, const std::string& what) {
        if (IsBusy(rc)) {
            if (!busyReported_) {
                Debug::LogWarning("PlayerPrefs: " + what + ": " + sqlite3_errmsg(db_) +
                                  "; the changes are kept and written once the file is free");
            }
            busyReported_ = true;
            return;
        }
        Debug::LogError("PlayerPrefs: " + what + ": " + sqlite3_errmsg(db_));
    }

    static std::unique_ptr<PrefsDb> TryOpen(const char* path, int& rc, std::string& message);
    static std::unique_ptr<PrefsDb> InMemory();

    sqlite3* db_ = nullptr;
    std::string initError_;
    StmtPtr upsert_, delete_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed in memory but not in the open transaction, and keys in the open transaction
    // but not committed; a pending "delete all" goes before both.
    std::set<std::string, std::less<>> unwritten_, uncommitted_;
    bool clearUnwritten_ = false;
    bool clearUncommitted_ = false;
    bool busyReported_ = false;
};

int PrefsDb::LoadAll() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    StmtPtr all(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = all.get();
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        Value v;
        v.kind = static_cast<Kind>(sqlite3_column_int(row, 1));
        switch (v.kind) {
        case Kind::Int:
            v.i = sqlite3_column_int(row, 2);
            break;
        case Kind::Float:
            // SQLite stores a NaN as NULL; nothing else writes NULL.
            v.f = sqlite3_column_type(row, 2) == SQLITE_NULL
                      ? std::numeric_limits<float>::quiet_NaN()
                      : static_cast<float>(sqlite3_column_double(row, 2));
            break;
        case Kind::String: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            v.s = text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(row, 2));
            break;
        }
        default:
            continue; // a kind this game does not write: left alone in the file
        }
        values_.insert_or_assign(key == nullptr ? std::string()
                                                : std::string(key, sqlite3_column_bytes(row, 0)),
                                 std::move(v));
        rc = SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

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

Value Make(Kind kind) {
    Value v;
    v.kind = kind;
    return v;
}

} // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Db().Has(key);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Db().Find(key, Kind::Int);
    return v != nullptr ? v->i : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Value v = Make(Kind::Int);
    v.i = value;
    Db().Set(key, std::move(v));
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Db().Find(key, Kind::Float);
    return v != nullptr ? v->f : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Value v = Make(Kind::Float);
    v.f = value;
    Db().Set(key, std::move(v));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Db().Find(key, Kind::String);
    return v != nullptr ? v->s : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Value v = Make(Kind::String);
    v.s = std::string(value);
    Db().Set(key, std::move(v));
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
        db->CommitBeforeClose();
        db.reset();
    }
}

std::string PlayerPrefs::DefaultPath() {
    return Path::Combine(Application::persistentDataPath(), "prefs.sqlite");
}
