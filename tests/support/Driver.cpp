/*
 * Operates the application's windows as a user does, with key and mouse events, and reads back
 * what they show. Controls are looked up by name in the active modal window, and what a user could
 * not do, such as clicking a covered or disabled control, ends in a std::logic_error from
 * refuse(). Actions are handed to `start`; clicks first bring their target into view with reveal()
 * and check it with uncoveredAt(). The rest inspects results: printed reports by way of a PDF file
 * and pdftotext, pictures of the windows, and faults in their layout.
 */
#include "support/Driver.h"

#include "platform/data/formats.h"
#include "platform/reporting/ReportView.h"
#include "platform/ui/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWindow>

namespace ostravel {

namespace {

[[noreturn]] void refuse(const QString& reason) {
    throw std::logic_error(reason.toStdString());
}

// An open popup, such as the list of a combo box, takes the keys before the window beneath it.
QWindow* keyboardWindow(const QWidget* front) {
    const QWidget* popup = QApplication::activePopupWidget();
    return (popup ? popup : front)->windowHandle();
}

/// The tab control of which `widget` is a page, if it is one.
QTabWidget* tabsOfPage(const QWidget* widget) {
    // QTabWidget keeps its pages in a stacked widget of its own, so the tab control is the page's
    // grandparent.
    const auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

bool isCutOff(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    // A label that wraps has no single width it needs, so it is judged by the height its text
    // takes at the present width.
    if (label && label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    const QSize needed = widget->minimumSizeHint();
    // Checks labels, buttons and date fields, but not those placed directly in an item view, nor
    // the ones whose text is "...".
    return (label || qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QDateTimeEdit*>(widget)) &&
           !qobject_cast<const QAbstractItemView*>(widget->parentWidget()) && widget->property("text") != "..." &&
           (widget->width() < needed.width() || widget->height() < needed.height());
}

/// Removes the pieces in which a word longer than its line runs on over the next ones, if they follow each other.
bool removePieces(QStringList& words, const QString& word) {
    // Tries each word as the first piece: for "HEMOGLOBIN", the list "pH", "HEMO", "GLOBIN" fails
    // at "pH", succeeds from "HEMO" and keeps just "pH". Only the first occurrence goes.
    for (qsizetype first = 0; first < words.size(); ++first) {
        QString joined;
        for (qsizetype next = first; next < words.size() && word.startsWith(joined + words[next]); ++next) {
            joined += words[next];
            if (joined == word) {
                words.remove(first, next - first + 1);
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Prints to a PDF file, reads its words with their boxes, and sorts them by place into the body
// and the areas above and below. Words there that belong to neither header nor footer end up in
// `hidden`.
QList<PrintedPage> printedPages(const Pages& shown, std::optional<QPageSize> paper) {
    // Holds the PDF file, and is removed with it on return or when an error is thrown.
    const QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("report.pdf"));
    if (paper)
        printer.setPageSize(*paper);
    shown.print(printer);

    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", printer.outputFileName(), "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit || pdftotext.exitCode())
        refuse("pdftotext could not read the printed report: " + pdftotext.errorString());
    const auto decode = [](QString text) {
        // The ampersand comes last. Otherwise "&amp;lt;" would turn into "<" instead of the
        // printed "&lt;".
        return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    };
    // One pattern for two tags: a page fills the captures 1 and 2, a word the captures 3 to 7, so
    // the first capture tells them apart.
    static const QRegularExpression tag(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re");
    QList<QList<PrintedWord>> words;
    // From points on the paper, to which printing fits the pages, to the pages' pixels.
    QTransform toPage;
    for (const QRegularExpressionMatch& match : tag.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput()))) {
        if (match.hasCaptured(1)) {
            const QSizeF sheet(match.captured(1).toDouble(), match.captured(2).toDouble());
            // The smaller ratio lets the whole page fit. On a sheet of 700 by 800 points, a page
            // of 800 by 1000 pixels gets 0.8 and is 640 wide.
            const double scale = std::min(sheet.width() / Pages::size.width(), sheet.height() / Pages::size.height());
            // Undoes the centring across the sheet, then the scaling. With those numbers the
            // margin is 30, so x = 430 becomes 400 / 0.8 = 500.
            toPage = QTransform::fromTranslate(-(sheet.width() - scale * Pages::size.width()) / 2, 0) *
                     QTransform::fromScale(1 / scale, 1 / scale);
            words.emplace_back();
        } else if (!words.isEmpty()) {
            const QRectF box(QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()),
                             QPointF(match.captured(5).toDouble(), match.captured(6).toDouble()));
            words.last().append({decode(match.captured(7)), toPage.mapRect(box)});
        }
    }

    const QStringList header = shown.headerText().simplified().split(' ', Qt::SkipEmptyParts);
    const QStringList footer = shown.footerText().simplified().split(' ', Qt::SkipEmptyParts);
    const QRect body = shown.bodyArea();
    QList<PrintedPage> pages;
    for (qsizetype page = 0; page < words.size(); ++page) {
        PrintedPage& printed = pages.emplace_back();
        QStringList above;
        QStringList below;
        for (const PrintedWord& word : words[page]) {
            // Allows one pixel above the body and two below it, so that rounding does not push a
            // word of the body out.
            const bool isAbove = word.box.top() < body.top() - 1;
            const bool isBelow = !isAbove && word.box.bottom() > body.bottom() + 2;
            (isAbove ? above : isBelow ? below : printed.body) << word.text;
        }
        printed.words = words[page];
        // Takes each expected word out once and refuses if it is missing; what remains was printed
        // where it does not belong.
        const auto keepHidden = [&](QStringList& words, const QStringList& shownThere) {
            for (const QString& word : shownThere)
                if (!words.removeOne(word) && !removePieces(words, word))
                    refuse(QString("Page %1 lacks \"%2\" around its body").arg(page + 1).arg(word));
            printed.hidden << words;
        };
        // The first page is expected to have no header, so words above its body count as hidden.
        keepHidden(above, page ? header : QStringList());
        // The page number is expected after the footer, as "Page 2 of 3".
        keepHidden(below, footer + QStringList{"Page", QString::number(page + 1), "of", QString::number(words.size())});
    }
    return pages;
}

void PrintTo(const Message& message, std::ostream* out) {
    *out << '"' << message.text.toStdString() << "\" titled \"" << message.title.toStdString() << "\", icon "
         << message.icon;
}

// Repeats because closing one window may uncover or open another. It ends the program rather than
// throwing, as it is also called from destructors.
void Driver::closeAll() {
    for (int attempt = 0; stage.isBusy(); ++attempt) {
        if (attempt > 50)
            qFatal("A window does not close");
        start([] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->done(0);
        });
    }
}

QWidget* Driver::frontWidget() const {
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        refuse("No window is open");
    return window;
}

// Unlike frontWidget(), gives an empty string when no window is open. Message boxes share the name
// "message".
QString Driver::front() const {
    const QWidget* window = QApplication::activeModalWidget();
    return !window ? "" : qobject_cast<const QMessageBox*>(window) ? "message" : window->objectName();
}

QString Driver::describeFront() const {
    const auto* box = qobject_cast<QMessageBox*>(frontWidget());
    return box ? "the message \"" + box->text() + '"' : front();
}

QString Driver::focus() const {
    const QWidget* control = frontWidget()->focusWidget();
    // The focus may lie on an unnamed part inside a control, so the nearest ancestor with a name
    // stands for it.
    while (control && control->objectName().isEmpty())
        control = control->parentWidget();
    return control ? control->objectName() : QString();
}

QWidget* Driver::findWidget(const QString& name) const {
    QWidget* control = frontWidget()->findChild<QWidget*>(name);
    if (!control)
        refuse("There is no " + name + " in " + describeFront());
    return control;
}

QString Driver::textOf(const QWidget* control) {
    if (const auto* box = dynamic_cast<const MultiLineBox*>(control))
        return box->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* frame = dynamic_cast<const Frame*>(control))
        return frame->caption();
    // Serves labels, buttons and line edits alike, and gives an empty string for a control without
    // such a property.
    return control->property("text").toString();
}

// Compares the places within the window, so the panel must be a direct child of it: geometry() is
// relative to the parent. Parts of the panel itself do not count as covered.
bool Driver::isCoveredBy(const QWidget* widget, const QWidget* panel) {
    const QWidget* window = panel->window();
    return !panel->isAncestorOf(widget) &&
           QRect(widget->mapTo(window, QPoint()), widget->size()).intersects(panel->geometry());
}

QStringList Driver::textsCoveredBy(const QWidget* panel) {
    QStringList texts;
    // Looks at visible controls that can take the focus, so plain labels under the panel are not
    // listed.
    for (const QWidget* field : panel->window()->findChildren<QWidget*>())
        if (field->isVisible() && field->focusPolicy() != Qt::NoFocus && isCoveredBy(field, panel))
            texts << field->objectName() + ": " + textOf(field);
    return texts;
}

QString Driver::text(const QString& name) const {
    return textOf(find(name));
}

QStringList Driver::texts(const QString& name, int count) const {
    QStringList all;
    for (int index = 0; index < count; ++index)
        all << text(QString("%1(%2)").arg(name).arg(index));
    return all;
}

QStringList Driver::items(const QString& combo) const {
    const auto* box = find<QComboBox>(combo);
    QStringList all;
    for (int index = 0; index < box->count(); ++index)
        all << box->itemText(index);
    return all;
}

QStringList Driver::rowTexts(const QString& grid, int row) const {
    const auto* cells = find<FlexGrid>(grid);
    QStringList all;
    for (int column = 0; column < cells->Cols(); ++column)
        all << cells->TextMatrix(row, column);
    return all;
}

bool Driver::isShown(const QString& name) const {
    for (QWidget* widget = find(name); !widget->isWindow(); widget = widget->parentWidget()) {
        const QTabWidget* tabs = tabsOfPage(widget);
        // A page behind another tab is hidden by Qt, yet the user can reach it. So a page is
        // judged by whether its tab is visible, other widgets by their own flag.
        if (tabs ? !tabs->isTabVisible(tabs->indexOf(widget)) : widget->isHidden())
            return false;
    }
    return true;
}

void Driver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The window is found before the action starts, so a key that changes the front window still
    // goes to the one it was meant for.
    start([=, window = keyboardWindow(frontWidget())] { QTest::keyClick(window, key, modifiers); });
}

void Driver::type(const QString& text) {
    for (const QChar character : text) {
        if (character == '\n' || character == '\t') {
            press(character == '\n' ? Qt::Key_Return : Qt::Key_Tab);
            continue;
        }
        // Asked for each character, because the one before may have opened a message.
        if (front() == "message")
            refuse("Cannot type into " + describeFront());
        start([=, window = keyboardWindow(frontWidget())] {
            // Qt's codes for letters are those of the capitals: "a" is sent as Key_A with the text
            // "a".
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key(character.toUpper().unicode()), character,
                                Qt::NoModifier);
        });
    }
}

