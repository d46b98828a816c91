/*
 * Turns the laboratory's format text into a FormatLayout in two passes. The first reads the whole
 * text for titles, frames and the number of tabs; the second splits it into segments and collects
 * the captions, lines and columns of each. Keywords are compared in upper case, while captions and
 * titles keep their spelling.
 */
#include "forms/examentry/formatText.h"

#include "platform/data/formats.h"

namespace ostravel {

namespace {

QString withoutLineEnds(QString text) {
    return text.remove('\r').remove('\n');
}

/// The parts that follow the keyword replace as many of `titles`.
void takeTitles(const QString& token, QStringList& titles) {
    // "<TITLE>/Exam/Result" yields Exam and Result. If three titles were set before, those two
    // replace the first two and the third stays.
    const QStringList parts = token.split('/').mid(1);
    titles = parts + titles.mid(parts.size());
}

void Count_FormatElements(const QString& formatText, FormatLayout& layout) {
    for (const QString& written : formatText.split('|')) {
        // This pass does not split at "^", so the sign is removed; otherwise "^<TAB>" would not
        // equal the keyword.
        const QString token = withoutLineEnds(trimBlanks(written)).remove('^');
        const QString keyword = token.toUpper();
        if (keyword.contains("<TITLE"))
            takeTitles(token, layout.headings);
        else if (keyword.contains("<TABTITLE"))
            takeTitles(token, layout.tabTitles);
        layout.hasTextFrame |= keyword == "<FRAME-TEXT>";
        layout.hasLongFrame |= keyword == "<FRAME-TEXTLONG>";
        layout.tabCount += keyword == "<TAB>";
    }
}

bool isHeaderKeyword(const QString& keyword) {
    static const QStringList keywords{"<FRAME-TEXT>", "<FRAME-TEXTLONG>", "<FRAME-TEXTCOMBO>", "<TAB>"};
    return keywords.contains(keyword) || keyword.contains("<TITLE") || keyword.contains("<TABTITLE");
}

/// Tokens are not trimmed here: a keyword with blanks around it is an item.
void countToken(const QString& token, FormatLayout::Segment& segment) {
    const QString keyword = token.toUpper();
    if (keyword == "<NL>")
        ++segment.lines;
    else if (keyword == "<NC>")
        ++segment.columns;
    else if (!isHeaderKeyword(keyword) && !trimBlanks(token).isEmpty())
        segment.captions << token;
}

} // namespace

FormatLayout Parse_FormatLayout(const QString& formatText) {
    FormatLayout layout;
    // Without a "|" there are no segments at all, so callers must not index them unchecked.
    if (!formatText.contains('|'))
        return layout;
    Count_FormatElements(formatText, layout);
    // For "<FRAME-TEXT>|<TAB>|^Color|<NL>|pH|<NL>", segment 0 stays empty, and segment 1 gets the
    // captions Color and pH and 2 lines. The total counts the same tokens once more.
    for (const QString& text : formatText.split('^')) {
        FormatLayout::Segment& segment = layout.segments.emplaceBack();
        for (const QString& token : withoutLineEnds(trimBlanks(text)).split('|')) {
            countToken(token, segment);
            countToken(token, layout.total);
        }
    }
    return layout;
}

} // namespace ostravel
