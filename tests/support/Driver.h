#pragma once

#include "platform/ui/FlexGrid.h"
#include "support/Stage.h"

#include <QMessageBox>
#include <QPageSize>

#include <optional>
#include <ostream>

class QPrintDialog;

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace ostravel {

struct Message {
    QString text;
    /// Messages without a title of their own bear the component's name.
    QString title = "Ostravel";
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    bool operator==(const Message&) const = default;
};
void PrintTo(const Message& message, std::ostream* out);

class Pages;

struct PrintedWord {
    QString text;
    /// Where it stands, in the page's pixels.
    QRectF box;
};

/// A page as a PDF file holds it: the words within its body, in the file's order, and those that the page does not
/// show: any beyond its body, but for its header and footer.
struct PrintedPage {
    QStringList body;
    QStringList hidden;
    /// Every word, with its place.
    QList<PrintedWord> words;
};
/// Prints the pages to a PDF file as printing does, on the printer's default paper or on that given, and reads their
/// words back from it.
QList<PrintedPage> printedPages(const Pages& pages, std::optional<QPageSize> paper = {});

/// Works the window in front as a user does, with real key and mouse events. Controls are found by object name.
/// Whatever a user could not do, such as clicking a hidden control, throws and so fails the test.
class Driver {
public:
    /// Runs code that may show modal windows, and returns when it has ended or waits in one.
    void start(std::function<void()> action) { stage.run(std::move(action)); }
    /// Closes every window, the front one first.
    void closeAll();

    /// The name of the window in front: "message" for a message box, empty when all are closed.
    QString front() const;
    QWidget* frontWidget() const;
    /// The name of the control that has the focus.
    QString focus() const;

    template <class Control = QWidget>
    Control* find(const QString& name) const {
        auto* control = dynamic_cast<Control*>(findWidget(name));
        if (!control)
            throw std::logic_error(name.toStdString() + " is another kind of control");
        return control;
    }
    /// What a text box, combo, label, button, frame or picker shows.
    QString text(const QString& name) const;
    /// The texts of the first `count` elements of a control array.
    QStringList texts(const QString& name, int count) const;
    QStringList items(const QString& combo) const;
    QStringList rowTexts(const QString& grid, int row) const;
    bool isEnabled(const QString& name) const { return find(name)->isEnabled(); }
    /// Whether `panel`, which floats over its window, covers `widget`, which lies in the same window.
    static bool isCoveredBy(const QWidget* widget, const QWidget* panel);
    /// What the fields that `panel` covers hold, each after its name.
    static QStringList textsCoveredBy(const QWidget* panel);
    /// Whether it can be seen, now or by turning to its page.
    bool isShown(const QString& name) const;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    /// Types into the control that has the focus. "\n" is Enter and "\t" is Tab.
    void type(const QString& text);
    /// Clicks a control, turning to its page first.
    void click(const QString& name);
    void clickCell(const QString& grid, int row, int column);
    void doubleClickCell(const QString& grid, int row, int column);
    /// Clicks into a box and replaces its text by typing.
    void enter(const QString& name, const QString& text);
    /// Clicks the arrow at the right of a combo or a date picker, which opens its list or calendar.
    void clickArrow(const QString& name);
    /// Clicks a control at this point of its own.
    void clickAt(const QString& name, QPoint point);
    void doubleClickAt(const QString& name, QPoint point);
    /// Turns the mouse wheel over this point of a control by whole notches, away from the user for a positive count.
    void turnWheelAt(const QString& name, QPoint point, int notches);
    /// Opens a combo's list and chooses an item.
    void choose(const QString& combo, const QString& item);
    /// Sets a picker from date-time text, without keys.
    void setPicker(const QString& name, const QString& moment);
    void setPickers(const QString& date, const QString& time, const QString& moment);
    /// Uses the close box of the window in front.
    void closeWindow();

    /// Closes the message box in front with one of its buttons, and returns what it said.
    Message dismiss(QMessageBox::StandardButton answer = QMessageBox::Ok);
    /// The text of the report in the window in front, with its white space simplified.
    QString reportText() const;
    /// Where a text first stands in the report in front: its page, counted from 0, and the lines of its paragraph.
    struct ReportPlace {
        int page = 0;
        int lines = 0;
    };
    ReportPlace reportPlace(const QString& text) const;
    /// The report in front, printed to a PDF file.
    QList<PrintedPage> printedPages() const;
    /// Answers the print dialog in front with a PDF file.
    void printTo(const QString& file);
    /// Answers the print dialog in front with a queue of the print system.
    void printOn(const QString& queue);

    /// With OSTRAVEL_PICTURES set to a folder, saves there the window in front, each of its tab pages, and the pages
    /// of its report.
    void picture(const QString& name);
    /// What is wrong with the looks of the window in front: parts off the screen, a body that scrolls on a screen of
    /// 1366x728 or more, and texts that are cut off.
    QStringList layoutFaults();

protected:
    static QString textOf(const QWidget* control);

private:
    QWidget* findWidget(const QString& name) const;
    QString describeFront() const;
    QPrintDialog& printDialog() const;
    void reveal(QWidget* control);
    /// The control's part at this point of its own, unless another control covers it there.
    QWidget* uncoveredAt(QWidget* control, QPoint point);
    void clickAt(QWidget* control, QPoint point, bool twice = false);
    QWidget* revealCell(const QString& grid, int row, int column, QPoint& centre);
    void forEachPage(const std::function<void(const QString& suffix)>& visit);

    Stage stage;
};

} // namespace ostravel
