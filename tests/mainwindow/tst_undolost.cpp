// Undo through the window when a snapshot went behind the program's back: the
// warning names the file, the canvas stays, and the undo and redo buttons say
// what can still be reached. The controls are found by their names.
#include "support/MWFixture.h"

#include "appstate/AppShared.h"
#include "app/shell/FileErrorMessage.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/BevelButton.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace OpenSaveSharePict;

class TestUndoLost : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString picture_;

    static QWidget* Control(::MW& w, const char* name)
    {
        auto* control = w.findChild<QWidget*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    static void Click(::MW& w, const char* name) { QTest::mouseClick(Control(w, name), Qt::LeftButton); }

    static bool Offered(::MW& w, const char* name)
    {
        QWidget* button = Control(w, name);
        return button->isEnabled() && !button->isHidden();
    }

    // The picture cropped, then its mask inverted twice: three states that
    // share the crop's picture file, ZarvoPict_0.
    ::MW& InvertedTwice()
    {
        ::MW& w = fixture::OpenWindow();
        fixture::OpenForCrop(w, picture_);
        QTest::keyClick(&w, Qt::Key_Return);
        Click(w, "BBInvert");
        Click(w, "BBInvert");
        fixture::TakeMessages();
        return w;
    }

private slots:
    void initTestCase()
    {
        fixture::StartProgram(dir_);
        App().AfficheFileError = FileError::AfficheFileError;
        picture_ = fixture::WritePicture(dir_, QStringLiteral("halves.png"),
                                         fixture::Halves(800, 600, 0x2060A0, 0xC04020));
    }

    void cleanupTestCase()
    {
        App().AfficheFileError = nullptr;
        fixture::CloseWindow();
    }

    void lostSharedPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editFirst"); // one more invert before the undo
        for (const bool editFirst : {false, true}) {
            const char* when = editFirst ? "an edit, then undo" : "undo";
            QTest::addRow("removed, %s", when) << "removed" << editFirst;
            QTest::addRow("a link to a copy, %s", when) << "link" << editFirst;
            QTest::addRow("a FIFO, %s", when) << "fifo" << editFirst;
        }
    }

    // The road: the shared picture file goes. Undo says so once and
    // offers nothing more; an edit undoes back to what was shown, whether it
    // comes before the undo or after.
    void lostSharedPicture()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editFirst);
        ::MW& w = InvertedTwice();
        QCOMPARE(StateIndex, 2);
        QVERIFY(Offered(w, "BBUndo"));
        const QImage shown = fixture::CanvasShot(w);
        const QString shared = QDir(TempoFolder).filePath(QStringLiteral("ZarvoPict_0"));
        const QString copy = dir_.filePath(QStringLiteral("copy"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(shared, copy));
        QVERIFY(QFile::remove(shared));
        if (kind == "link")
            QVERIFY(QFile::link(copy, shared));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(shared).constData(), 0600), 0);

        if (editFirst) {
            Click(w, "BBInvert");
            QCOMPARE(StateIndex, 3);
            QVERIFY(fixture::TakeMessages().isEmpty());
        }
        Click(w, "BBUndo");
        const QList<platform::MessageBoxRequest> told = fixture::TakeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().text, QStringLiteral("ZarvoPict_0: File not found"));
        QCOMPARE(told.first().title, QStringLiteral("Warning !"));
        QCOMPARE(StateIndex, 2);
        QCOMPARE(fixture::CanvasShot(w), shown);
        QVERIFY(!Offered(w, "BBUndo"));
        QCOMPARE(Offered(w, "BBRedo"), editFirst);

        // One more invert, and undo brings back what was shown, exactly.
        Click(w, "BBInvert");
        QCOMPARE(StateIndex, 3);
        QVERIFY(Offered(w, "BBUndo"));
        Click(w, "BBUndo");
        QCOMPARE(StateIndex, 2);
        QCOMPARE(fixture::CanvasShot(w), shown);
        QVERIFY(!Offered(w, "BBUndo"));
        QVERIFY(Offered(w, "BBRedo"));
        QVERIFY(fixture::TakeMessages().isEmpty());
    }

    // A mask snapshot of a state in the middle goes: undo says so, then steps
    // over that state to the one before, which shows as it was.
    void lostMiddleStateIsSteppedOver()
    {
        ::MW& w = InvertedTwice();
        Click(w, "BBInvert"); // state 3
        for (int n = 2; n >= 0; --n)
            Click(w, "BBUndo");
        QCOMPARE(StateIndex, 0);
        const QImage cropped = fixture::CanvasShot(w);
        for (int n = 1; n <= 3; ++n)
            Click(w, "BBRedo");
        QCOMPARE(StateIndex, 3);
        QVERIFY(QFile::remove(TempoPathsMask[2]));

        Click(w, "BBUndo");
        const QList<platform::MessageBoxRequest> told = fixture::TakeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().text, QStringLiteral("Tamblorin_2: File not found"));
        QCOMPARE(StateIndex, 3);
        QVERIFY(Offered(w, "BBUndo"));
        QVERIFY(!Offered(w, "BBRedo"));
        Click(w, "BBUndo");
        QCOMPARE(StateIndex, 1);
        Click(w, "BBUndo");
        QCOMPARE(StateIndex, 0);
        QCOMPARE(fixture::CanvasShot(w), cropped);
        QVERIFY(fixture::TakeMessages().isEmpty());
    }
};

QTEST_MAIN(TestUndoLost)
#include "tst_undolost.moc"
