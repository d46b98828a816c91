#pragma once

#include "core/modMain.h"
#include "ostravel/ostravel.h"
#include "support/CallLog.h"
#include "support/Driver.h"
#include "support/PrintSystem.h"

#include <QDateTime>
#include <QLocale>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace ostravel {

using testing::ElementsAre;
using testing::IsEmpty;

/// For texts: holds every one of the given parts.
template <class... Parts>
auto Holds(const Parts&... parts) {
    return testing::ResultOf([](const QString& text) { return text.toStdString(); },
                             testing::AllOf(testing::HasSubstr(QString(parts).toStdString())...));
}

/// "prefix0", "prefix1", ...: a value of its own for each box of an array.
QStringList numbered(const QString& prefix, int count, int first = 0);

/// The message of a save that failed on an injected error.
Message notSavedByInjectedError();

void storeSettings(const QVariantMap& values);

/// The days that the workstation's clock has shown since this was made. A window that takes today's date after the
/// test read it takes the next day once midnight has come between.
class ClockDays {
public:
    /// One of these days, as `form` gives it.
    template <class Value>
    testing::Matcher<Value> hold(std::function<Value(QDate)> form) const {
        return testing::MakeMatcher(new DayMatcher<Value>(first, std::move(form)));
    }
    /// One of these days, as month/day/year.
    testing::Matcher<QString> holdText() const;
    /// The first moment of one of these days.
    testing::Matcher<QDateTime> holdMidnight() const;

private:
    template <class Value>
    class DayMatcher : public testing::MatcherInterface<Value> {
    public:
        DayMatcher(QDate first, std::function<Value(QDate)> form) : first(first), form(std::move(form)) {}
        bool MatchAndExplain(Value value, testing::MatchResultListener*) const override {
            for (QDate day = first; day <= today(); day = day.addDays(1))
                if (value == form(day))
                    return true;
            return false;
        }
        void DescribeTo(std::ostream* out) const override {
            *out << "is " << testing::PrintToString(form(first)) << " or a later day up to today";
        }

    private:
        QDate first;
        std::function<Value(QDate)> form;
    };
    static QDate today();

    const QDate first = today();
};

/// Puts the workstation in another time zone while it lives.
class InZone {
public:
    explicit InZone(const char* zone);
    ~InZone();
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

private:
    std::optional<QByteArray> before;
};

/// Puts the C library and Qt's default in another locale while it lives. Fails the test when it is not installed.
class InLocale {
public:
    explicit InLocale(const char* locale);
    ~InLocale();
    InLocale(const InLocale&) = delete;
    InLocale& operator=(const InLocale&) = delete;

private:
    const std::string before;
    const QLocale qtBefore;
};

/// Notes, as each wait for the database begins, whether the pointer shows the hourglass, on the thread that waits.
class DatabaseWaitWatch {
public:
    DatabaseWaitWatch();
    ~DatabaseWaitWatch();
    DatabaseWaitWatch(const DatabaseWaitWatch&) = delete;
    DatabaseWaitWatch& operator=(const DatabaseWaitWatch&) = delete;

    QList<bool> hourglasses;
    /// Runs as each wait begins.
    std::function<void()> whenWaiting;

private:
    const std::function<void(bool)> wired;
};

/// A fresh demonstration database and a clsResultEntry on it. Its user, MT01, may verify and is no clerk.
class LabTest : public testing::Test, public Driver {
protected:
    LabTest();
    ~LabTest() override;

    /// Moves the library, and the recording of its calls, to another database file.
    void useDatabase(const QString& file);

    /// Calls Show_ResultEntry, and returns when a window or a message waits for the user.
    void open(const QString& request, short panel = 0);
    /// Opens a request in a window that no examination opens.
    void openIn(const QString& window, const QString& request);
    /// Shows a dialog over a loaded request. The dialog lives as long as the returned pointer.
    template <class Dialog>
    std::shared_ptr<Dialog> showDialog(const QString& request, std::function<void(Dialog&)> prepare = {}) {
        Load_Request(request);
        auto dialog = std::make_shared<Dialog>();
        if (prepare)
            prepare(*dialog);
        start([dialog] { dialog->showModal(); });
        return dialog;
    }

    /// Clicks a save button and finishes the sign-off.
    void saveWith(const QString& button);
    /// Types `values` into the elements of a control array, from index `first` on.
    void enterAll(const QString& name, const QStringList& values, int first = 0);
    /// Sets the received, LRA and released pickers to the three moments below.
    void setHeaderMoments();
    static constexpr char submittedAt[] = "03/04/2026 08:15 AM";
    static constexpr char lraAt[] = "03/05/2026 01:20 PM";
    static constexpr char finishedAt[] = "03/06/2026 12:45 AM";

    /// Reads or changes the database through a connection of the test's own, which is not recorded.
    Recordset sql(const QString& text, const Arguments& arguments = {});
    /// The first column of the first row; empty when there is none.
    QString stored(const QString& text, const Arguments& arguments = {});
    bool isVerified(const QString& request);
    /// Starts a print system of the test's own, with its queue as the default. Returns why it cannot, where it cannot.
    QString installPrinter();
    /// Every row of every table, without the columns of these names.
    QStringList dump(const QStringList& ignoredColumns = {});

    QTemporaryDir folder;
    const QString databaseFile = folder.filePath("laboratory.db");
    CallLog calls;
    std::optional<clsResultEntry> entry;
    std::optional<PrintSystem> printSystem;

private:
    Connection inspector;
};

} // namespace ostravel
