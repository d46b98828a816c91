/*
 * Reads and moves the pointer over an X connection that the object opens, owns and closes. shows()
 * polls picture() until it matches or time runs out.
 */
#include "ScreenPointer.h"

#include <stdexcept>
#include <thread>

// Last: the X headers define words that Qt's use too.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace ostravel {

ScreenPointer::ScreenPointer() : display(XOpenDisplay(nullptr)) {
    if (!display)
        throw std::runtime_error("Cannot reach the X display");
}

ScreenPointer::~ScreenPointer() {
    XCloseDisplay(display);
}

ScreenPointer::Picture ScreenPointer::picture() const {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        throw std::runtime_error("The X server does not tell its pointer's picture");
    // The server's image is one block that XFree releases, so its pixels are copied first.
    Picture picture{{image->width, image->height},
                    {image->xhot, image->yhot},
                    {image->pixels, image->pixels + image->width * image->height}};
    XFree(image);
    return picture;
}

bool ScreenPointer::shows(const Picture& awaited, std::chrono::milliseconds patience) const {
    const auto end = std::chrono::steady_clock::now() + patience;
    // Looks at least once, even with no patience at all, and then about every 10 ms.
    while (picture() != awaited) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void ScreenPointer::moveTo(QPoint onScreen) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, onScreen.x(), onScreen.y());
    // Waits until the server has handled the move; without it the request could linger in the
    // buffer.
    XSync(display, False);
}

} // namespace ostravel