void Driver::reveal(QWidget* control) {
    // The order matters: a tab control inside another page can be clicked only after that page has
    // been brought to the front.
    QWidgetList outermostFirst;
    for (QWidget* widget = control; widget; widget = widget->parentWidget())
        outermostFirst.prepend(widget);
    for (QWidget* widget : std::as_const(outermostFirst))
        if (QTabWidget* tabs = tabsOfPage(widget); tabs && tabs->currentWidget() != widget)
            clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(tabs->indexOf(widget)).center());
    // Scrolls after the tabs are switched, when the areas on the chosen pages are showing. A
    // control that is itself a scroll area is not asked to scroll to itself.
    for (QWidget* widget : std::as_const(outermostFirst))
        if (auto* area = qobject_cast<QScrollArea*>(widget); area && area != control)
            area->ensureWidgetVisible(control);
    // Catches what neither tabs nor scrolling can bring into view.
    if (!control->isVisible() || !control->isEnabled())
        refuse(control->objectName() + " is hidden or disabled");
}

QWidget* Driver::uncoveredAt(QWidget* control, QPoint point) {
    // Finds the innermost widget at the point. It may be a part of the control; a stranger there,
    // or nothing, means the click would miss.
    QWidget* hit = control->window()->childAt(control->mapTo(control->window(), point));
    if (hit != control && !control->isAncestorOf(hit))
        refuse(control->objectName() + " is covered");
    return hit;
}

