#pragma once

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace ostravel {

/// Another program's own connection to the file, which takes locks as SQLite's statements do.
class OtherConnection {
public:
    explicit OtherConnection(const QString& file) { sqlite3_open(QFile::encodeName(file), &connection); }
    ~OtherConnection() { sqlite3_close(connection); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    void run(const char* sql) { ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* connection = nullptr;
};

} // namespace ostravel
