#pragma once

#include "common/ReagentList.h"
#include "common/entryRules.h"
#include "controls/PickList.h"
#include "core/ResultWindow.h"
#include "core/modMain.h"
#include "platform/data/formats.h"

namespace ostravel {

class frmMedTech;

/// What follows a good save. Every flow asks for the sign-off first.
enum class Flow {
    /// Prints and closes, whatever the user did in the sign-off and the viewer.
    Simple,
    /// As Simple, but prints only for a button that asks.
    SimpleWithPrintFlag,
    /// Prints unless the sign-off was cancelled, and stays open after Back.
    Guarded,
    /// As Guarded, but prints only for a button that asks.
    GuardedWithPrintFlag,
    /// The save buttons do nothing.
    None,
};

enum class Presence { Absent, Hidden, Shown };

struct FormOptions {
    Flow flow = Flow::Guarded;
    /// cmdPrint asks for verification as well as for the report.
    bool printVerifies = true;
    /// cmdSave asks for the report.
    bool savePrints = true;
    Presence savePrintButton = Presence::Absent;
    /// "Verify, Save & Print" in place of "Verify,Save,Print".
    bool longCaptions = false;
    /// cmdVerify and cmdPrint stand inside fraMedTech, out of a clerk's reach. Otherwise that frame is hidden.
    bool medTechFrameHoldsButtons = true;
    bool historyKey = true;
    bool apostropheGuard = true;
    /// With instrument results the window is locked, and its buttons only print.
    bool instrumentLock = false;
    /// cmdSave sets `blnSavedBySaveButton` after its flow.
    bool marksSaveButton = false;
    /// Closing clears `blnSavedBySaveButton` and `blnViewerVerified`.
    bool clearsOutcome = false;
    const char* sampleNumberBox = "txtAccNum";
    /// The window carries the reagent list, and its save charges the items.
    std::optional<ReagentOptions> reagents;
};

/// Tells the user why a save failed.
using FailureMessage = std::function<void(const QString& description)>;
/// "Data was not saved! Error: [description]"
void notSavedMessage(const QString& description);
/// "ERROR: description"
void errorMessage(const QString& description);

/// How a window's save departs from the plain sequence.
struct SaveOptions {
    /// The header values are first copied into the shared state, with these remarks.
    std::optional<QString> shareHeaderWithRemarks;
    /// Verify mode verifies before the statements. Otherwise verify mode has no effect on the save.
    bool verifyBefore = true;
    /// The logbook gets the finished time in place of the LRA time.
    bool finishedInLogbook = false;
    /// The logbook procedure gets a seventh argument: the reader's code, or NULL.
    std::optional<Argument> readerInLogbook;
    /// A re-save is recorded before the statements.
    bool reSaveRecord = false;
    /// Runs once in the transaction, before the first pass.
    std::function<void()> prepare;
    /// The statements run after the verification and the reagent charge.
    bool statementsLast = false;
    /// One pass for each of these requests, in place of one for the window's own. An empty list fails the save.
    std::optional<QStringList> requests;
    /// In every pass the Verify button verifies the window's request, not the pass's.
    bool verifyOwnRequest = false;
    FailureMessage failureMessage = notSavedMessage;
};

/// What a window's statements need of one pass of the save.
struct SaveStep {
    /// Counts the passes from 0.
    int index;
    /// 0 when this save created the request's logbook row, 1 when it was there.
    int mode;
    QString requestNum;
    QString sampleNumber;
    /// Date-time texts.
    QString submitted, lra, finished;
};

/// The base of the result windows: title band, header fields, buttons, save flow and save sequence.
///
/// A window's constructor lays out its body. The header controls below exist in every window; those that it leaves
/// out of its layout are hidden, and still hold their values.
class ResultForm : public ResultWindow {
public:
    /// Stores the entries. After a failure it has told the user, written nothing, and returns false.
    virtual bool Save_Entries() = 0;
    /// Shows the report of what is stored.
    virtual void Print_Result() = 0;

protected:
    ResultForm(const QString& name, FormOptions options);

    // Layout