void Driver::clickAt(QWidget* control, QPoint point, bool twice) {
    // A guarded pointer, as the press may close and delete the window. The place is worked out
    // beforehand for the same reason.
    const QPointer<QWindow> window = control->window()->windowHandle();
    const QPoint place = control->mapTo(control->window(), point);
    // Called for its check alone.
    uncoveredAt(control, point);

    if (twice)
        return start([=] { QTest::mouseDClick(window, Qt::LeftButton, {}, place); });
    // Two steps, as with a real mouse: the press may open a message that the release then never gets past.
    start([=] { QTest::mousePress(window, Qt::LeftButton, {}, place); });
    if (window)
        start([=] { QTest::mouseRelease(window, Qt::LeftButton, {}, place); });
}

void Driver::click(const QString& name) {
    QWidget* control = find(name);
    reveal(control);
    // These controls may have their mark at the left edge, and a click in the middle could miss
    // it. Others are hit at the centre of the part that is visible.
    const bool hasMarkAtLeft = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control) ||
                               qobject_cast<QDateTimeEdit*>(control);
    clickAt(control,
            hasMarkAtLeft ? QPoint(7, control->height() / 2) : control->visibleRegion().boundingRect().center());
}

QWidget* Driver::revealCell(const QString& grid, int row, int column, QPoint& centre) {
    auto* cells = find<FlexGrid>(grid);
    reveal(cells);
    cells->scrollToItem(cells->cell(row, column));
    // Cut to the viewport, so that a cell larger than the visible part of the grid is still hit
    // inside it. The point is relative to the viewport, which is returned for the click.
    centre = (cells->cellRect(row, column) & cells->viewport()->rect()).center();
    return cells->viewport();
}

