/*
 * Checks both halves of file-error reporting: AfficheFileError, which turns a code into a message
 * box, and CodeOf, which turns the state of a file into a code. The message rows run against fake
 * boxes that record what would be shown, so no one has to dismiss anything. The codes come from
 * real failures provoked in a temporary folder.
 */
#include "app/shell/FileErrorMessage.h"
#include "localisation/RiravBasic.h"
#include "support/FakeMessageBoxes.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

// The file-error message: one text per code in each language, the file's
// name first, under "<warning word> !".
class FileErrorsTest : public QObject {
    Q_OBJECT

private slots:
    void message_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString en = QStringLiteral("Warning !");
        QTest::newRow("100") << 0 << 100 << "Destination does not exist" << en;
        QTest::newRow("101") << 0 << 101 << "File not found" << en;
        QTest::newRow("102") << 0 << 102 << "Access denied. Adjust your access right in folder "
                             << en;
        // Shares its text with code 102. The trailing space belongs to the text, which is compared
        // exactly.
        QTest::newRow("-5000") << 0 << -5000
                               << "Access denied. Adjust your access right in folder " << en;
        QTest::newRow("103") << 0 << 103 << "Out of memory" << en;
        QTest::newRow("104") << 0 << 104 << "File in use" << en;
        QTest::newRow("105") << 0 << 105 << "Invalid name" << en;
        // A code without a text of its own is written into the general message, so -43 gives
        // "(-43)."; the English text has two spaces before the bracket and the German one a single
        // space.
        QTest::newRow("-43") << 0 << -43 << "Unknown error I/O  (-43)." << en;
        QTest::newRow("7") << 0 << 7 << "Unknown error I/O  (7)." << en;
        QTest::newRow("104 French") << 1 << 104 << "Fichier en cours d'utilisation"
                                    << "Attention !";
        QTest::newRow("-5000 French")
            << 1 << -5000 << "Accès non autorisé. Ajuster vos droits d'accés dans le répertoire "
            << "Attention !";
        QTest::newRow("-43 German") << 2 << -43 << "Unbekannter Fehler I / O (-43)."
                                    << "Warnung !";
        QTest::newRow("100 German") << 2 << 100 << "Das Ziel ist nicht vorhanden" << "Warnung !";
    }

    void message()
    {
        QFETCH(int, language);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Each row sets its own language, so no row depends on the one before.
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
        FakeMessageBoxes boxes;
        // Returns false once an error has been reported. The folder need not exist, as the code is
        // passed in and only the last part of the path reaches the text.
        QVERIFY(!FileError::AfficheFileError(QStringLiteral("/some/folder/MacPrefsTamblorin.txt"),
                                             code));
        QCOMPARE(boxes.shown.size(), 1);
        // With code 104 in English this is "MacPrefsTamblorin.txt: File in use".
        QCOMPARE(boxes.shown.first().text, QStringLiteral("MacPrefsTamblorin.txt: ") + text);
        QCOMPARE(boxes.shown.first().title, title);
        QCOMPARE(boxes.shown.first().flags, platform::MsgFlag::Caution);
    }

    void noErrorShowsNothing()
    {
        FakeMessageBoxes boxes;
        // Without an error the result is true, so a caller can go on without looking at the code
        // itself.
        QVERIFY(FileError::AfficheFileError(QStringLiteral("/x/MacPrefsTamblorin.txt"),
                                            FileError::None));
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(FileError::TextFor(FileError::None).isEmpty());
    }

    // What a failed write reports: the codes that real failures map to.
    void codesOfRealFailures()
    {
        QTemporaryDir folder;
        // The folder "gone" is never created, so opening the file for writing has to fail.
        const QString missing = folder.filePath(QStringLiteral("gone/MacPrefsTamblorin.txt"));
        QSaveFile intoMissingFolder(missing);
        QVERIFY(!intoMissingFolder.open(QIODevice::WriteOnly));
        QCOMPARE(FileError::CodeOf(intoMissingFolder, missing), FileError::DestinationDoesNotExist);

        const QString aFolder = folder.filePath(QStringLiteral("MacPrefsTamblorin.txt"));
        // A folder takes the very name the file should have, so the place exists but cannot be
        // opened for writing.
        QVERIFY(QDir().mkdir(aFolder));
        QFile ontoFolder(aFolder);
        QVERIFY(!ontoFolder.open(QIODevice::WriteOnly));
        QCOMPARE(FileError::CodeOf(ontoFolder, aFolder), FileError::InvalidName);

        QFile fine(folder.filePath(QStringLiteral("fine.txt")));
        QVERIFY(fine.open(QIODevice::WriteOnly));
        // A file that opened without trouble gives None, the code for which no message appears.
        QCOMPARE(FileError::CodeOf(fine, fine.fileName()), FileError::None);
    }
};

QTEST_MAIN(FileErrorsTest)
#include "tst_fileerrors.moc"
