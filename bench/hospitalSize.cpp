/*
 * Enlarges an SQLite file from within: growToSavedRequests works out how many copies are needed,
 * and copyRows multiplies each table in turn with one recursive insert. Key columns get the copy's
 * number as a suffix, so the rows of one copy still match each other across tables.
 */
#include "hospitalSize.h"

#include "platform/data/Connection.h"

namespace ostravel {

namespace {

const QStringList keyColumns{"RequestNum", "HospNum", "RefNum", "ChargeRef"};

int savedRequests(Connection& database) {
    return database.query("select count(*) from tbLabLogbook").at(0).text(0).toInt();
}

void copyRows(Connection& database, const QString& table, int copies) {
    QStringList columns;
    QStringList values;
    // A column that numbers the rows is left to number the copies too.
    const Recordset described =
        database.query("select name from pragma_table_info(?) where not (pk and type = 'INTEGER' "
                       "and (select count(*) from pragma_table_info(?) where pk) = 1)",
                       {table, table});
    for (const QString& column : described.texts(0)) {
        columns << '"' + column + '"';
        // In copy 2 the request 1001 becomes 1001-2; a column outside the keys keeps the model's
        // value.
        values << "model." + columns.last() + (keyColumns.contains(column, Qt::CaseInsensitive) ? " || '-' || n" : "");
    }
    if (values.filter("|| n").isEmpty())
        return;
    database.query(QString("with recursive copy(n) as (select 1 union all select n + 1 from copy where n < ?) "
                           "insert into %1 (%2) select %3 from copy cross join %1 model")
                       .arg(table, columns.join(','), values.join(',')),
                   {copies});
}

} // namespace

int growToSavedRequests(const QString& file, int count) {
    Connection database;
    database.open({"sqlite:" + file});
    // Tables are filled in schema order, where a child may come before its parent, so foreign keys
    // are off.
    for (const char* setting :
         {"foreign_keys = off", "journal_mode = off", "synchronous = off", "cache_size = -1000000"})
        database.query(QString("pragma ") + setting);

    // Rounds up to whole copies: 30 saved and 100 wanted give 99 / 30 = 3 copies, 120 requests in
    // the end. At least one request must be there to start from.
    if (const int copies = (count - 1) / savedRequests(database); copies > 0)
        for (const QString& table : database.query("select name from sqlite_schema where type = 'table'").texts(0))
            copyRows(database, table, copies);
    database.query("pragma journal_mode = delete");
    return savedRequests(database);
}

} // namespace ostravel
