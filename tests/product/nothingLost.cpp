/*
 * Runs the same checks on each window from savingWindows(): what is filled in must survive saving,
 * printing, reopening and failing calls, and must not turn up in the next patient's window. The
 * fixture picks the window in its constructor. The helpers compare the window and its report with
 * `entered`, which is keyed by control or grid cell, and with `ownTexts`, which has no keys, so
 * they prove something only after a fill.
 */
#include "SavingWindowTest.h"

// What must hold for every window that saves.
namespace ostravel {
namespace {

/// Moments that every save sets from the clock.
const QStringList stampedColumns{"ResultDate", "VerifyDate", "EditDate", "LogDate"};

class EveryWindow : public SavingWindowTest, public testing::WithParamInterface<SavingWindow> {
protected:
    EveryWindow() { use(GetParam()); }

    // Maps control names and grid cells to their present texts. Row 0 of a grid is left out, and
    // where several controls share a name the first one found counts.
    Entries shown() {
        Entries texts;
        for (const QWidget* control : frontWidget()->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (const auto* grid = dynamic_cast<const FlexGrid*>(control)) {
                for (int row = 1; row < grid->Rows(); ++row)
                    for (int column = 0; column < grid->Cols(); ++column)
                        texts[cellKey(name, row, column)] = grid->TextMatrix(row, column);
            } else if (!name.isEmpty() && !name.startsWith("qt_") && !texts.contains(name)) {
                texts[name] = textOf(control);
            }
        }
        return texts;
    }

    void expectEntriesShown() {
        const Entries now = shown();
        // A key that the window no longer has reads as an empty text, so a lost entry fails here
        // as a changed one does.
        for (const auto& [key, text] : entered.asKeyValueRange())
            EXPECT_EQ(now[key], text) << key.toStdString();
        for (const QString& text : ownTexts)
            EXPECT_THAT(now.values(), testing::Contains(text));
    }

