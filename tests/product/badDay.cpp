#include "platform/data/EmbeddedBackend.h"
#include "support/LabTest.h"

#include <QApplication>

#include <cstdio>
#include <future>
#include <thread>

// What goes wrong around a window on a hospital's bad day: slips of the finger, a database that vanishes, is held by
// another program or lacks the request.
namespace ostravel {
namespace {

class BadDay : public LabTest {
protected:
    static constexpr char crossmatch[] = "80001";
    static constexpr char bloodGas[] = "80011";

    void openCrossmatch() {
        open(crossmatch);
        enter("txtAccNum", "BB-1");
        enter("txtResult(21)", "COMPATIBLE");
    }

    Message notSaved(const QString& description) {
        return {"Data was not saved! Error: [" + description + ']', "Save_Entries of Result Entry Class",
                QMessageBox::Critical};
    }

    /// The window is still open with its entry, and nothing of it reached the database.
    void expectKeptAndUnsaved() {
        EXPECT_EQ(front(), "frmCrossmatching");
        EXPECT_EQ(text("txtResult(21)"), "COMPATIBLE");
        EXPECT_THAT(calls.to("LABORATORY..Lab_UpdateMedTech"), IsEmpty());
    }
};

TEST_F(BadDay, AnAccessKeyThatNothingClaimsTypesNoLetter) {
    openCrossmatch();
    press(Qt::Key_R, Qt::AltModifier);
    press(Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(text("txtResult(21)"), "COMPATIBLE");
    closeAll();

    open(bloodGas);
    type("G-1\n");
    // A claimed one still does its work.
    press(Qt::Key_H, Qt::AltModifier);
    type("120/80");
    press(Qt::Key_Q, Qt::AltModifier);
    press(Qt::Key_R, Qt::AltModifier);
    type("!");
    EXPECT_EQ(text("txtResults(0)"), "120/80!");
}

TEST_F(BadDay, ASaveIntoADatabaseFileThatWasDeletedOrReplacedFailsAndKeepsTheEntries) {
    const QString copy = folder.filePath("copy.db");
    const std::function<void()> mishaps[] = {
        [&] {
            ASSERT_TRUE(QFile::copy(databaseFile, copy));
            ASSERT_EQ(std::rename(QFile::encodeName(copy), QFile::encodeName(databaseFile)), 0);
        },
        [&] { ASSERT_TRUE(QFile::remove(databaseFile)); },
    };
    for (const auto& mishap : mishaps) {
        openCrossmatch();
        mishap();
        click("cmdPrint");
        const Message message = dismiss();
        EXPECT_EQ(message.title, "Save_Entries of Result Entry Class");
        EXPECT_THAT(message.text, Holds("Data was not saved! Error: [The database file ",
                                        " was deleted or replaced while it was open, so nothing was written."));
        expectKeptAndUnsaved();
        closeAll();
        if (QFile::exists(databaseFile))
            useDatabase(databaseFile);
    }
}

TEST_F(BadDay, AWriteForARequestThatDoesNotExistNamesTheRequestAndNoConstraint) {
    open(QString(" ") + crossmatch);
    ASSERT_EQ(front(), "frmCrossmatching");
    enter("txtAccNum", "BB-1");
    enter("txtResult(21)", "COMPATIBLE");
    click("cmdSave");
    EXPECT_EQ(dismiss(), notSaved("Request \" 80001\" does not exist, or a row that its results need is missing, so "
                                  "nothing was saved."));
    expectKeptAndUnsaved();
}

/// Another program that holds the database's write lock until it is told to let go.
class LockHolder {
public:
    explicit LockHolder(const QString& file) {
        holder = std::thread([this, file] {
            {
                EmbeddedBackend other(file);
                other.begin();
                locked.set_value();
                // The main thread waits inside SQLite meanwhile, so nothing else touches the cursor.
                while (!sawHourglass &&
                       release.wait_for(std::chrono::milliseconds(10)) == std::future_status::timeout) {
                    const QCursor* cursor = QApplication::overrideCursor();
                    sawHourglass = cursor && cursor->shape() == Qt::WaitCursor;
                }
                release.wait();
                other.rollback();
            }
        });
        locked.get_future().wait();
    }
    ~LockHolder() {
        letGo();
        holder.join();
    }
    void letGo() {
        if (!released) {
            released = true;
            releaseSignal.set_value();
        }
    }

    std::atomic<bool> sawHourglass = false;

private:
    std::promise<void> locked;
    std::promise<void> releaseSignal;
    std::shared_future<void> release = releaseSignal.get_future().share();
    bool released = false;
    std::thread holder;
};

TEST_F(BadDay, ASaveThatWaitsForAnotherProgramShowsTheHourglassAndSaysWhyItFailed) {
    openCrossmatch();
    {
        LockHolder otherProgram(databaseFile);
        click("cmdSave");
        EXPECT_TRUE(otherProgram.sawHourglass);
        EXPECT_EQ(dismiss(), notSaved("Another program is using the database and has kept it locked for 15 seconds, "
                                      "so nothing was written. The entries are kept: try again."));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        expectKeptAndUnsaved();
    }
    saveWith("cmdSave");
    EXPECT_EQ(stored("select count(*) from tbLabLogbook where RequestNum = ?", {crossmatch}), "1");
}

} // namespace
} // namespace ostravel
