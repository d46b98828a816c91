#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Loaded into a program that a test starts, through LD_PRELOAD: writes the title and the text of each message box that
// the program shows into the file that OSTRAVEL_MESSAGES names, and then presses its default button, as its user would.
namespace {

void answerMessageBoxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        QFile messages(qEnvironmentVariable("OSTRAVEL_MESSAGES"));
        if (messages.open(QIODevice::Append))
            messages.write((box->windowTitle() + '\n' + box->text() + '\n').toUtf8());
        if (QPushButton* button = box->defaultButton())
            button->click();
        else
            box->reject();
    });
    timer->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(answerMessageBoxes)
