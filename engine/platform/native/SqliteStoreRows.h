// StoreRows: the store's typed rows in SQLite: a statement that finalises itself, one row's
// value read and written, and every row a damaged file still gives up.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/services/UserDefault.h"

struct sqlite3_stmt;

namespace engine::store_rows {

using Values = std::map<std::string, UserDefault::Value, std::less<>>;

// A prepared statement that finalises itself; false when it could not be prepared.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt != nullptr; }
};

// The value of the row `row` is on: its type code in column `typeColumn`, the value in the
// next one. Nothing for a type code this build does not know.
std::optional<UserDefault::Value> valueAt(sqlite3_stmt* row, int typeColumn);

// Writes one row (INSERT OR REPLACE) in the data table; false when SQLite refused it.
bool writeRow(sqlite3* db, const std::string& key, const UserDefault::Value& value);

// What a damaged store still held.
struct Salvage {
    Values values;
    // Rows the table or its key index knows of that could not be read (or hold a type this
    // build does not know). Rows behind a damaged page that neither reaches are not counted:
    // nothing says they were there.
    std::size_t unreadable = 0;
};

// Every row of the data table that can still be read, one by one, each looked up on its own so
// that a damaged page costs only the rows on it.
Salvage salvage(sqlite3* db);

}  // namespace engine::store_rows
