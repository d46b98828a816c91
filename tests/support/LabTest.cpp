/*
 * Gives each test a fresh demonstration database, the settings that lead to it and an entry object
 * to open windows with. The program's connection goes through the call recorder, while the
 * inspector reads the same file over a connection of its own. The small guards for zone, locale
 * and wait sign change state of the whole process and put it back when they end.
 */
#include "support/LabTest.h"

#include "database/demonstration.h"
#include "forms/windows.h"
#include "platform/data/formats.h"

#include <QGuiApplication>
#include <QSettings>

#include <clocale>
#include <ctime>

namespace ostravel {

// The prefix "T" with count 3 and first 2 gives T2, T3, T4.
QStringList numbered(const QString& prefix, int count, int first) {
    QStringList values;
    for (int index = first; index < first + count; ++index)
        values << prefix + QString::number(index);
    return values;
}

Message notSavedByInjectedError() {
    return {QString("Data was not saved! Error: [%1]").arg(CallLog::injectedError),
            "Save_Entries of Result Entry Class", QMessageBox::Critical};
}

// Clears first, so only the given values remain.
void storeSettings(const QVariantMap& values) {
    QSettings settings("KOLVEN Current User");
    settings.clear();
    for (const auto& [name, value] : values.asKeyValueRange())
        settings.setValue("Connection/" + name, value);
}

QDate ClockDays::today() {
    return wallClockNow().date();
}

testing::Matcher<QString> ClockDays::holdText() const {
    return hold<QString>(dateText);
}

testing::Matcher<QDateTime> ClockDays::holdMidnight() const {
    return hold<QDateTime>([](QDate day) { return wallClock(day, QTime(0, 0)); });
}

InZone::InZone(const char* zone) {
    // Remembers whether TZ was set at all, since an unset zone and an empty one differ and the
    // destructor restores either.
    if (qEnvironmentVariableIsSet("TZ"))
        before = qgetenv("TZ");
    qputenv("TZ", zone);
    // The C library keeps the zone it has read, so it must be told to look at TZ again.
    tzset();
}

InZone::~InZone() {
    if (before)
        qputenv("TZ", *before);
    else
        qunsetenv("TZ");
    tzset();
}

// The name is copied before the next call, because setlocale may overwrite the text it returned.
InLocale::InLocale(const char* locale) : before(setlocale(LC_ALL, nullptr)) {
    EXPECT_NE(setlocale(LC_ALL, locale), nullptr) << locale << " is not installed";
    QLocale::setDefault(QLocale(locale));
}

InLocale::~InLocale() {
    setlocale(LC_ALL, before.c_str());
    QLocale::setDefault(qtBefore);
}

// Setting an empty sign hands back the one in place, which is kept to be called and later
// restored.
DatabaseWaitWatch::DatabaseWaitWatch() : wired(setDatabaseWaitSign({})) {
    setDatabaseWaitSign([this](bool waiting) {
        // The program's own sign runs first, so the cursor checked below is the one it has just
        // set.
        if (wired)
            wired(waiting);
        if (waiting) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            hourglasses << (cursor && cursor->shape() == Qt::WaitCursor);
            if (whenWaiting)
                whenWaiting();
        }
    });
}

DatabaseWaitWatch::~DatabaseWaitWatch() {
    setDatabaseWaitSign(wired);
}

LabTest::LabTest() {
    createDemonstrationDatabase(databaseFile);
    storeSettings({{"Server", "sqlite:" + databaseFile}});
    static_cast<HostState&>(sharedState()) = {};
    entry.emplace();
    entry->EmployeeCode("MT01");
    entry->EmployeeName("Reyes, Ana Bello");
    entry->CanVerify(true);

    useDatabase(databaseFile);
    inspector.open(storedDataSource(labDatabase));
}

// The setting is written before the data source is read from it: the file a.db is stored as
// "sqlite:a.db".
void LabTest::useDatabase(const QString& file) {
    storeSettings({{"Server", "sqlite:" + file}});
    const DataSource source = storedDataSource(labDatabase);
    cnLab().close();
    cnLab().open(source, calls.record(openBackend(source)));
}

LabTest::~LabTest() {
    closeAll();
    // While the test's print system still runs: the library's end waits for the reports on their way to it.
    entry.reset();
}

// Returns what is missing, or an empty text once the queue stands ready.
QString LabTest::installPrinter() {
    if (QString missing = PrintSystem::missing(); !missing.isEmpty())
        return missing;
    printSystem.emplace();
    printSystem->start();
    printSystem->addQueue();
    return {};
}

void LabTest::open(const QString& request, short panel) {
    // Captures by value, because the action may still wait in a modal window after this method has
    // returned.
    start([=, this] { entry->Show_ResultEntry(request.toStdString(), panel); });
}

void LabTest::openIn(const QString& window, const QString& request) {
    Load_Request(request);
    start([window] { createResultWindow(window)->Show_Request(); });
}

void LabTest::saveWith(const QString& button) {
    click(button);
    click("cmdFinish");
}

// With first 1, two values go into name(1) and name(2).
void LabTest::enterAll(const QString& name, const QStringList& values, int first) {
    for (const QString& value : values)
        enter(QString("%1(%2)").arg(name).arg(first++), value);
}

void LabTest::setHeaderMoments() {
    setPickers("dtSubmitted", "dtSubmittedTime", submittedAt);
    setPickers("dtLRADate", "dtLRATime", lraAt);
    setPickers("dtFinishedDate", "dtFinishedTime", finishedAt);
}

Recordset LabTest::sql(const QString& text, const Arguments& arguments) {
    return inspector.query(text, arguments);
}

// Takes the first row's first column, or an empty text when no row matches.
QString LabTest::stored(const QString& text, const Arguments& arguments) {
    return sql(text, arguments).texts(0).value(0);
}

// A request that does not exist also counts as not verified.
bool LabTest::isVerified(const QString& request) {
    return !stored("select VerifyDate from tbLabLogbook where RequestNum = ?", {request}).isEmpty();
}

// Writes each row as its table's name and its filled columns, such as "tbX: A=1 B=2", so that two
// dumps can be compared. Null columns are left out.
QStringList LabTest::dump(const QStringList& ignoredColumns) {
    QStringList lines;
    for (const QString& table : sql("select name from sqlite_schema where type = 'table'").texts(0)) {
        // A table's name cannot be a bound argument, so it is joined into the text.
        const Recordset rows = sql("select * from " + table);
        for (const Record& row : rows) {
            QString line = table + ':';
            for (const QString& column : rows.columns())
                if (!row.isNull(column) && !ignoredColumns.contains(column, Qt::CaseInsensitive))
                    line += ' ' + column + '=' + row.text(column);
            lines << line;
        }
    }
    // Sorting makes the result independent of the order in which rows are read.
    lines.sort();
    return lines;
}

} // namespace ostravel
