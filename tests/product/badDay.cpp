/*
 * Enters a result, breaks something around the database, saves, and checks the message shown, that
 * the entries are still in the window and that nothing was stored. Most tests then mend the damage
 * and save again, to show that the kept entries can still go in. Faults are timed through calls,
 * which records what the program asks of the database: its beforeCall hook acts just as a commit
 * is about to run, and failNext makes one fail. FaultyDisk, SmallDisk and LockHolder supply a
 * failing disk, a full or read-only file system and a competing program.
 */
#include "platform/data/EmbeddedBackend.h"
#include "support/FaultyDisk.h"
#include "support/LabTest.h"
#include "support/OtherConnection.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <QScopeGuard>

#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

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

    // The cause stands in brackets inside a fixed frame, and the tests compare the whole message,
    // title and icon included.
    Message notSaved(const QString& description) {
        return {"Data was not saved! Error: [" + description + ']', "Save_Entries of Result Entry Class",
                QMessageBox::Critical};
    }

    /// How many rows the crossmatch has in the logbook of the file, as a program that opens it anew finds them.
    static QString loggedIn(const QString& file) {
        return EmbeddedBackend(file)
            .query("select count(*) from tbLabLogbook where RequestNum = ?", {crossmatch})
            .texts(0)
            .value(0);
    }

    static constexpr char vanished[] = " was moved, deleted or replaced while it was open, so nothing was written.";

    /// The window is still open with its entry, and nothing of it reached the database.
    void expectKeptAndUnsaved() {
        EXPECT_EQ(front(), "frmCrossmatching");
        EXPECT_EQ(text("txtResult(21)"), "COMPATIBLE");
        // Looks at the calls recorded so far, so a test that saved successfully must clear calls
        // before it comes here again.
        EXPECT_THAT(calls.to("LABORATORY..Lab_UpdateMedTech"), IsEmpty());
    }
};

