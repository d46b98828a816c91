#pragma once

#include <QStringList>

namespace ostravel {

/// What the laboratory's format text asks for. "^" divides the text into segments, and "|" into tokens.
struct FormatLayout {
    struct Segment {
        QStringList captions;
        /// The numbers of <NL> and of <NC> tokens.
        int lines = 0;
        int columns = 0;
    };

    QStringList headings;
    QStringList tabTitles;
    bool hasTextFrame = false;
    bool hasLongFrame = false;
    int tabCount = 0;
    /// Segment 0 is the header; 1 and 2 hold the items of the first two tabs.
    QList<Segment> segments;
    /// All segments together.
    Segment total;
};

FormatLayout Parse_FormatLayout(const QString& formatText);

} // namespace ostravel
