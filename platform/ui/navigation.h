#pragma once

#include <QTabWidget>
#include <QWidgetList>

// How the cursor goes from field to field: in the order in which the layouts hold them, and on to the fields of
// pages that are not shown, turning to them.
namespace ostravel {

/// All the tab stops of `container`, in the order in which its layouts hold them.
QWidgetList tabStops(QWidget* container);
/// Whether the user could move to `stop` by key now, turning pages where it lies on one that is not shown, were no
/// floating panel shown.
bool isOpenToKeys(const QWidget* stop);
/// Whether the user can move to `stop` by key now, turning pages where it lies on one that is not shown. A stop that a
/// shown floating panel covers cannot be reached, so that no key goes into a field that the user cannot see.
bool isReachable(const QWidget* stop);
/// Whether `widget` is shown and no shown floating panel covers it.
bool isInSight(const QWidget* widget);
/// Makes `panel`, a child of its window that no layout holds, float over the rest of the window while it is shown.
void floatOverWindow(QWidget* panel);
/// The floating panel that is shown in front of the others in `window`, or null.
QWidget* panelInFront(const QWidget* window);
/// Where the focus of `area`'s window cannot be seen, gives it to the first field of `area` that can be seen, or else
/// to the floating panel in front. Does nothing while no floating panel is shown.
void keepFocusInSight(QWidget* area);
/// The first tab stop of `container` that the user can reach, or null.
QWidget* firstReachableStop(QWidget* container);
/// The first of `stops` that the user can reach without turning a page, or null.
QWidget* firstShownStop(const QWidgetList& stops);
/// Gives the focus to the first tab stop of `container` that the user can reach, turning to its page. False where
/// there is none.
bool focusFirstStop(QWidget* container, Qt::FocusReason reason);

/// The nearest pages that hold `widget` inside its window, or null.
QTabWidget* pagesAround(const QWidget* widget);
/// The enabled page `step` pages away from the shown one, coming round at the ends; -1 where there is none.
int pageAway(const QTabWidget& pages, int step);
/// Turns every page that holds `widget` to the front.
void showPagesOf(QWidget* widget);

/// Scrolls the area that holds `widget` until it can be seen.
void scrollIntoView(QWidget* widget);
/// Gives the focus to the next or the previous stop after `from` in Qt's focus order that the user can reach,
/// turning to its page. False where there is none.
bool focusNextStop(QWidget* from, bool next);

} // namespace ostravel
