/*
 * Sends one saved report per listed layout to the print queue and compares the names of the
 * resulting jobs with the expected ones. Each pass fills, saves and prints one window, then closes
 * everything before the next begins. The names are compared only after the last pass, as one list.
 */
#include "SavingWindowTest.h"

namespace ostravel {
namespace {

using JobNames = SavingWindowTest;

TEST_F(JobNames, EachReportIsPrintedUnderItsExaminationAndRequestWhateverItsCaption) {
    if (const QString missing = installPrinter(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // Layouts whose reports have an empty caption, or one that names no examination, beside one that does.
    const struct {
        QString label;
        QString job;
    } printed[] = {
        {"Stone", "Stone Analysis, request 55001"},
        {"Antiphospholipid", "Antiphospholipid Antibody Panel, request 80009"},
        {"CutOff", "HBsAg, request 30021"},
        {"NormalValues", "Fasting Blood Sugar, request 30001"},
        {"SpecificFormat", "Bone Marrow Aspirate, request 40015"},
        {"PapSmearBethesda", "Pap Smear, request 70003"},
        {"Typhidot", "Typhidot, request 80008"},
        {"Urinalysis", "Routine Urinalysis, request 50001"},
    };
    QStringList expected;
    for (const auto& request : printed) {
        SCOPED_TRACE(request.label.toStdString());
        // The label has to match a savingWindows() entry exactly, as the result is dereferenced
        // directly.
        use(*std::ranges::find_if(savingWindows(),
                                  [&](const SavingWindow& each) { return each.label == request.label; }));
        openWindow();
        fill("J");
        saveAndPrint();
        click("cmdPrintOnly");
        printOn(PrintSystem::queue);
        closeAll();
        expected << request.job;
    }
    QStringList names;
    for (const PrintSystem::Job& job : printSystem->printed(expected.size()))
        names << job.name;
    // Order counts too: the jobs must come back in the order of the table.
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace ostravel