    /// Sets everything between the title band and the buttons. `ownButtons` stand at the left of the button row.
    void setBody(const Item& body, const Items& ownButtons = {});
    /// The header band, named `name`: columns of fields.
    QWidget* header(const std::vector<std::vector<Field>>& columns, const QString& name = "fraDates");
    /// The usual first column of the header band: the sample number and its three moments.
    std::vector<Field> sampleFields() const;
    /// Gives cmdSave the tool tip "For Clerk", and the two verifying buttons this one.
    void setButtonTips(const QString& verifying);

    // Loading

    /// Applies the clerk rule. A window's own load step calls this first.
    void Form_Load() override;
    void Form_Unload() override;
    /// Sets all four picker pairs.
    void Preset_Pickers(const QDateTime& now);
    /// Shows AccessionNum, ResultDate, samplesubmitted, lratime and DateFinished of a saved row.
    void Show_Header(const Record& saved);
    /// Shows the sample number and the moments that Load_ResultHeader has loaded.
    void Show_SharedHeader();
    /// Loads and shows the header of a window whose save puts the finished time in the logbook's LRA slot.
    void GetResult();
    /// Fills a pick list from its list procedure.
    void Load_PickList(PickList* list, const QString& procedure, const QString& key);
    /// Fills each list with its index as the key.
    void Load_PickLists(const ControlArray<PickList>& lists, const QString& procedure);
    /// With instrument results: disables the header, these controls, Save and Verify, and returns true.
    bool Lock_ForInstrument(const QWidgetList& entries);

    // Saving

    /// One transaction: verification, logbook row, `statements`, reagent charge.
    bool Save_Skeleton(const SaveOptions& save, const std::function<void(const SaveStep&)>& statements);
    /// Runs `work` in one transaction. On an error it rolls back, tells the user, and returns false.
    bool Save_Transaction(FailureMessage failureMessage, const std::function<void()>& work);
    /// Copies the sample number, the three moments and `remarks` into the shared state.
    void Share_Header(const QString& remarks);
    /// Fails a save that has no result row to store.
    static void Require_Rows(qsizetype count);

    /// Shows a report file of the component's folder. Each of the named subreports gets `subreportParameters`.
    void Show_ReportFile(const QString& file, const QStringList& parameters, const QString& caption,
                         const QStringList& subreports = {}, const QStringList& subreportParameters = {});
    /// The same with the usual parameters, hospital address and request, under the examination's name.
    void Show_ReportFile(const QString& file);

    // The steps of the flow that a window may vary

    virtual bool Save_Result() { return Save_Entries(); }
    virtual void Prepare_SignOff(frmMedTech&) {}
    /// Runs after the report, unless the save failed.
    virtual void Finish_Flow() {}

    SharedState& state = sharedState();
    const FormOptions options;
    /// The running flow's button asked for verification.
    bool blnVerifyOnSave = false;

    TextBox* const txtAccNum = add<TextBox>(options.sampleNumberBox);
    TextBox* const txtMethod = add<TextBox>("txtMethod");
    const PickerPair submitted = addPickers("dtSubmitted", "dtSubmittedTime");
    const PickerPair lra = addPickers("dtLRADate", "dtLRATime");
    const PickerPair finished = addPickers("dtFinishedDate", "dtFinishedTime");
    const PickerPair reported = addPickers("dtReportDate", "dtReportTime");
    std::optional<ReagentList> reagents;

    Button* const cmdVerify = add<Button>("cmdVerify", "&Verify && Save");
    Button* const cmdPrint =
        add<Button>("cmdPrint", options.longCaptions ? "Verify, Save && &Print " : "&Verify,Save,Print");
    Button* const cmdSave = add<Button>("cmdSave", "&Save");
    Button* const cmdExam = add<Button>("cmdExam", "E&xit");
    /// Null when the window has none.
    Button* cmdSavePrint = nullptr;

private:
    void Process_Result(bool bVerify, bool bPrint);
    bool Run_Flow(bool bPrint);
    void Save_Request(const SaveOptions& save, SaveStep step, const std::function<void(const SaveStep&)>& statements);
    bool isGuarded() const { return options.flow == Flow::Guarded || options.flow == Flow::GuardedWithPrintFlag; }
    QWidget* patientBand();
    QLayout* buttonRow(const Items& ownButtons);

    QWidget* fraMedTech = add<QWidget>("fraMedTech");
    QWidget* fraMask = hidden(add<QWidget>("fraMask"));
    QWidget* headerBand = nullptr;
};

} // namespace ostravel
