/*
 * Works out which controls the keyboard can reach and moves the focus there, turning tab pages and
 * keeping clear of what floating panels cover. Two orders are in use: collectTabStops() walks the
 * layouts to list the stops of a container, while focusNextStop() follows Qt's focus chain.
 * Candidates from both pass isReachable() before moveFocusTo() acts on them. The only mark kept is
 * a property on each floating panel; everything else is read afresh from the widgets at each call.
 */
#include "platform/ui/navigation.h"

#include <QLayout>
#include <QScrollArea>

namespace ostravel {

namespace {

// Declared ahead because the two overloads call each other: a layout leads to its widgets, and a
// widget to its own layout.
void collectTabStops(QWidget* widget, QWidgetList& stops);

void collectTabStops(QLayout* layout, QWidgetList& stops) {
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget())
            collectTabStops(item->widget(), stops);
        else if (item->layout())
            collectTabStops(item->layout(), stops);
    }
}

// The search ends at a widget that takes the Tab key, so a control made of several widgets counts
// as one stop. Tab widgets are tested first: their pages are searched, shown or not, and they are
// never stops themselves.
void collectTabStops(QWidget* widget, QWidgetList& stops) {
    if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int page = 0; page < tabs->count(); ++page)
            collectTabStops(tabs->widget(page), stops);
    } else if (widget->focusPolicy() & Qt::TabFocus && !widget->isWindow()) {
        stops << widget;
    } else if (const auto* area = qobject_cast<QScrollArea*>(widget)) {
        collectTabStops(area->widget(), stops);
    } else if (widget->layout()) {
        collectTabStops(widget->layout(), stops);
    }
}

/// The pages and the index of `page` among them, when it is a page.
std::pair<QTabWidget*, int> pageOf(const QWidget* page) {
    // Qt keeps the pages in a stack inside the tab widget, so the tab widget is the page's
    // grandparent. Other widgets at that depth get the index -1.
    const QWidget* stack = page->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return {tabs, tabs ? tabs->indexOf(page) : -1};
}

/// The nearest `Outer` that holds `widget` inside its window.
template <class Outer>
Outer* around(const QWidget* widget) {
    for (QWidget* outer = widget ? widget->parentWidget() : nullptr; outer && !outer->isWindow();
         outer = outer->parentWidget())
        if (auto* found = qobject_cast<Outer*>(outer))
            return found;
    return nullptr;
}

/// Gives the focus to `stop`, turning to its pages and scrolling it into sight.
void moveFocusTo(QWidget* stop, Qt::FocusReason reason) {
    // The pages turn first, since Qt does not give the focus to a hidden widget until it is shown.
    showPagesOf(stop);
    stop->setFocus(reason);
    scrollIntoView(stop);
}

constexpr char floating[] = "floatsOverWindow";

/// Where `widget` lies in its window, or would lie once its pages are turned to it. Qt lays out a page only while it is
/// shown, so a widget on a page that is not laid out at its present size is taken to fill the page.
QRect placeInWindow(const QWidget* widget) {
    QRect place({}, widget->size());
    // Each step turns the place from the coordinates of `inner` into those of its parent. For a
    // field on a page not yet shown, in a stack of 400 by 300 at (2, 30) in the window, the result
    // is the whole 400 by 300 at (2, 30).
    for (const QWidget* inner = widget; inner && !inner->isWindow(); inner = inner->parentWidget()) {
        if (pageOf(inner).second >= 0) {
            const QRect area = inner->parentWidget()->contentsRect();
            if (inner->isHidden() || inner->size() != area.size())
                place = {{}, area.size()};
            place.translate(area.topLeft());
        } else {
            place.translate(inner->pos());
        }
    }
    return place;
}

/// The floating panels of `window` that are shown, the one in front last.
QWidgetList shownPanels(const QWidget* window) {
    QWidgetList panels;
    for (QWidget* panel : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (panel->property(floating).toBool() && !panel->isHidden())
            panels << panel;
    return panels;
}

// A panel covers neither itself nor what it holds. Overlapping a part of the stop is enough.
bool isCovered(const QWidget* stop) {
    for (const QWidget* panel : shownPanels(stop->window()))
        if (panel != stop && !panel->isAncestorOf(stop) && panel->geometry().intersects(placeInWindow(stop)))
            return true;
    return false;
}

} // namespace

