// The open button's file dialog: which files of a folder it offers.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "engine/DocumentServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTest>

// Writes small files with mixed suffixes into a temporary folder, opens the program's picture
// chooser on it and compares the names the dialog lists with the pictures expected. The dialog is
// modal, so the names are read in a handler that is installed before the call that opens it.
class TestOpenDialog : public QObject {
    Q_OBJECT
    QTemporaryDir dir_, folder_;

    // The names the dialog lists for the folder, read while it is open.
    QStringList OfferedNames()
    {
        fixture::OpenWindow();
        QStringList names;
        // The handler has to be in place before ChoosePictureFile, which does not return until the
        // dialog closes. It fills names by reference, so the list is complete once that call is
        // back.
        const auto answer = tools::AnswerNextModal<QFileDialog>([this, &names](QFileDialog& chooser) {
            QFileDialog* dialog = &chooser;
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            // The spy is created before the folder changes, so the signal for this load cannot be
            // missed.
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            dialog->setDirectory(folder_.path());
            const QModelIndex root = model->index(folder_.path());
            // QFileSystemModel reads a folder in the background. Counting rows before the signal
            // arrives could give an empty or partial list.
            QTRY_VERIFY(loaded.count() > 0);
            for (int row = 0; row < model->rowCount(root); ++row)
                names << model->index(row, 0, root).data().toString();
            dialog->reject();
        });
        OpenSaveSharePict::Doc().ChoosePictureFile();
        // The sort is case-sensitive, so capitals come before small letters: "Scan.TIFF" lands
        // after "SCAN.TIF" and before "photo.jpeg". The expected list follows that order.
        names.sort();
        return names;
    }

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase() { fixture::CloseWindow(); }

    // Camera and scanner names in upper case, and the long JPEG suffix.
    void offersPicturesWhateverTheCaseOfTheirSuffix()
    {
        for (const char* name : {"IMG_0001.JPG", "SCAN.TIF", "photo.jpeg", "Scan.TIFF",
                                 "shot.png", "notes.txt", "archive.zip"}) {
            QFile file(folder_.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The content is no real picture, so only the name can decide what is offered.
            file.write("x");
        }
        QCOMPARE(OfferedNames(), QStringList({"IMG_0001.JPG", "SCAN.TIF", "Scan.TIFF", "photo.jpeg",
                                              "shot.png"}));
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
