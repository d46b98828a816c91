#include "savingWindows.h"

namespace ostravel {

const std::vector<SavingWindow>& savingWindows() {
    static const std::vector<SavingWindow> all{
        // Quantitative results

        // Exam entry

        // Clinical microscopy
        {"Urinalysis", "frmUrinalysis", "50001"},
        {"BodyFluid", "frmBodyFluid", "51001"},
        {"Fecalysis", "frmFecalysis", "52001"},
        {"OccultBlood", "frmFecalysis", "52002"},
        {"Stool", "frmStool", "53001"},
        {"SemenAnalysis", "frmSemenAnalysis", "54001"},
        {.label = "SpermCount", .window = "frmSpermCount", .request = "54001", .openedByName = true},
        {"Stone", "frmStone", "55001"},

        // Microbiology

        // Pathology

        // Special panels
    };
    return all;
}

} // namespace ostravel
