#include "savingWindows.h"

namespace ostravel {

const std::vector<SavingWindow>& savingWindows() {
    static const std::vector<SavingWindow> all{
        // Quantitative results

        // Exam entry

        // Clinical microscopy
        {"Urinalysis", "frmUrinalysis", "50001"},

        // Microbiology

        // Pathology

        // Special panels
    };
    return all;
}

} // namespace ostravel
