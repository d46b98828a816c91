#pragma once

#include "controls/GridEntry.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// The two panels of frmWithNormalValues that choose an examination of the charge slip and show the patient's
/// results of it.
class PreviousResults {
public:
    explicit PreviousResults(Window& window);

    /// Shows the chooser.
    void Open();

    Frame* const fraSelect;
    Frame* const fraPrevious;
    /// The user has closed a panel.
    Event<> Closed;

private:
    struct Exam {
        QString code;
        bool isProfile;
    };

    void Load_ChargeslipExams();
    void View();
    void Fill_PreviousResults(const Exam& exam, int requestCount);
    void Fill_Single(const QString& examCode);
    void Fill_Profile(const QString& profileCode, int requestCount);
    void Lay_Out(int rows, int fixedColumns, int resultColumns);
    void Head_Column(int column, const QDateTime& moment);
    void Empty_Details();

    ComboBox* cboExams;
    GridEntry* gdDetails;
    /// One for each item of cboExams.
    QList<Exam> exams;
    bool blnExamsLoaded = false;
};

} // namespace ostravel
