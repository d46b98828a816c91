#include "database/demonstration.h"
#include "ostravel/ostravel.h"
#include "platform/automation/errors.h"
#include "platform/data/EmbeddedBackend.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>

#include <sys/stat.h>

// A minimal laboratory program: the means to run the library.
using namespace ostravel;

namespace {

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription("Opens a laboratory request in its result window.");
    parser.addOptions({
        {{"h", "help"}, "Show this help."},
        {"database", "Use an embedded database; a missing one is made with demonstration data.", "FILE"},
        {"list", "Print the embedded database's requests."},
        {"user", "The user's employee code.", "CODE", "MT01"},
        {"name", "The user's name.", "NAME", "Reyes, Ana Bello"},
        {"clerk", "The user is a clerk."},
        {"no-verify-right", "The user may not verify."},
        {"edit", "Open in edit mode."},
        {"verify", "Open in verify mode."},
        {"entry-mode", "The entry mode.", "N", "0"},
        {"panel", "The panel of the normal-range window, 0 to 11.", "N", "0"},
    });
    parser.addPositionalArgument("REQUEST", "The request to open. Without it, pick one from a list.", "[REQUEST]");
}

short numberOption(const QCommandLineParser& parser, const QString& name) {
    bool valid = false;
    const short number = parser.value(name).toShort(&valid);
    if (!valid)
        fail(Error::InvalidCall, "--" + name + " takes a whole number.");
    return number;
}

/// Whether `path` leads to no file, as far as this program may look: a file in a folder that it may not enter is not
/// made anew, but refused where it is opened.
bool leadsNowhere(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) != 0 && errno != EACCES;
}

/// Points the library at a database file through settings in a temporary folder, leaving the user's own as they are.
void useDatabaseFile(const QString& path, std::optional<QTemporaryDir>& folder) {
    // Several programs started together may all find it missing: one makes it, the others wait and open it.
    const auto sayWhatIsAwaited = [](const QString& message) {
        std::cerr << "ostravel-host: " << message.toStdString() << std::endl;
    };
    if (leadsNowhere(path))
        createDemonstrationDatabase(path, {.keepExisting = true, .waiting = sayWhatIsAwaited});
    // Only now, so that a program killed while it waits for the database leaves no folder behind.
    if (!folder.emplace().isValid())
        fail(Error::InvalidCall, "Cannot make a temporary folder: " + folder->errorString());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
    QSettings("KOLVEN Current User")
        .setValue("Connection/Server", EmbeddedBackend::scheme + QFileInfo(path).absoluteFilePath());
}

QString demonstrationFile() {
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ostravel");
    folder.mkpath(".");
    return folder.filePath("demonstration.db");
}

void pickRequests(const Recordset& requests, const std::function<void(const QString&)>& open) {
    Window window("frmRequests", "Ostravel");
    auto* grid = window.add<FlexGrid>("grdRequests");
    auto* cmdOpen = window.add<Button>("cmdOpen", "&Open");
    auto* cmdClose = window.add<Button>("cmdClose", "&Close");
    grid->bind(requests);
    grid->setRowTexts(0, {"Request", "Form type", "Value type", "Exam code", "Examination"});
    grid->stretchColumn(4);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    window.setLayout(column({heading("Demonstration requests"), grid, row({stretch(), cmdOpen, cmdClose})}));
    window.layout()->setContentsMargins(8, 8, 8, 8);
    window.setMinimumSize(800, 560);

    const auto openCurrent = [&] { open(grid->TextMatrix(grid->Row(), 0)); };
    grid->DblClick.add([&](int, int) { openCurrent(); });
    window.onKey(grid, Qt::Key_Return, openCurrent);
    window.onClick(cmdOpen, openCurrent);
    window.onClick(cmdClose, [&] { window.unload(); });
    window.showModal();
}