// Disabled and hidden stops are listed too; callers must filter them.
QWidgetList tabStops(QWidget* container) {
    QWidgetList stops;
    collectTabStops(container, stops);
    return stops;
}

bool isOpenToKeys(const QWidget* stop) {
    if (!stop->isEnabled() || !(stop->focusPolicy() & Qt::TabFocus))
        return false;
    for (const QWidget* widget = stop; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        // The stack hides the pages that are not in front, so isHidden() would rule out fields
        // that turning a page can show. For a page it is the tab that counts: it must be enabled
        // and visible.
        const auto [tabs, page] = pageOf(widget);
        if (page >= 0 ? !tabs->isTabEnabled(page) || !tabs->isTabVisible(page) : widget->isHidden())
            return false;
    }
    return true;
}

bool isReachable(const QWidget* stop) {
    return isOpenToKeys(stop) && !isCovered(stop);
}

bool isInSight(const QWidget* widget) {
    return widget->isVisible() && !isCovered(widget);
}

void floatOverWindow(QWidget* panel) {
    panel->setProperty(floating, true);
}

QWidget* panelInFront(const QWidget* window) {
    const QWidgetList panels = shownPanels(window);
    return panels.isEmpty() ? nullptr : panels.last();
}

// A focus that is still in sight is left alone. The panel gets it only when `area` has no stop
// that can be seen without turning a page.
void keepFocusInSight(QWidget* area) {
    QWidget* panel = panelInFront(area->window());
    const QWidget* focused = area->window()->focusWidget();
    if (!panel || (focused && isInSight(focused)))
        return;
    if (QWidget* seen = firstShownStop(tabStops(area)))
        moveFocusTo(seen, Qt::OtherFocusReason);
    else
        focusFirstStop(panel, Qt::OtherFocusReason);
}

QWidget* firstReachableStop(QWidget* container) {
    for (QWidget* stop : tabStops(container))
        if (isReachable(stop))
            return stop;
    return nullptr;
}

QWidget* firstShownStop(const QWidgetList& stops) {
    // isVisibleTo() leaves out stops on pages that are not in front, yet also works before the
    // window itself is shown.
    for (QWidget* stop : stops)
        if (isReachable(stop) && stop->isVisibleTo(stop->window()))
            return stop;
    return nullptr;
}

bool focusFirstStop(QWidget* container, Qt::FocusReason reason) {
    QWidget* stop = firstReachableStop(container);
    if (!stop)
        return false;
    moveFocusTo(stop, reason);
    return true;
}

QTabWidget* pagesAround(const QWidget* widget) {
    return around<QTabWidget>(widget);
}

int pageAway(const QTabWidget& pages, int step) {
    const int count = pages.count();
    for (int distance = 1; distance < count; ++distance) {
        // The remainder of a negative number is negative in C++, hence the added count: from page
        // 0 of 4 with step -1, -1 becomes 3. Pages that cannot be shown are passed over by going a
        // further step.
        const int page = ((pages.currentIndex() + step * distance) % count + count) % count;
        if (pages.isTabEnabled(page) && pages.isTabVisible(page))
            return page;
    }
    return -1;
}

void showPagesOf(QWidget* widget) {
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (const auto [tabs, page] = pageOf(widget); page >= 0)
            tabs->setCurrentIndex(page);
}

void scrollIntoView(QWidget* widget) {
    if (auto* area = around<QScrollArea>(widget))
        area->ensureWidgetVisible(widget);
}

bool focusNextStop(QWidget* from, bool next) {
    // Qt's own order, which controls may change while the window is open, but with the pages that are not shown.
    for (QWidget* stop = next ? from->nextInFocusChain() : from->previousInFocusChain(); stop && stop != from;
         stop = next ? stop->nextInFocusChain() : stop->previousInFocusChain()) {
        // The chain is a ring through the window's widgets, so coming back to `from` means that no
        // stop was found. A widget with a focus proxy would only pass the focus on, and one that
        // holds `from` or lies inside it belongs to the same control.
        if (stop->window() == from->window() && !stop->focusProxy() && isReachable(stop) && !stop->isAncestorOf(from) &&
            !from->isAncestorOf(stop)) {
            moveFocusTo(stop, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace ostravel
