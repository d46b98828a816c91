/*
 * Works one urinalysis in several local time zones and checks that its moments stay as typed. Each
 * run opens the request, compares the presets with the server's clock, types three moments and
 * follows them through the window, the save call, the table and the printed report. It then opens
 * and saves the request again, which would reveal a shift that happens in reading.
 */
#include "platform/data/formats.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

/// A urinalysis worked in the time zone of the parameter. It records the received, LRA and released moments.
class LocalTime : public testing::WithParamInterface<const char*>, public InZone, public LabTest {
protected:
    // InZone stands before LabTest in the base list, so it has its zone before LabTest is
    // constructed and outlives it.
    LocalTime() : InZone(GetParam()) {}

    static constexpr char request[] = "50001";
    /// On these days daylight saving starts in New York, starts in London, and ends in New York: 02:30 AM and
    /// 01:30 AM are skipped there, and 01:30 AM comes twice.
    const QStringList typed{"03/08/2026 02:30:00 AM", "03/29/2026 01:30:00 AM", "11/01/2026 01:30:00 AM"};
    const QStringList pickers[3]{
        {"dtSubmitted", "dtSubmittedTime"}, {"dtLRADate", "dtLRATime"}, {"dtFinishedDate", "dtFinishedTime"}};

    QStringList shown() const {
        QStringList moments;
        for (const QStringList& pair : pickers)
            moments << text(pair[0]) + ' ' + text(pair[1]);
        return moments;
    }
    void typeMoments() {
        for (int index = 0; index < 3; ++index)
            for (int part = 0; part < 2; ++part) {
                click(pickers[index][part]);
                press(Qt::Key_A, Qt::ControlModifier);
                // Part 0 is the text up to the first blank and part 1 the whole rest: 03/08/2026
                // and 02:30:00 AM. The -1 keeps the AM, which lies behind a second blank.
                type(typed[index].section(' ', part == 0 ? 0 : 1, part == 0 ? 0 : -1));
            }
    }
    QStringList storedMoments() {
        const Record row =
            sql("select SampleSubmitted, LRATime, DateFinished from tbLabLogbook where RequestNum = ?", {request})
                .at(0);
        return row.texts(0, 3);
    }
};

TEST_P(LocalTime, ShowsTheServersClockAndSavesShowsAndPrintsWhatWasTyped) {
    open(request);
    // Read after the window has opened, so a small difference is normal. Up to 59 seconds pass,
    // while a zone mistake would be far larger.
    const QDateTime serverNow = Get_ServerDate();
    for (const QString& moment : shown())
        EXPECT_LT(std::abs(parseDateTime(moment).secsTo(serverNow)), 60) << moment.toStdString();

    enter("txtAccNum", "U-1");
    typeMoments();
    EXPECT_EQ(shown(), typed);
    saveWith("cmdPrint");
    const QStringList sent = calls.last("Laboratory..Lab_Save_Urinalysis");
    EXPECT_EQ((QStringList{sent[1], sent[2], sent[27]}),
              (QStringList{"03/08/2026 02:30 AM", "03/29/2026 01:30 AM", "11/01/2026 01:30 AM"}));
    const QStringList stored{"2026-03-08 02:30:00", "2026-03-29 01:30:00", "2026-11-01 01:30:00"};
    EXPECT_EQ(storedMoments(), stored);
    EXPECT_THAT(reportText(), Holds("Received 03/08/2026 02:30 AM", "Released 11/01/2026 01:30 AM"));
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(shown(), typed);
    saveWith("cmdSave");
    EXPECT_EQ(storedMoments(), stored);
}

// The two Pacific zones are 25 hours apart, so their calendar dates differ at any moment.
INSTANTIATE_TEST_SUITE_P(Zones, LocalTime,
                         testing::Values("Asia/Manila", "America/New_York", "Europe/London", "Pacific/Kiritimati",
                                         "Pacific/Pago_Pago", "UTC"),
                         [](const testing::TestParamInfo<const char*>& zone) {
                             // GoogleTest allows no slash in these names, so the last part is
                             // taken: Asia/Manila gives Manila, and UTC stays whole.
                             return QString(zone.param).section('/', -1).toStdString();
                         });

} // namespace
} // namespace ostravel
