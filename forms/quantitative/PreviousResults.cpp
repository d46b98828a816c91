/*
 * Lets the user pick an examination of the current charge slip and shows the patient's earlier
 * results of it, one column per result or request. Open shows the chooser and loads its list, View
 * checks that requests exist, and Fill_PreviousResults lays out the grid for a single exam or a
 * profile. The list exams runs parallel to the items of cboExams, so the selected index finds the
 * code and kind of the exam. Closed is raised after the panels are hidden.
 */
#include "forms/quantitative/PreviousResults.h"

#include "core/SharedState.h"
#include "platform/data/formats.h"

namespace ostravel {

namespace {

constexpr int nameWidth = 3000;
constexpr int resultWidth = 2000;
// Added to the expected number of results, and this reserve also has to hold the fixed columns. A
// profile with 3 requests gets 13 columns: 2 fixed, up to 3 with results, and the rest without a
// heading.
constexpr int spareColumns = 10;

/// The patient's results of the requests for an examination or a profile.
Recordset readResults(const QString& examCode, const QString& order = {}) {
    // The conditions on b drop results that have no logbook entry, despite the left join. The
    // order text is appended to the SQL as it is, so it must be a constant that starts with a
    // blank.
    return cnLab().query("select a.RequestNum, a.ItemId, a.strResult, a.Unit, b.VerifyDate, b.ResultDate, c.LabExam "
                         "from tbLABResultNValues a left join tbLABlogbook b on b.RequestNum = a.RequestNum "
                         "left join BUILD_FILE..tbcolabexam c on c.LabExamID = a.ItemId "
                         "where b.Hospnum = ? and b.LabExamId = ?" +
                             order,
                         {sharedState().strHospNum, examCode});
}

QString resultText(const Record& result) {
    return result.text("strResult") + ' ' + result.text("Unit") + ' ';
}

} // namespace

// The click handlers keep a pointer to this object, so it must stay at its address for as long as
// the buttons can be clicked.
PreviousResults::PreviousResults(Window& window)
    : fraSelect(hidden(window.add<Frame>("fraSelect"))),
      fraPrevious(hidden(window.add<Frame>("fraPrevious", "PREVIOUS RESULTS"))),
      cboExams(window.add<ComboBox>("cboExams", ComboBox::ListOnly)), gdDetails(window.add<GridEntry>("gdDetails")) {
    auto* cmdViewPrevious = window.add<Button>("cmdViewPrevious", "View");
    auto* cmdHidePrevious = window.add<Button>("cmdHidePrevious", "Cancel");
    auto* cmdClosePrevious = window.add<Button>("cmdClosePrevious", "Close");
    fill(fraSelect,
         row({"Please Select an Exam to View Previous Results", grow(cboExams), cmdViewPrevious, cmdHidePrevious}));
    fill(fraPrevious, row({grow(gdDetails), column({cmdClosePrevious, stretch()})}));
    gdDetails->setVisibleRows(5);

    window.onClick(cmdViewPrevious, [this] { View(); });
    window.onClick(cmdHidePrevious, [this] {
        fraSelect->hide();
        Closed();
    });
    window.onClick(cmdClosePrevious, [this] {
        fraPrevious->hide();
        fraSelect->hide();
        Empty_Details();
        Closed();
    });
}

// The exams are read once and then kept. If none are found, the flag stays false, so the chooser
// is hidden again and the next Open repeats the query.
void PreviousResults::Open() {
    fraSelect->show();
    if (!blnExamsLoaded)
        Load_ChargeslipExams();
    if (blnExamsLoaded)
        cboExams->setFocus();
}

void PreviousResults::Load_ChargeslipExams() {
    const Recordset rows = cnLab().query("select a.LabExamId, b.LabExam, c.FormType from Laboratory..tblablogbook a "
                                         "left join Build_file..tbcolabexam b on b.labexamId = a.LabexamId "
                                         "left join Build_file..tbcolabvalues c on c.Code = a.LabexamId "
                                         "where a.Refnum = ? and (a.formtype in ('7', '1', '8') or (c.FormType = 'P' "
                                         "and c.Valuetype in ('7', '1', '8')))",
                                         {sharedState().strRefNum});
    if (rows.isEmpty()) {
        showMessage("Sorry, no record(s) matched the procedure(s) in this Chargeslip. ");
        return fraSelect->hide();
    }
    for (const Record& row : rows) {
        // Appended together with its combo box item, to keep both lists in step. A profile with
        // code "12" and name "Lipids" is listed as "12 - Lipids  - P ", a single exam ends in "  -
        // *".
        exams.append({row.text("LabExamId"), row.text("FormType") == "P"});
        cboExams->addItems(
            {exams.last().code + " - " + row.text("LabExam") + (exams.last().isProfile ? "  - P " : "  - *")});
    }
    blnExamsLoaded = true;
}

void PreviousResults::View() {
    if (cboExams->currentIndex() < 0)
        return showMessage("Please select the Exam to proceed... ");
    const Exam& exam = exams[cboExams->currentIndex()];
    // Counts the patient's requests for this exam, which sets the number of columns for a profile.
    // Requests can exist without results; the panel then opens with an empty grid.
    const Recordset requests = cnLab().query("select b.LabExam from tblablogbook a "
                                             "left join Build_file..tbcolabexam b on b.LabExamId = a.LabExamId "
                                             "where a.Hospnum = ? and a.LabexamId = ?",
                                             {sharedState().strHospNum, exam.code});
    if (requests.isEmpty())
        return showMessage("Sorry, no previous record(s) found.");
    fraPrevious->setCaption("Previous results for: " + requests.at(0).text("LabExam") + ' ');
    Fill_PreviousResults(exam, requests.size());
    fraPrevious->show();
}

void PreviousResults::Fill_PreviousResults(const Exam& exam, int requestCount) {
    // Comes first because both fill methods return early when they find nothing, and the results
    // of the exam viewed before must not stay.
    Empty_Details();
    exam.isProfile ? Fill_Profile(exam.code, requestCount) : Fill_Single(exam.code);
    gdDetails->fitColumnsToTexts();
}

void PreviousResults::Fill_Single(const QString& examCode) {
    const Recordset results = readResults(examCode);
    if (results.isEmpty())
        return;
    Lay_Out(2, 1, results.size());
    int column = 1;
    for (const Record& result : results) {
        // The verification date heads the column, or the result date as long as the result is not
        // verified.
        Head_Column(column, result.dateTime(result.isNull("VerifyDate") ? "ResultDate" : "VerifyDate"));
        gdDetails->setTextMatrix(1, column++, resultText(result));
        gdDetails->setTextMatrix(1, 0, result.text("LabExam") + ' ');
    }
    gdDetails->setTextMatrix(0, 0, "Exam Name");
}

void PreviousResults::Fill_Profile(const QString& profileCode, int requestCount) {
    const Recordset members = cnLab().query("select c.LabExamId, c.LabExam from BUILD_FILE..TbCoLabProfileExams a "
                                            "left join BUILD_FILE..tbcolabexam c on c.LabExamID = a.ExamID "
                                            "where a.ProfileID = ?",
                                            {profileCode});
    if (members.isEmpty())
        return;
    constexpr int firstResult = 2;
    Lay_Out(members.size() + 1, firstResult, requestCount);
    gdDetails->setRowTexts(0, {"Code", "Exam Name"});
    QStringList codes;
    for (const Record& member : members) {
        // Trimmed and in upper case, as indexOf compares exactly; the ItemId below is treated the
        // same way. The code at index n belongs to row n + 1.
        codes << trimBlanks(member.text("LabExamId")).toUpper();
        gdDetails->setRowTexts(int(codes.size()), {member.text("LabExamId") + ' ', member.text("LabExam") + ' '});
    }

    // One column a request, so that no result stands under another request's date.
    QStringList requests;
    for (const Record& result : readResults(profileCode, " order by b.Verifydate")) {
        const int member = int(codes.indexOf(trimBlanks(result.text("ItemId")).toUpper()));
        // Skipped before its request is noted, so a request without any result of a member takes
        // up no column.
        if (member < 0)
            continue;
        if (!requests.contains(result.text("RequestNum")))
            requests << result.text("RequestNum");
        // Requests get columns in the order in which they first appear, which follows the
        // verification date. The second member (index 1) in the third request (index 2) lands in
        // row 2, column 2 + 2 = 4.
        const int column = firstResult + int(requests.indexOf(result.text("RequestNum")));
        Head_Column(column, result.dateTime("ResultDate"));
        gdDetails->setTextMatrix(member + 1, column, resultText(result));
    }
}

/// The last fixed column holds the names. Every other column is hidden until it gets a heading.
void PreviousResults::Lay_Out(int rows, int fixedColumns, int resultColumns) {
    gdDetails->setRows(rows);
    gdDetails->setCols(resultColumns + spareColumns);
    gdDetails->setFixedCols(fixedColumns);
    for (int column = 0; column < gdDetails->Cols(); ++column) {
        // For a profile with two fixed columns, the names take column 1, and column 0 with the
        // codes gets width 0.
        gdDetails->setColWidth(column, column == fixedColumns - 1 ? nameWidth : 0);
        gdDetails->LockColumn(column);
    }
}

void PreviousResults::Head_Column(int column, const QDateTime& moment) {
    gdDetails->setColWidth(column, resultWidth);
    gdDetails->setTextMatrix(0, column, ' ' + dateTimeText(moment));
}

void PreviousResults::Empty_Details() {
    gdDetails->Clear();
    // Set before the columns are cut to one, since a profile leaves two fixed columns behind.
    gdDetails->setFixedCols(0);
    gdDetails->setRows(1);
    gdDetails->setCols(1);
}

} // namespace ostravel