void Driver::clickCell(const QString& grid, int row, int column) {
    QPoint centre;
    QWidget* viewport = revealCell(grid, row, column, centre);
    clickAt(viewport, centre);
}

void Driver::doubleClickCell(const QString& grid, int row, int column) {
    QPoint centre;
    QWidget* viewport = revealCell(grid, row, column, centre);
    clickAt(viewport, centre, true);
}

void Driver::enter(const QString& name, const QString& text) {
    click(name);
    // Without this check the keys would change whichever control has the focus instead.
    if (focus() != name)
        refuse(name + " did not get the focus in " + describeFront());
    // Selects the old text so that typing replaces it. With nothing to type, Delete has to remove
    // it.
    press(Qt::Key_A, Qt::ControlModifier);
    text.isEmpty() ? press(Qt::Key_Delete) : type(text);
}

void Driver::clickArrow(const QString& name) {
    const QWidget* control = find(name);
    // Eight pixels from the right edge, where the arrow is.
    clickAt(name, {control->width() - 8, control->height() / 2});
}

void Driver::clickAt(const QString& name, QPoint point) {
    QWidget* control = find(name);
    reveal(control);
    clickAt(control, point);
}

void Driver::doubleClickAt(const QString& name, QPoint point) {
    QWidget* control = find(name);
    reveal(control);
    clickAt(control, point, true);
}

