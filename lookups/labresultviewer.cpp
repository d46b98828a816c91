/*
 * Offers an automation object that keeps a patient's number and charge slip as text properties and
 * opens a modal window on them. Form_Load lists the requests, opens the report files and then
 * moves to the first data row. A change of selection runs Show_Selected, which looks the request
 * up, derives its keywords and renders matching reports until one has a result. The reports must
 * be open before a row is selected.
 */
#include "core/modMain.h"
#include "platform/automation/NamedObject.h"
#include "platform/data/formats.h"
#include "platform/reporting/ReportView.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

#include <QDir>

// The result history: a patient's saved requests, each shown as its report.
namespace ostravel {

namespace {

/// The keywords by which a report can claim a request, the most specific first.
QStringList keywordsOf(const Record& request) {
    const QString types = request.text("FormType") + '/' + request.text("ValueType");
    const QString anyValueType = request.text("FormType") + "/*";
    QStringList keywords;
    for (const QString& detail : {"/code:" + request.text("Code"), "/section:" + request.text("SectionID"), QString()})
        keywords << types + detail << anyValueType + detail;
    return keywords;
}

class frmResultHistory : public Window {
public:
    frmResultHistory(QString hospitalNumber, QString chargeSlip)
        : Window("frmResultHistory", "Result History"), hospitalNumber(std::move(hospitalNumber)),
          chargeSlip(std::move(chargeSlip)) {
        auto* cmdClose = add<Button>("cmdClose", "&Close");
        setContent(titleBand({}, new Label("Result History"), runningDetails(lblPatient)),
                   row({withWidth(grdRequests, 470), grow(withMinimumSize(viewer, viewer->sizeHint().width()))}),
                   row({lblStatus, stretch(), cmdClose}));
        setPreferredSize(0, 10500);

        grdRequests->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Row 0 holds the titles, so the requests start at row 1, where Form_Load moves.
        grdRequests->setRows(1);
        grdRequests->setRowTexts(0, {"Date", "Request", "Examination", "Verified"});
        grdRequests->setColWidths({1300, 1200, 3000, 1000});
        grdRequests->stretchColumn(Examination);
        on(grdRequests, &QTableWidget::itemSelectionChanged, [this] { Show_Selected(); });
        onClick(cmdClose, [this] { unload(); });
        onKey(this, Qt::Key_Escape, [this] { unload(); });
    }

private:
    // The order must match the titles, the widths and the values that Form_Load appends; Count
    // sizes the grid.
    enum Column { Date, Request, Examination, Verified, Count };

    void Form_Load() override {
        lblPatient->setText("Hospital No. " + hospitalNumber);
        // The charge slip is bound twice: when empty it lets through all of the patient's
        // requests, else only those with that RefNum. The left join keeps a request whose
        // examination has no row in tbCoLabExam.
        const Recordset requests = cnLab().query("select a.RequestNum, a.SampleSubmitted, a.VerifyDate, b.LabExam "
                                                 "from Laboratory..tbLabLogbook a "
                                                 "left join Build_File..tbCoLabExam b on b.LabExamID = a.LabExamID "
                                                 "where a.HospNum = ? and (? = '' or a.RefNum = ?) "
                                                 "order by a.SampleSubmitted desc, a.RequestNum desc",
                                                 {hospitalNumber, chargeSlip, chargeSlip});
        for (const Record& request : requests)
            grdRequests->appendRow({dateText(request.dateTime("SampleSubmitted").date()), request.text("RequestNum"),
                                    request.text("LabExam"), request.isNull("VerifyDate") ? "No" : "Yes"});
        if (requests.isEmpty())
            return lblStatus->setText("This patient has no saved results.");

        // QDir sorts by name, so of two reports with the same keyword the one whose file name
        // comes first is tried first.
        for (const QFileInfo& file : QDir(Component_Folder()).entryInfoList({"*.rpt"}, QDir::Files))
            reports << Report::open(file.filePath());
        // Comes last, because Show_Selected searches the reports opened just above.
        grdRequests->moveTo(1, Date);
    }

    void Show_Selected() {
        // Cleared first, so that an error never leaves one request's result beside another's row.
        viewer->setContent({});
        // Stays in place if the request is not found or no report has a result; only a successful
        // Show_IfStored clears it.
        lblStatus->setText("No result is stored for this request.");
        const QString requestNum = grdRequests->TextMatrix(grdRequests->Row(), Request);
        const auto request = cnLab().execute("Lab_Get_PatientInformation", {requestNum}).first();
        if (!request)
            return;
        lblPatient->setText(request->text("PatientName") + "    Hospital No. " + hospitalNumber);
        // Keywords form the outer loop, so a report that claims the code wins over an earlier file
        // that claims only the section. A matching report without a result does not end the
        // search.
        for (const QString& keyword : keywordsOf(*request))
            for (const Report& report : std::as_const(reports))
                if (report.keywords.contains(keyword) && Show_IfStored(report, requestNum))
                    return lblStatus->clear();
    }

    // Whether a result exists is known only after rendering. Content without one is dropped, which
    // leaves the viewer as Show_Selected cleared it.
    bool Show_IfStored(Report report, const QString& requestNum) {
        Prepare_Report(report, labDatabase, {});
        report.setParameter("RequestNum", requestNum);
        const Report::Content content = report.render();
        if (content.hasResult)
            viewer->setContent(content);
        return content.hasResult;
    }

    // These initializers run before the constructor body, which can therefore lay the widgets out
    // and connect them.
    FlexGrid* grdRequests = add<FlexGrid>("grdRequests", Count);
    ReportView* viewer = add<ReportView>("crViewer1");
    Label* lblPatient = add<Label>("lblPatient");
    Label* lblStatus = add<Label>("lblStatus");
    QString hospitalNumber;
    QString chargeSlip;
    QList<Report> reports;
};

class labresultviewer : public NamedObject {
public:
    labresultviewer() {
        // A name missing here would make its assignment fail in NamedObject::invoke. Numbers and
        // truth values are stored as text too, through toText.
        for (const char* name : {"Idnumber", "UserId", "HospitalNumber", "CSNumber", "ViewMode"})
            addSetter(name, [this, name](const Value& value) { properties[name] = toText(value); });
        addMethod("Show_Results", 0, 0, [this](const Values&) {
            // The window is a temporary, so each call builds a new one from the current
            // properties; one that was never set arrives as empty text.
            frmResultHistory(properties["HospitalNumber"], properties["CSNumber"]).showModal();
            return Value();
        });
    }

private:
    // Keyed by the names as spelled in the constructor, whatever case the caller used.
    QHash<QString, QString> properties;
};

const ClassRegistration<labresultviewer> registration("Fenwarrow.labresultviewer");

} // namespace

} // namespace ostravel
