/*
 * Supplies a table of windows that save a result, which a test can run through one by one. A row
 * pairs a window's name with a demonstration request and, where the layout needs it, a panel
 * number, functions that make its special entries or reach the right window, and lists of boxes to
 * leave alone. The same window or request may stand in several rows, since the panel, the
 * examination or the way in decides what is shown. Entry functions drive the window through the
 * Driver and return the texts to look for afterwards.
 */
#include "savingWindows.h"

#include "controls/grdEntry.h"

namespace ostravel {

namespace {

/// The pathology windows print the names of their doctors, not the codes.
const QStringList doctorCodes{"txtDoctorID", "txtResidentID", "txtPhysicianID"};

// Enters the code "0" first and then writes the name straight into its box, so that anything the
// code brings into that box is overwritten. The name is read back from the window rather than
// rebuilt from `prefix`, so the expected text is what the box really holds.
QStringList typePhysician(Driver& user, const QString& prefix) {
    user.enter("txtPhysicianID", "0\n");
    user.start([&] { user.find<QLineEdit>("txtPhysician")->setText(prefix + "Visiting Doctor"); });
    return {user.text("txtPhysician")};
}

// Fills one cell in each row below the headings, in whatever column the grid stands on. With a
// prefix "a-" and a grid of five rows, counting the heading, the returned texts are "a-result1" to
// "a-result4".
QStringList enterNormalValues(Driver& driver, const QString& prefix) {
    auto* grid = driver.find<grdEntry>("grdEntry");
    QStringList results;
    // Row 0 holds the headings, so entry starts at row 1.
    for (int row = 1; row < grid->Rows(); ++row) {
        results << prefix + "result" + QString::number(row);
        // `setText` takes no row, so the row must be set before it, in the same step.
        driver.start([&] {
            grid->setRow(row);
            grid->setText(results.last());
        });
    }
    return results;
}

} // namespace

// The table is built at the first call and kept for the life of the program, so references to its
// rows stay valid.
const std::vector<SavingWindow>& savingWindows() {
    static const std::vector<SavingWindow> all{
        // Quantitative results
        {"NormalValues", "frmWithNormalValues", "30001", 0, enterNormalValues, {"txtEntry", "txtProfNum"}},
        {"NormalValuesProfile", "frmWithNormalValues", "30003", 0, enterNormalValues, {"txtEntry", "txtProfNum"}},
        {"CutOff", "frmWithCutOff", "30021"},
        {"CutOffProfile", "frmWithCutOff", "30022"},
        {"CutOffIndex", "frmWithCutOff", "30023"},
        {"Threshold", "frmWithCutOff", "30024"},
        {"HIV", "frmWithCutOff", "30025"},
        {"AnaRatio", "frmWithCutOff", "30026"},
        {"ShortForm", "frmWithCutOff", "30031", 0, {}, {"txtProfNum"}},
        {"Widal", "frmWithCutOff", "30035", 0, {}, {"txtProfNum"}},
        {"Prothrombin", "frmNormalRange", "30100"},
        {"Coombs", "frmNormalRange", "30100", 1},
        {"BleedingTime", "frmNormalRange", "30100", 2},
        {"SingleNormalRange", "frmNormalRange", "30100", 4},
        {"Hormones", "frmNormalRange", "30100", 9},

        // Exam entry
        {"ExamText", "frmNVExams", "40001"},
        {"ExamNormalValue", "frmNVExams", "40002"},
        {"ExamRange", "frmNVExams", "40005"},
        {"ExamProfile", "frmNVExams", "40008"},
        {"ExamFlowCytometry", "frmNVExams", "40009"},
        {"ExamInterpretation", "frmNVExams", "40010"},
        {"SpecificFormat", "frmSpecificFormat", "40015"},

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
        {.label = "Culture",
         .window = "frmMicrobiology",
         .request = "60001",
         .enterOwn =
             [](Driver& user, const QString&) {
                 // Typing "Tige" gives just the start of the name. The full name is what must come
                 // back after the selection.
                 user.click("Command2");
                 user.type("Tige");
                 user.click("cmdSelectAnti");
                 user.clickCell("grdGroupA2", 5, 8);
                 return QStringList{"Tigecycline"};
             }},
        {.label = "CultureAndSensitivity",
         .window = "frmCS",
         .request = "60002",
         .enterOwn =
             [](Driver& user, const QString&) {
                 // The organism must be picked before the measurement is typed in the table. The
                 // closing "S" is typed but not listed among the expected texts, as a single
                 // letter would match almost anywhere.
                 user.click("txtOrg(0)");
                 user.doubleClickCell("lstBacteria", 1, 1);
                 user.clickCell("grdTable", 2, 4);
                 user.type("21.5");
                 user.press(Qt::Key_Right);
                 user.type("S");
                 return QStringList{"Acinetobacter baumannii", "21.5"};
             },
         .skipped = {"txtAntibiotic", "txtBacteria"}},
        {"GramStain", "frmGramStain", "60003"},
        {"AcidFastSmear", "frmAfb", "60004"},
        {"Tuberculosis", "frmTB", "60005"},

        // Pathology
        {"Histopathology", "frmHistopath", "70001", 0, typePhysician, doctorCodes},
        {.label = "PapSmearAsHistopathology",
         .window = "frmHistopath",
         .request = "70003",
         .skipped = doctorCodes,
         .reach =
             [](Driver& user) {
                 // The option has to be chosen before "cmdUse" is clicked. The next layout uses
                 // the same request without the option and ends in another window.
                 user.click("optChoice(1)");
                 user.click("cmdUse");
             }},
        {"PapSmearBethesda",
         "frmPapsmear",
         "70003",
         0,
         typePhysician,
         doctorCodes,
         {},
         [](Driver& user) { user.click("cmdUse"); }},
        {"PapSmearCheckGroups", "frmPap_Smear", "70004", 0, typePhysician, doctorCodes, {}, {}, true},

        // Special panels
        {"Crossmatch", "frmCrossmatching", "80001"},
        {"MajorCrossmatch", "frmCrossmatching", "80002"},
        {"BloodTyping", "frmCrossmatching", "80003"},
        {"APTT", "frmAPTT", "80004"},
        {"ProthrombinTime", "frmAPTT", "80005"},
        {"APTTWithMixing", "frmAPTT", "80006"},
        {"CoagulationWithoutReagents", "frmAPTT", "80007"},
        {"Typhidot", "frmTyphidot", "80008"},
        {"Antiphospholipid", "frmAPAS", "80009"},
        {"ANAPanel", "frmANAPanel", "80010"},
        {"BloodGas", "frmABG", "80011"},
    };
    return all;
}

} // namespace ostravel