    void expectRoundTrip(const QString& prefix) {
        openWindow();
        fill(prefix);
        saveAndPrint();
        const QString report = reportText();
        EXPECT_THAT(report, testing::Not(Holds("No result is stored")));
        for (const auto& [key, text] : entered.asKeyValueRange())
            EXPECT_TRUE(isListed(key, GetParam().notPrinted) || report.contains(text.simplified()))
                << key.toStdString() << " is not on the report";
        for (const QString& text : ownTexts)
            EXPECT_THAT(report, Holds(text.simplified()));
        // One Escape must leave no window in front, so that the texts checked next come from a
        // fresh opening. The window then stays open for the caller.
        press(Qt::Key_Escape);
        ASSERT_EQ(front(), "");

        openWindow();
        expectEntriesShown();
    }
};

TEST_P(EveryWindow, ShowsAndPrintsWhatWasSavedAndSavesItAgainUnchanged) {
    expectRoundTrip("V");
    const auto results = [this] {
        QStringList lines = dump(stampedColumns);
        // Lines whose part before the first colon ends in Edit or Log may differ after the second
        // save. The $ matters: tbLabLogbook has Log inside its name and would still be compared.
        lines.removeIf(
            [](const QString& line) { return line.section(':', 0, 0).contains(QRegularExpression("Edit$|Log$")); });
        return lines;
    };
    const QStringList before = results();
    saveAndPrint();
    EXPECT_THAT(results(), testing::UnorderedElementsAreArray(before));
}

TEST_P(EveryWindow, KeepsAwkwardTextsAsEntered) {
    entry->EditMode(true);
    // Holds quotes and a comment mark for SQL, a tag and an entity for HTML, %1 for QString::arg,
    // ? and :x for bound parameters, and letters beyond ASCII.
    expectRoundTrip("O'Ñ\"; DROP TABLE tbLabLogbook; -- <b>&amp; {{Address}} %1 ? :x µ 血液 ");
}

TEST_P(EveryWindow, LosesNothingWhicheverCallOfTheSaveFails) {
    openWindow();
    fill("V");
    const QStringList before = dump();
    int failures = 0;
    for (;; ++failures) {
        calls.clear();
        // Round 0 fails the first call after the push, round 1 the second, and so on. Clearing the
        // log first restarts the count.
        calls.failAt(failures);
        push("cmdPrint");
        // A failed commit is in the log as well, so only a commit without a rollback shows that
        // the save went through.
        if (calls.names().contains("commit") && !calls.names().contains("rollback"))
            break;
        SCOPED_TRACE(calls.all.value(failures).name.toStdString());
        ASSERT_THAT(dismiss().text, Holds(CallLog::injectedError));
        ASSERT_EQ(front(), GetParam().window);
        ASSERT_EQ(dump(), before);
        ASSERT_TRUE(isEnabled("cmdPrint") && isEnabled("cmdSave"));
        // The next round pushes Print again without refilling, so the entries must still be there.
        expectEntriesShown();
    }
    // If no failure were injected, round 0 would commit at once and leave this count at 0.
    EXPECT_GE(failures, 3);

    // The call that failed last was the sign-off's first: the save before it went through.
    dismiss();
    EXPECT_EQ(front(), GetParam().window);
    closeAll();
    openWindow();
    expectEntriesShown();
}

TEST_P(EveryWindow, CarriesNothingOverToTheNextPatient) {
    const QString pristine = folder.filePath("pristine.db");
    sql("vacuum into ?", {pristine});
    openWindow();
    fill("Secret");
    saveAndPrint();
    closeAll();
    // Opening the saved result gives whatever the program keeps between windows a chance to take
    // up its texts.
    openWindow();
    closeAll();

    // The same request, unsaved, in the same program: as good as another patient's.
    useDatabase(pristine);
    entry->EditMode(true);
    // Cleared before the opening, so that the arguments of its calls are searched along with those
    // of the save.
    calls.clear();
    openWindow();
    EXPECT_THAT(shown().values().filter("Secret", Qt::CaseInsensitive), IsEmpty());
    push("cmdSave");
    for (const Call& call : calls.all)
        EXPECT_THAT(call.arguments.filter("Secret", Qt::CaseInsensitive), IsEmpty()) << call.name.toStdString();
}

TEST_P(EveryWindow, VerifiesNothingWithoutTheRight) {
    const QString verified = "select count(VerifyDate) from tbLabLogbook";
    // count(VerifyDate) skips nulls, so it rises as soon as one more entry is verified.
    const QString before = stored(verified);
    entry->CanVerify(false);
    entry->VerifyMode(true);
    // Without a print system Print says so, and with one it prints; either way it verifies nothing.
    for (const bool withPrinter : {false, true}) {
        if (const QString missing = withPrinter ? installPrinter() : ""; !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        openWindow();
        EXPECT_FALSE(isEnabled("cmdVerify"));
        // The second pass opens the result that the first one stored, so it needs no fill.
        if (!withPrinter)
            fill("V");
        saveAndPrint();
        EXPECT_FALSE(isEnabled("cmdRelease"));
        EXPECT_THAT(reportText(), Holds("NOT VERIFIED"));
        click("cmdverifyPrint");
        if (withPrinter)
            printTo(folder.filePath("result.pdf"));
        else
            EXPECT_EQ(dismiss().text, "No printer can be reached: the print system does not answer.");
        closeAll();
        EXPECT_EQ(stored(verified), before);
    }
}

TEST_P(EveryWindow, ShowsItsResultInThePatientsHistory) {
    openWindow();
    fill("V");
    saveAndPrint();
    closeAll();
    start([] { Show_ResultHistory("", "MT01", sharedState().strHospNum, ""); });
    // Row 0 is passed over; a row is chosen by the request number among its texts.
    for (int row = 1; row < find<FlexGrid>("grdRequests")->Rows(); ++row)
        if (rowTexts("grdRequests", row).contains(GetParam().request))
            clickCell("grdRequests", row, 0);
    const QString history = reportText();
    EXPECT_THAT(history, Holds(GetParam().request));
    for (const auto& [key, text] : entered.asKeyValueRange())
        EXPECT_TRUE(isListed(key, GetParam().notPrinted) || history.contains(text.simplified())) << key.toStdString();
}

TEST_P(EveryWindow, FitsTheScreenWithNoTextCutOff) {
    openWindow();
    // The layout is checked on the unfilled window only; the filled one is seen just in the second
    // picture, such as Stone-report beside Stone.
    EXPECT_THAT(layoutFaults(), IsEmpty());
    picture(GetParam().label);
    fill("Value ");
    saveAndPrint();
    picture(GetParam().label + QString("-report"));
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Saving, EveryWindow, testing::ValuesIn(savingWindows()),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace ostravel