void Driver::turnWheelAt(const QString& name, QPoint point, int notches) {
    QWidget* control = find(name);
    reveal(control);
    QWidget* hit = uncoveredAt(control, point);
    // The widget under the pointer gets the wheel first, and Qt hands it on to the parents that it passes.
    const QPoint global = control->mapToGlobal(point);
    start([=] {
        // Positive notches turn the wheel away from the user. A step is 120 units, so -3 gives
        // -360.
        QWheelEvent wheel(hit->mapFromGlobal(global), global, {}, {0, notches * QWheelEvent::DefaultDeltasPerStep},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(hit, &wheel);
    });
}

void Driver::choose(const QString& combo, const QString& item) {
    clickArrow(combo);
    auto* box = find<QComboBox>(combo);
    // Looked up after the click, since opening the list may be what fills it.
    const int index = box->findText(item);
    if (!QApplication::activePopupWidget() || index < 0)
        refuse("Cannot choose \"" + item + "\" from " + combo + " in " + describeFront());
    // Just marks the item in the open list; Return then chooses it as a user would.
    box->view()->setCurrentIndex(box->model()->index(index, 0));
    press(Qt::Key_Return);
}

void Driver::setPicker(const QString& name, const QString& moment) {
    // Sets the value directly instead of typing it, so the picker need not be in view.
    start([picker = find<Picker>(name), moment] { picker->setValue(parseDateTime(moment)); });
}

// Both pickers get the whole moment, not just the part that each is named for.
void Driver::setPickers(const QString& date, const QString& time, const QString& moment) {
    setPicker(date, moment);
    setPicker(time, moment);
}

void Driver::closeWindow() {
    start([window = frontWidget()] { window->close(); });
}

Message Driver::dismiss(QMessageBox::StandardButton answer) {
    const auto* box = qobject_cast<QMessageBox*>(frontWidget());
    if (!box)
        refuse("There is no message in front, but " + front());
    // Copied before the click, after which the box may no longer exist.
    const Message message{box->text(), box->windowTitle(), box->icon()};
    QAbstractButton* button = box->button(answer);
    if (!button)
        refuse("There is no such button on " + describeFront());
    clickAt(button, button->rect().center());
    return message;
}

QString Driver::reportText() const {
    // Line breaks and runs of spaces become single spaces, so expected text can be written without
    // regard to the layout.
    return find<ReportView>("crViewer1")->pages().text().simplified();
}

Driver::ReportPlace Driver::reportPlace(const QString& text) const {
    const QTextDocument& document = find<ReportView>("crViewer1")->pages().document();
    const QTextCursor found = document.find(text);
    if (found.isNull())
        refuse("The report does not hold \"" + text + '"');
    const QTextBlock block = found.block();
    // The found position counts from the start of the document, the line's from the start of its
    // block, hence the subtraction.
    const QTextLine line = block.layout()->lineForTextPosition(found.selectionStart() - block.position());
    const double top = document.documentLayout()->blockBoundingRect(block).top() + line.y();
    // The page counts from 0: with pages 1000 high, a line at 2300 is on page 2, the third. The
    // other number is how many lines its paragraph takes.
    return {int(top / document.pageSize().height()), block.layout()->lineCount()};
}

QList<PrintedPage> Driver::printedPages() const {
    return ostravel::printedPages(find<ReportView>("crViewer1")->pages());
}

void Driver::printTo(const QString& file) {
    QPrintDialog& dialog = printDialog();
    auto* printers = find<QComboBox>("printers");
    // Counts on the dialog listing the print to a file as the last of its printers.
    printers->setCurrentIndex(printers->count() - 1);
    find<QLineEdit>("filename")->setText(file);
    start([&dialog] { dialog.accept(); });
}

void Driver::printOn(const QString& queue) {
    QPrintDialog& dialog = printDialog();
    auto* printers = find<QComboBox>("printers");
    const int index = printers->findText(queue);
    if (index < 0)
        refuse("The print dialog does not offer " + queue);
    printers->setCurrentIndex(index);
    start([&dialog] { dialog.accept(); });
}

QPrintDialog& Driver::printDialog() const {
    auto* dialog = qobject_cast<QPrintDialog*>(frontWidget());
    if (!dialog)
        refuse("There is no print dialog in front, but " + describeFront());
    return *dialog;
}

// Visits the window as it stands, then once for each other page that the user could open. The
// suffix names that page, such as "-tabs-2" for the second page of "tabs".
void Driver::forEachPage(const std::function<void(const QString&)>& visit) {
    visit("");
    for (QTabWidget* tabs : frontWidget()->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        // A tab control on a page that is not in front is invisible and is passed over.
        for (int page = 0; page < tabs->count() && tabs->isVisible(); ++page) {
            if (page == current || !tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
                continue;
            start([=] { tabs->setCurrentIndex(page); });
            visit(QString("-%1-%2").arg(tabs->objectName()).arg(page + 1));
        }
        // Puts back the page that was open, so that looking does not change the window for the
        // rest of the test.
        start([=] { tabs->setCurrentIndex(current); });
    }
}

void Driver::picture(const QString& name) {
    const QString folder = qEnvironmentVariable("OSTRAVEL_PICTURES");
    // Without the variable nothing is drawn, so tests can ask for pictures at no cost.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString stem = folder + '/' + name;
    forEachPage([&](const QString& suffix) { frontWidget()->grab().save(stem + suffix + ".png"); });

    const auto* view = dynamic_cast<ReportView*>(frontWidget()->findChild<QWidget*>("crViewer1"));
    // Paints the report's pages whole, as the window shows just a part of them. Without a viewer
    // the loop does not run.
    for (int page = 0; view && page < view->pages().count(); ++page) {
        QImage sheet(Pages::size, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        view->pages().paint(painter, page);
        sheet.save(QString("%1-page%2.png").arg(stem).arg(page + 1));
    }
}

QStringList Driver::layoutFaults() {
    QStringList faults;
    const QWidget* window = frontWidget();
    const QSize room = window->screen()->availableSize();
    // On a smaller screen a window has to scroll up and down, so that is then no fault.
    const bool smallerThanALaptop = room.width() < 1366 || room.height() < 728;
    // Allows four pixels beyond the right and bottom edges.
    if (!window->screen()->availableGeometry().adjusted(0, 0, 4, 4).contains(window->geometry()))
        faults << "The window is not wholly on the screen";
    forEachPage([&](const QString&) {
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            const auto* area = qobject_cast<const QScrollArea*>(widget);
            if (widget->isVisible() && area && area->horizontalScrollBar()->isVisible())
                faults << "The window scrolls sideways";
            // Counts only areas without a name; a named one is a control that may scroll by
            // design.
            if (widget->isVisible() && area && area->objectName().isEmpty() && area->verticalScrollBar()->isVisible() &&
                !smallerThanALaptop)
                faults << "The window scrolls";
            if (widget->isVisible() && isCutOff(widget))
                faults << "Cut off: " + widget->objectName() + " \"" + textOf(widget) + '"';
        }
    });
    // Widgets outside the tabs are seen again on each visit, and would otherwise be reported
    // several times.
    faults.removeDuplicates();
    return faults;
}

} // namespace ostravel
