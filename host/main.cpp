#include "database/demonstration.h"
#include "ostravel/ostravel.h"
#include "platform/automation/errors.h"
#include "platform/data/EmbeddedBackend.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>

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

/// Points the library at a database file through settings in `folder`, leaving the user's own as they are.
void useDatabaseFile(const QString& path, const QTemporaryDir& folder) {
    // Several programs started together may all find it missing: one makes it, the others wait and open it.
    const auto sayWhatIsAwaited = [](const QString& message) {
        std::cerr << "ostravel-host: " << message.toStdString() << std::endl;
    };
    if (!QFileInfo::exists(path))
        createDemonstrationDatabase(path, {.keepExisting = true, .waiting = sayWhatIsAwaited});
    if (!folder.isValid())
        fail(Error::InvalidCall, "Cannot make a temporary folder: " + folder.errorString());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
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

    const QTemporaryDir settingsFolder;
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

} // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    addOptions(parser);
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    const bool understood = parser.parse(arguments);

    const bool showsWindows = understood && !parser.isSet("help") && !parser.isSet("list") && hasDisplay();
    const std::unique_ptr<QCoreApplication> application(showsWindows ? new QApplication(argc, argv)
                                                                     : new QCoreApplication(argc, argv));
    try {
        if (!understood)
            fail(Error::InvalidCall, parser.errorText());
        if (parser.isSet("help"))
            parser.showHelp();
        run(parser);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "ostravel-host: " << error.what() << '\n';
        return 1;
    }
}
