// StoreRows in SQLite: reading typed rows out of the store's table, whole or around damaged pages.
#include "engine/platform/native/SqliteStoreRows.h"

#include <sqlite3.h>

#include <set>
#include <type_traits>
#include <variant>

namespace engine::store_rows {

Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt);
}

std::optional<UserDefault::Value> valueAt(sqlite3_stmt* row, int typeColumn) {
    const int column = typeColumn + 1;
    switch (sqlite3_column_int(row, typeColumn)) {
        case 0:
            return sqlite3_column_int(row, column) != 0;
        case 1:
            return sqlite3_column_int(row, column);
        case 2:
            return static_cast<float>(sqlite3_column_double(row, column));
        case 3:
            return sqlite3_column_double(row, column);
        case 4: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            const int bytes = sqlite3_column_bytes(row, column);
            return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
        }
        default:
            return std::nullopt;
    }
}

namespace {

// Adds every rowid the query gives before it ends or stops at a page it cannot read.
void collectRowids(sqlite3* db, const char* sql, std::set<sqlite3_int64>& rowids) {
    Statement query(db, sql);
    if (!query) return;
    while (sqlite3_step(query.stmt) == SQLITE_ROW)
        rowids.insert(sqlite3_column_int64(query.stmt, 0));
}

}  // namespace

Salvage salvage(sqlite3* db) {
    // A walk of the table stops at the first page it cannot read, so it is walked from both
    // ends; the key index is a second list of the same rows, often whole where the table is not.
    // SQLite refuses a file shorter than its header says, as a whole, unless the schema is
    // writable; then only the missing pages fail. Nothing is written through this connection.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    std::set<sqlite3_int64> rowids;
    for (const char* sql : {
             "SELECT rowid FROM data ORDER BY rowid",
             "SELECT rowid FROM data ORDER BY rowid DESC",
             "SELECT rowid FROM data INDEXED BY sqlite_autoindex_data_1 ORDER BY key",
             "SELECT rowid FROM data INDEXED BY sqlite_autoindex_data_1 ORDER BY key DESC",
         })
        collectRowids(db, sql, rowids);

    Salvage kept;
    Statement row(db, "SELECT key, type, value FROM data WHERE rowid = ?1");
    if (!row) {
        kept.unreadable = rowids.size();
        return kept;
    }
    // In rowid order: were two rows to claim one key, the later write wins, as it did.
    for (const sqlite3_int64 rowid : rowids) {
        sqlite3_reset(row.stmt);
        sqlite3_bind_int64(row.stmt, 1, rowid);
        std::optional<UserDefault::Value> value;
        const auto* key = sqlite3_step(row.stmt) == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(row.stmt, 0))
                              : nullptr;
        if (key) value = valueAt(row.stmt, 1);
        if (value)
            kept.values[key] = std::move(*value);
        else
            ++kept.unreadable;
    }
    return kept;
}

bool writeRow(sqlite3* db, const std::string& key, const UserDefault::Value& value) {
    Statement insert(db, "INSERT OR REPLACE INTO data (key, type, value) VALUES (?1, ?2, ?3)");
    if (!insert) return false;
    sqlite3_bind_text(insert.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert.stmt, 2, static_cast<int>(value.index()));
    std::visit(
        [&](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) {
                sqlite3_bind_text(insert.stmt, 3, x.data(), static_cast<int>(x.size()),
                                  SQLITE_TRANSIENT);
            } else if constexpr (std::is_floating_point_v<X>) {
                sqlite3_bind_double(insert.stmt, 3, static_cast<double>(x));
            } else {
                sqlite3_bind_int(insert.stmt, 3, static_cast<int>(x));
            }
        },
        value);
    return sqlite3_step(insert.stmt) == SQLITE_DONE;
}

}  // namespace engine::store_rows