TEST_F(BadDay, AnAccessKeyThatNothingClaimsTypesNoLetter) {
    openCrossmatch();
    press(Qt::Key_R, Qt::AltModifier);
    press(Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(text("txtResult(21)"), "COMPATIBLE");
    closeAll();

    // In this window Alt+H is claimed and leads to the box that takes 120/80. The exclamation mark
    // afterwards shows that the two unclaimed keys neither typed a letter nor moved the focus.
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

TEST_F(BadDay, ASaveIntoADatabaseFileThatWasMovedDeletedOrReplacedFailsAndKeepsTheEntries) {
    const QString copy = folder.filePath("copy.db");
    // The three ways are another file with the same contents under the old name, a symbolic link
    // to the moved file, and no file at all. The removal comes last because the others need a
    // database to start from.
    const std::function<void()> mishaps[] = {
        [&] {
            ASSERT_TRUE(QFile::copy(databaseFile, copy));
            // std::rename replaces the existing file in one step, whereas QFile::rename refuses
            // when the target exists.
            ASSERT_EQ(std::rename(QFile::encodeName(copy), QFile::encodeName(databaseFile)), 0);
        },
        [&] {
            const QString moved = folder.filePath("moved.db");
            ASSERT_TRUE(QFile::rename(databaseFile, moved));
            ASSERT_TRUE(QFile::link(moved, databaseFile));
        },
        [&] { ASSERT_TRUE(QFile::remove(databaseFile)); },
    };
    for (const auto& mishap : mishaps) {
        openCrossmatch();
        mishap();
        click("cmdPrint");
        const Message message = dismiss();
        EXPECT_EQ(message.title, "Save_Entries of Result Entry Class");
        EXPECT_THAT(message.text, Holds("Data was not saved! Error: [The database file ", vanished));
        expectKeptAndUnsaved();
        closeAll();
        // Opens the file that now stands at the path, so that the next round does not begin with a
        // connection to the one that vanished.
        if (QFile::exists(databaseFile))
            useDatabase(databaseFile);
    }
}

TEST_F(BadDay, ASaveIntoADatabaseFileEmptiedOrOverwrittenWithTextNamesItKeepsTheEntriesAndLeavesTheFileAsItIs) {
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"emptied", "", " has become empty (0 bytes) and holds no laboratory database"},
        {"text", "Shift handover: call the ward about 80001.\n", " is not a database"},
    };
    for (const auto& [name, contents, cause] : cases) {
        SCOPED_TRACE(name);
        const QString file = folder.filePath(QString(name) + ".db");
        ASSERT_TRUE(QFile::copy(databaseFile, file));
        useDatabase(file);
        QFile overwritten(file);
        ASSERT_TRUE(overwritten.open(QIODevice::ReadOnly));
        // Taken before a save, so these bytes hold no logbook row for the crossmatch; they serve
        // both to mend the file and to reset it.
        const QByteArray database = overwritten.readAll();
        overwritten.close();
        // In place, as a failed copy or an editor does, so that the path still leads to the file that was opened.
        const auto overwrite = [&](const QByteArray& with) {
            ASSERT_TRUE(overwritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
            overwritten.write(with);
            overwritten.close();
        };
        for (const char* button : {"cmdSave", "cmdPrint"}) {
            SCOPED_TRACE(button);
            calls.clear();
            openCrossmatch();
            // Comes after the window has opened, since opening reads from the database.
            overwrite(contents);
            click(button);
            const QString described = (contents.isEmpty() ? "The database file " : "The file ") + file + cause;
            EXPECT_EQ(dismiss(), notSaved(described + ", so nothing was written. The entries are kept."));
            expectKeptAndUnsaved();
            ASSERT_TRUE(overwritten.open(QIODevice::ReadOnly));
            // The refused save must not have written into the damaged file, not even to make an
            // empty one into a database.
            EXPECT_EQ(overwritten.readAll(), contents);
            overwritten.close();
            // Once the file is back, the entries that were kept are saved.
            overwrite(database);
            // Saves through the window that was refused, without opening the file or typing the
            // result again.
            saveWith("cmdSave");
            EXPECT_EQ(loggedIn(file), "1");
            closeAll();
            // Removes the row just saved, so that the round for the other button again ends with a
            // count of 1 and not 2.
            overwrite(database);
            useDatabase(file);
        }
    }
}

TEST_F(BadDay, ASaveWhoseJournalWasDeletedFailsAndKeepsTheEntries) {
    openCrossmatch();
    // The hook runs before the call but finds it already recorded as the last one. By the time of
    // the commit SQLite has its rollback journal beside the file, and it needs that journal until
    // the commit is complete.
    calls.beforeCall = [&] {
        if (calls.all.last().name == "commit")
            QFile::remove(databaseFile + "-journal");
    };
    click("cmdSave");
    // Has to be cleared before the retry, whose journal would otherwise be deleted as well.
    calls.beforeCall = nullptr;
    EXPECT_EQ(dismiss(), notSaved("The journal of the database file " + databaseFile +
                                  " was deleted while the save was written, so nothing was written. The entries are "
                                  "kept."));
    expectKeptAndUnsaved();
    // Read through a fresh connection, so it tells what is in the file and not what the program
    // believes.
    EXPECT_EQ(loggedIn(databaseFile), "0");
    saveWith("cmdSave");
    EXPECT_EQ(loggedIn(databaseFile), "1");
}

TEST_F(BadDay, AListWrittenOutsideASaveIsRefusedWhenTheDatabaseFileWasDeleted) {
    // The file is deleted twice below. This copy is renamed into its place after the first time,
    // so the second half starts from a whole database.
    const QString kept = folder.filePath("kept.db");
    ASSERT_TRUE(QFile::copy(databaseFile, kept));
    open("60002");
    type("C-1");
    click("txtOrg(0)");
    enter("txtBacteria", "Vibrio cholerae");
    ASSERT_TRUE(QFile::remove(databaseFile));
    click("cmdAdd");
    EXPECT_THAT(dismiss().text, Holds(vanished));
    EXPECT_EQ(text("txtBacteria"), "Vibrio cholerae");
    closeAll();

    ASSERT_TRUE(QFile::rename(kept, databaseFile));
    useDatabase(databaseFile);
    open("60001");
    click("cmdOthers");
    enter("txtSearch", "Bartholin's cyst");
    ASSERT_TRUE(QFile::remove(databaseFile));
    click("cmdAdd");
    // The program first asks whether to add the entry; the write, and with it the refusal, follows
    // the Yes.
    dismiss(QMessageBox::Yes);
    EXPECT_THAT(dismiss().text, Holds(vanished));
}

TEST_F(BadDay, ASavePastTheFileSizeLimitFailsAndKeepsTheEntries) {
    openCrossmatch();
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // Only the save's own writes meet the limit, which would end the program at any other.
    calls.beforeCall = [&] {
        // Starts from the present limits and lowers the soft one alone, because a process without
        // privileges can raise that again but not a lowered hard limit.
        rlimit onePage = unlimited;
        onePage.rlim_cur = 4096;
        if (calls.all.last().name == "commit")
            setrlimit(RLIMIT_FSIZE, &onePage);
    };
    click("cmdSave");
    // Restored before the message is read or anything else is written, since the limit holds for
    // the whole test program.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    calls.beforeCall = nullptr;
    EXPECT_THAT(dismiss(), notSaved("The database file " + databaseFile +
                                    " would grow past the size that this program may write (its file-size limit), so "
                                    "nothing was written. The entries are kept."));
    expectKeptAndUnsaved();
    saveWith("cmdSave");
    EXPECT_EQ(loggedIn(databaseFile), "1");
}

TEST_F(BadDay, AWriteRefusedByTheDiskSaysWhatHappenedAndGoesThroughOnceTheDiskIsWell) {
    const FaultyDisk disk;
    // Opens the database again now that the faulty disk is in place, so that its connection is
    // made with it there.
    useDatabase(databaseFile);
    const struct {
        FaultyDisk::Fault fault;
        QString cause;
    } faults[] = {
        {FaultyDisk::FailedSync,
         "The disk that holds the database file " + databaseFile + " reported an error while it was written"},
        {FaultyDisk::FolderNotWritable, "The journal of the database file " + databaseFile +
                                            " could not be made, since the folder that holds the file cannot be "
                                            "written"},
    };
    const QString signedOff = "select PerformCode from tbLabLogbook where RequestNum = ?";
    for (const auto& [fault, cause] : faults) {
        SCOPED_TRACE(cause.toStdString());
        const QString refused = cause + ", so nothing was written. The entries are kept.";
        openCrossmatch();
        // A full dump is compared after the refusal, which would also reveal a partial write in a
        // table that the other checks do not look at.
        const QStringList before = dump();
        FaultyDisk::fault = fault;
        click("cmdSave");
        // The fault is shared by the whole process, so it is on for the one click and off again
        // before anything is read.
        FaultyDisk::fault = FaultyDisk::None;
        EXPECT_EQ(dismiss(), notSaved(refused));
        expectKeptAndUnsaved();
        EXPECT_EQ(dump(), before);

        // A sign-off that the disk refuses keeps the dialog open, so that Finish can record it once the disk is well.
        click("cmdSave");
        // Blanks the code in the row just saved, so that the two checks below can tell a refused
        // sign-off, which leaves it empty, from a recorded one, which puts MT01 there.
        sql("update tbLabLogbook set PerformCode = '' where RequestNum = ?", {crossmatch});
        FaultyDisk::fault = fault;
        click("cmdFinish");
        FaultyDisk::fault = FaultyDisk::None;
        EXPECT_EQ(dismiss(), (Message{"The sign-off was not recorded. " + refused, "Error", QMessageBox::Critical}));
        EXPECT_EQ(front(), "frmMedTech");
        EXPECT_EQ(stored(signedOff, {crossmatch}), "");
        click("cmdFinish");
        EXPECT_EQ(stored(signedOff, {crossmatch}), "MT01");
        closeAll();
        // The sign-off of this round is on record by now and would fail expectKeptAndUnsaved in
        // the next.
        calls.clear();
    }
}

TEST_F(BadDay, ARefusedSaveLeavesTheWindowAsItWasSoThatItsRetrySavesWithTheMomentsShown) {
    // Save by its access key checks the sample number, whose check leads on to the received time for Enter alone. Had
    // it sent the focus there, the retry would check that time, which is the reported one, as a new result shows it in
    // the first second of a minute, and refuse it.
    for (const QString request : {"50001", "51001", "52001", "54001", "70001"}) {
        SCOPED_TRACE(request.toStdString());
        open(request);
        const QString numberBox = focus();
        // Makes the received time equal to the reported one, the very case that its check refuses,
        // so a focus that had moved on would show as a refused retry.
        setPickers("dtSubmitted", "dtSubmittedTime", text("dtReportDate") + ' ' + text("dtReportTime"));
        type("S-1");
        // The button is looked up once, when this is made, so pressSave may be used only while the
        // window of this round is open.
        const auto pressSave = [this, save = find<QAbstractButton>("cmdSave")] {
            press(Qt::Key_S, Qt::AltModifier);
            // The button shows itself pressed before it clicks.
            start([save] { static_cast<void>(QTest::qWaitFor([save] { return !save->isDown(); })); });
        };
        // Fails one commit; the second pressSave meets no fault and gets through to the sign-off.
        calls.failNext("commit");
        pressSave();
        EXPECT_EQ(dismiss(), notSavedByInjectedError());
        EXPECT_EQ(focus(), numberBox);
        pressSave();
        EXPECT_EQ(front(), "frmMedTech");
        closeAll();

        // A click gives Save the focus, which the save takes from it as it disables the buttons. Enter retries,
        // where it would have pressed Exit and dropped the entries.
        open(request);
        type("S-1");
        calls.failNext("commit");
        click("cmdSave");
        EXPECT_EQ(dismiss(), notSavedByInjectedError());
        EXPECT_EQ(focus(), "cmdSave");
        type("\n");
        EXPECT_EQ(front(), "frmMedTech");
        closeAll();
    }
}

/// A small file system of its own, mounted in a folder, which a test can fill. Only root may mount one.
class SmallDisk {
public:
    // Memory is quick to mount; ext4 adds blocks of 1024 bytes and the way in which a real file
    // system turns read-only after an error.
    enum Kind { Memory, Ext4WithSmallBlocks };

    // Formatting needs mkfs.ext4 as well as root, and both are asked for whichever kind a test
    // uses.
    static bool canMount() { return geteuid() == 0 && !QStandardPaths::findExecutable("mkfs.ext4").isEmpty(); }

    // Failures do not throw: mounted stays false, and a test must check it before it uses the
    // folder. Otherwise it would write to the ordinary disk beneath.
    SmallDisk(const QString& folder, Kind kind) : folder(folder) {
        QDir().mkpath(folder);
        if (kind == Memory) {
            mounted = QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4m", "tmpfs", folder}) == 0;
        } else {
            QFile image(folder + ".img");
            // 4 << 20 is 4,194,304 bytes, which makes 4096 blocks of 1024. The image lies beside
            // the folder and not in it, as the mount hides what the folder holds.
            if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.resize(4 << 20))
                return;
            image.close();
            // The option errors=remount-ro is what turnReadOnly relies on: it makes the kernel bar
            // writes once an error is reported.
            mounted = QProcess::execute("mkfs.ext4", {"-q", "-F", "-b", "1024", image.fileName()}) == 0 &&
                      QProcess::execute("mount", {"-o", "loop,errors=remount-ro", image.fileName(), folder}) == 0;
        }
    }
    ~SmallDisk() {
        // A lazy unmount takes the folder away at once even if the database there is still open,
        // where a plain one would fail as busy.
        if (mounted)
            umount2(QFile::encodeName(folder), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Fills the disk, and then leaves this much of it free.
    void fill(qint64 freeBytes = 0) {
        const int file = ::open(filler(), O_WRONLY | O_CREAT, 0600);
        const QByteArray block(1024, 'x');
        qint64 size = 0;
        // Ends at the first write that is refused or cut short. If 3000 blocks went in and 3072
        // bytes are to be free, the file is then cut to 2997 blocks.
        while (::write(file, block.data(), block.size()) == block.size())
            size += block.size();
        // The lower bound of 0 covers a request for more free space than the filler took up.
        ASSERT_EQ(ftruncate(file, std::max<qint64>(size - freeBytes, 0)), 0);
        // Makes the file system settle the blocks now, so that the space left is what the next
        // writer finds.
        fsync(file);
        ::close(file);
    }
    void empty() { ::unlink(filler()); }

    /// Makes the file system read-only: a memory one as a system's user would, an ext4 one as the system itself does
    /// after an error of its disk. Returns whether it is.
    bool turnReadOnly(Kind kind) {
        if (kind == Memory)
            return QProcess::execute("mount", {"-o", "remount,ro", folder}) == 0;
        QFile mounts("/proc/self/mounts");
        if (!mounts.open(QIODevice::ReadOnly))
            return false;
        // A line such as "/dev/loop0 /tmp/t/disk ext4 ..." gives the device in field 0 and the
        // folder in field 1, and so leads to /sys/fs/ext4/loop0/trigger_fs_error. The size check
        // passes over the empty piece after the last line break.
        for (const QByteArray& line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() > 1 && fields[1] == QFile::encodeName(folder)) {
                QFile trigger("/sys/fs/ext4/" + QFileInfo(fields[0]).fileName() + "/trigger_fs_error");
                // Writing here makes ext4 report an error on itself, and the mount option does the
                // rest.
                return trigger.open(QIODevice::WriteOnly) && trigger.write("1") == 1;
            }
        }
        return false;
    }

    const QString folder;
    bool mounted = false;

private:
    QByteArray filler() const { return QFile::encodeName(folder + "/filler"); }
};

TEST_F(BadDay, ASaveOnAFullDiskFailsAndKeepsTheEntries) {
    if (!SmallDisk::canMount())
        GTEST_SKIP() << "Only root may mount the small file system that this fills.";
    const QString file = folder.filePath("disk/laboratory.db");
    // Runs on an early return from a failed ASSERT too, so that later steps do not use a database
    // on the small disk. As disk is declared after it, the unmount comes first, while the database
    // may still be open.
    const auto backToTheFolder = qScopeGuard([&] {
        closeAll();
        useDatabase(databaseFile);
    });
    SmallDisk disk(folder.filePath("disk"), SmallDisk::Memory);
    ASSERT_TRUE(disk.mounted);
    ASSERT_TRUE(QFile::copy(databaseFile, file));
    useDatabase(file);
    openCrossmatch();
    // Filled after the entries are typed, so that the save is the step that meets the full disk.
    disk.fill();
    click("cmdSave");
    EXPECT_EQ(dismiss(), notSaved("The disk that holds the database file " + file +
                                  " is full, so nothing was written. The entries are kept."));
    expectKeptAndUnsaved();

    disk.empty();
    saveWith("cmdSave");
    EXPECT_EQ(loggedIn(file), "1");
}

TEST_F(BadDay, ASaveOnANearlyFullDiskOfSmallBlocksLastsOrSaysItDidNot) {
    if (!SmallDisk::canMount())
        GTEST_SKIP() << "Only root may mount the small file system that this fills.";
    const QString file = folder.filePath("disk/laboratory.db");
    // Sixteen rounds, from no free block to 45 of them, or 46,080 bytes, to catch the amounts at
    // which a save runs out partway. Each gets a newly made file system.
    for (int freeBlocks = 0; freeBlocks <= 45; freeBlocks += 3) {
        SCOPED_TRACE(freeBlocks);
        SmallDisk disk(folder.filePath("disk"), SmallDisk::Ext4WithSmallBlocks);
        ASSERT_TRUE(disk.mounted);
        ASSERT_TRUE(QFile::copy(databaseFile, file));
        // The program meets the nearly full disk as it opens the file, when it makes whatever it keeps beside it.
        disk.fill(freeBlocks * 1024);
        useDatabase(file);
        calls.clear();
        openCrossmatch();
        click("cmdSave");
        // Either outcome will do, as long as it is honest: a refusal with nothing stored, or a
        // sign-off dialog with the row really in the file.
        if (front() == "message") {
            EXPECT_EQ(dismiss(), notSaved("The disk that holds the database file " + file +
                                          " is full, so nothing was written. The entries are kept."));
            expectKeptAndUnsaved();
        } else {
            EXPECT_EQ(front(), "frmMedTech");
            EXPECT_EQ(loggedIn(file), "1");
        }
        closeAll();
        // Moves the program back to its usual file before the disk is unmounted at the end of the
        // round.
        useDatabase(databaseFile);
    }
}

TEST_F(BadDay, ASaveOnAFileSystemTurnedReadOnlySaysSoAndKeepsTheEntries) {
    if (!SmallDisk::canMount())
        GTEST_SKIP() << "Only root may mount the small file system that this turns read-only.";
    const QString file = folder.filePath("disk/laboratory.db");
    // A user cannot turn one read-only while a program writes there; the system does so when its disk fails.
    enum When { BeforeOpening, BeforeTheSave, AsItCommits };
    const std::tuple<const char*, SmallDisk::Kind, When> cases[] = {
        {"mounted read-only", SmallDisk::Memory, BeforeOpening},
        {"after an error, before the save", SmallDisk::Ext4WithSmallBlocks, BeforeTheSave},
        {"after an error, as the save commits", SmallDisk::Ext4WithSmallBlocks, AsItCommits},
    };
    for (const auto& [name, kind, when] : cases) {
        SCOPED_TRACE(name);
        SmallDisk disk(folder.filePath("disk"), kind);
        ASSERT_TRUE(disk.mounted);
        ASSERT_TRUE(QFile::copy(databaseFile, file));
        // The copy has to be in place by now, since nothing can be written to the disk afterwards.
        if (when == BeforeOpening) {
            ASSERT_TRUE(disk.turnReadOnly(kind));
        }
        useDatabase(file);
        calls.clear();
        openCrossmatch();
        if (when == BeforeTheSave) {
            ASSERT_TRUE(disk.turnReadOnly(kind));
        }
        calls.beforeCall = [&, kind = kind, when = when] {
            // Turns the disk while the transaction is under way: its statements have run, and its
            // commit has yet to reach the file.
            if (when == AsItCommits && calls.all.last().name == "commit") {
                EXPECT_TRUE(disk.turnReadOnly(kind));
            }
        };
        click("cmdSave");
        calls.beforeCall = nullptr;
        EXPECT_EQ(dismiss(), notSaved("The file system that holds the database file " + file +
                                      " is read-only, so nothing was written. The entries are kept."));
        expectKeptAndUnsaved();
        // Opens the file from the read-only disk and has SQLite check its structure, which shows
        // that the broken-off commit left no damage.
        EXPECT_EQ(EmbeddedBackend(file).query("pragma integrity_check", {}).texts(0), QStringList{"ok"});
        closeAll();
        useDatabase(databaseFile);
    }
}

TEST_F(BadDay, AWriteForARequestThatDoesNotExistNamesTheRequestAndNoConstraint) {
    // The leading space still opens the window, but the save finds no request under that number.
    // The message quotes it with its space, so that the user can see the difference.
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
    // Returns once the other thread has the lock, so a save that follows is bound to meet it. The
    // connection is made, used and closed within that thread.
    explicit LockHolder(const QString& file) {
        holder = std::thread([this, file] {
            EmbeddedBackend other(file);
            other.begin();
            locked.set_value();
            release.get_future().wait();
            other.rollback();
        });
        locked.get_future().wait();
    }
    ~LockHolder() {
        // The release must come before the join, because the thread waits for it and the join
        // would otherwise never return. Its rollback leaves the database unchanged.
        release.set_value();
        holder.join();
    }

private:
    std::promise<void> locked;
    std::promise<void> release;
    std::thread holder;
};

TEST_F(BadDay, ASaveThatWaitsForAnotherProgramShowsTheHourglassAndSaysWhyItFailed) {
    openCrossmatch();
    const QWidget* window = frontWidget();
    {
        const DatabaseWaitWatch waits;
        // Declared last in the block and so destroyed first. The lock outlasts the whole refused
        // save and is gone by the time of the retry below.
        const LockHolder otherProgram(databaseFile);
        click("cmdSave");
        // One wait was seen, with the hourglass showing. By the time the message is up it must be
        // gone again, both as the override cursor and as the window's own.
        EXPECT_EQ(waits.hourglasses, QList{true});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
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

namespace ostravel {
namespace {

TEST_F(BadDay, EveryWaitForAnotherProgramShowsTheHourglass) {
    OtherConnection otherProgram(databaseFile);
    DatabaseWaitWatch waits;
    // Runs while the program is waiting and ends the other program's transaction, so each wait is
    // seen and is then over long before the time limit.
    waits.whenWaiting = [&] { otherProgram.run("COMMIT"); };

    // A read waits for a program that is committing.
    otherProgram.run("BEGIN EXCLUSIVE");
    openCrossmatch();
    const QWidget* window = frontWidget();
    EXPECT_EQ(waits.hourglasses, QList{true});

    // A commit waits for a program that is reading.
    otherProgram.run("BEGIN; SELECT count(*) FROM tbLabLogbook");
    click("cmdSave");
    EXPECT_EQ(waits.hourglasses, (QList{true, true}));
    EXPECT_EQ(front(), "frmMedTech");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

TEST_F(BadDay, AReadThatWaitsTooLongForAnotherProgramSaysThatTheDatabaseIsBusy) {
    openCrossmatch();
    OtherConnection otherProgram(databaseFile);
    // Taken after the window is open, because opening it reads as well. Nothing releases this lock
    // during the test, so the viewer's read waits until it gives up.
    otherProgram.run("BEGIN EXCLUSIVE");
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(dismiss(), (Message{"Unable to load Result Viewer. The database is busy: another program has kept it "
                                  "locked for 15 seconds. Try again.",
                                  "Ostravel", QMessageBox::Warning}));
    // A failed read by another window must not cost the entry that is still unsaved in this one.
    EXPECT_EQ(text("txtResult(21)"), "COMPATIBLE");
}

} // namespace
} // namespace ostravel