void run(const QCommandLineParser& parser) {
    // A request number pasted from elsewhere may carry blanks, which no request number has.
    QStringList requested = parser.positionalArguments();
    for (QString& request : requested)
        request = request.trimmed();
    if (requested.size() > 1)
        fail(Error::InvalidCall, "Give one request at most.");
    const short entryMode = numberOption(parser, "entry-mode");
    const short panel = numberOption(parser, "panel");

    std::optional<QTemporaryDir> settingsFolder;
    if (parser.isSet("database") && parser.value("database").isEmpty())
        fail(Error::InvalidCall, "--database takes the name of a file.");
    if (parser.isSet("database"))
        useDatabaseFile(parser.value("database"), settingsFolder);
    else if (ConnSettings().connStr(regServer).empty())
        useDatabaseFile(demonstrationFile(), settingsFolder);

    const QString server = QString::fromStdString(ConnSettings().connStr(regServer));
    Recordset requests;
    if (server.startsWith(EmbeddedBackend::scheme)) {
        requests = listRequests(*Connection::to({server}));
        if (!requested.isEmpty() && !requests.texts(0).contains(requested.first(), Qt::CaseInsensitive))
            fail(Error::InvalidCall, "The database has no request " + requested.first() + '.');
    } else if (requested.isEmpty() || parser.isSet("list")) {
        fail(Error::InvalidCall, "The requests of a server are not listed: give a request number.");
    }
    if (parser.isSet("list")) {
        for (const Record& request : requests)
            std::cout << request.texts(0, 5).join('\t').toStdString() << '\n';
        return;
    }

    clsResultEntry entry;
    entry.EmployeeCode(parser.value("user").toStdString());
    entry.EmployeeName(parser.value("name").toStdString());
    entry.Clerk(parser.isSet("clerk"));
    entry.CanVerify(!parser.isSet("no-verify-right"));
    entry.EditMode(parser.isSet("edit"));
    entry.VerifyMode(parser.isSet("verify"));
    entry.EntryMode(entryMode);
    const auto open = [&](const QString& request) { entry.Show_ResultEntry(request.toStdString(), panel); };
    requested.isEmpty() ? pickRequests(requests, open) : open(requested.first());
}

/// The help, which names the program by the file name that its user called it by.
QString helpText(const QCommandLineParser& parser, const QString& called) {
    QString help = parser.helpText();
    if (const QString usage = "Usage: " + called; help.startsWith(usage))
        help.replace(0, usage.size(), "Usage: " + QFileInfo(called).fileName());
    return help;
}

/// Whether windows on Qt's platform reach a screen that someone may look at. Offscreen and minimal platforms draw where
/// nobody sees, and a message box there would wait for ever for an answer.
bool aPersonCanSeeWindows() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           !QStringList{"offscreen", "minimal", "minimalegl"}.contains(QGuiApplication::platformName(),
                                                                       Qt::CaseInsensitive);
}

/// Says why the program could not do what it was asked: on the terminal, and where someone may see it, in a box.
void tellRefusal(const std::exception& error) {
    std::cerr << "ostravel-host: " << error.what() << std::endl;
    // Started from a desktop's menu, the program has no terminal that a user would read.
    if (aPersonCanSeeWindows())
        showMessage(describe(error), QMessageBox::Critical);
}

} // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    addOptions(parser);
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    const bool understood = parser.parse(arguments);

    // A user who asked for text reads it, and its errors, on the terminal.
    const bool answersInText = understood && (parser.isSet("help") || parser.isSet("list"));
    const bool showsWindows = !answersInText && hasDisplay();
    const std::unique_ptr<QCoreApplication> application(showsWindows ? new QApplication(argc, argv)
                                                                     : new QCoreApplication(argc, argv));
    try {
        if (!understood)
            fail(Error::InvalidCall, parser.errorText());
        if (parser.isSet("help")) {
            std::cout << helpText(parser, arguments.first()).toStdString();
            return 0;
        }
        run(parser);
        return 0;
    } catch (const std::exception& error) {
        tellRefusal(error);
        return 1;
    }
}
