#pragma once

#include <string>
#include <string_view>

// The game's key-value settings store: typed int, float and string values by key, kept in one
// SQLite database, "prefs.sqlite" in the data folder, opened on first use.
//
// Values are typed: reading a key with another type's getter gives the default. Reads come from
// memory (the whole store is read when it opens). Writes sit in an open transaction until
// Save(), which commits them durably (synchronous=FULL); Close() and the end of the process
// commit too, but only Save() promises that a crash right after it loses nothing. When another
// program holds the file locked, a write or Save waits only a few milliseconds, keeps the change
// in memory (reads see it) and writes it with the next write or Save. A damaged database file is
// logged, moved aside as "prefs.sqlite.corrupt" (the player's data is never deleted) and the
// settings start empty. When no file can be opened at all, the settings live in memory for this run
// and an error is logged. Main thread only.
class PlayerPrefs {
public:
    static bool HasKey(std::string_view key);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // Uses the database at path from now on (the current one is committed and closed first).
    static void Open(const std::string& path);
    // Commits and closes; the next call opens the default database again.
    static void Close();
    // <persistentDataPath>/prefs.sqlite
    static std::string DefaultPath();
};
