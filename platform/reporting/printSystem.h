#pragma once

#include <QString>

class QPrinter;

namespace ostravel {

class Pages;

/// What a print needs of the print system: a printer to choose from, or one to print on without asking.
enum class PrinterNeed { AnyPrinter, DefaultPrinter };

/// Refuses, in words that name the cause, a print that the print system cannot take: it does not answer, it offers no
/// printer, or, where the default printer is needed, none is the default. Returns the default printer's name, which is
/// empty when there is none.
QString checkPrinters(PrinterNeed need);

/// Sends the pages as one job, named by the printer's document name, with the printer's copies, paper, sides and page
/// range, and follows the job while it waits or prints, for a few seconds at most, with the wait shown. A job that is
/// refused, aborted, cancelled or stopped, or that waits in a stopped queue, throws in words that a user can act on,
/// and leaves no job of this print behind. A job that still waits or prints then counts as printed, and is followed on
/// for some minutes: when it fails then, a message names it and says why. A print to a PDF file only writes the file.
void printAndConfirm(const Pages& pages, QPrinter& printer);

} // namespace ostravel
