#pragma once

class QPrinter;

namespace ostravel {

class Pages;

/// Whether the print system offers a printer.
bool isPrinterInstalled();

/// Prints the pages; the printer's document name names the job. A queue of the print system must take the job and be
/// ready to print it: otherwise this throws, in words that a user can act on, and leaves no job of this print behind.
void printAndConfirm(const Pages& pages, QPrinter& printer);

} // namespace ostravel
