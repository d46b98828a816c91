#pragma once

#include <QString>

namespace ostravel {

/// Where a database is and who logs on to it. Without a user, the logon is the operating system's.
struct DataSource {
    QString server;
    QString database;
    QString user;
    QString password;

    static DataSource fromConnectionString(const QString& text);
    QString connectionString() const;

    bool isSameAs(const DataSource& other) const;
};

} // namespace ostravel
