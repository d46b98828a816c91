#pragma once

#include <QPoint>
#include <QSize>

#include <chrono>
#include <vector>

struct _XDisplay;

namespace ostravel {

/// The pointer as the X server shows it, read through a connection of its own as another program reads it: what the
/// program has not yet sent to the server does not show.
class ScreenPointer {
public:
    ScreenPointer();
    ~ScreenPointer();
    ScreenPointer(const ScreenPointer&) = delete;
    ScreenPointer& operator=(const ScreenPointer&) = delete;

    struct Picture {
        QSize size;
        QPoint hotSpot;
        std::vector<unsigned long> pixels;

        bool operator==(const Picture&) const = default;
    };
    Picture picture() const;
    /// Whether the pointer shows this picture within the time given.
    bool shows(const Picture& awaited, std::chrono::milliseconds patience) const;
    void moveTo(QPoint onScreen);

private:
    _XDisplay* display;
};

} // namespace ostravel
