/*
 * Opens the result entry for the request named on the command line, after setting the employee and
 * the right to verify; it exits with 2 on wrong usage and 1 on a library error.
 */
#include <ostravel/ostravel.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: example-host REQUEST\n";
        return 2;
    }
    try {
        ostravel::clsResultEntry entry;
        entry.EmployeeCode("MT01");
        entry.EmployeeName("Reyes, Ana Bello");
        entry.CanVerify(true);
        entry.Show_ResultEntry(argv[1]);
    } catch (const ostravel::Error& error) {
        std::cerr << "Error " << error.number() << ": " << error.what() << '\n';
        return 1;
    }
}
