#include "app/base/InterfacePictures.h"
#include "app/shell/HelpCommand.h"
#include "localisation/RiravBasic.h"
#include "support/FakeMessageBoxes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Records the documents and addresses handed to the system.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The help command: the guide of the language from the resources folder, or
// the message and the web copy; and the guides the build writes.
class HelpTest : public QObject {
    Q_OBJECT

    QTemporaryDir resources_;
    OpenedUrls urls_;

    static void setLanguage(int language)
    {
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
    }

    void putGuide(const QString& name)
    {
        QFile file(QDir(resources_.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

private slots:
    void initTestCase()
    {
        SetInterfacePicturesFolderForTests(resources_.path());
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls_, "open");
    }

    void cleanupTestCase()
    {
        for (const char* scheme : {"file", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        SetInterfacePicturesFolderForTests(QString());
    }

    void init() { urls_.opened.clear(); }

    void opensTheGuideOfTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << 0 << "MacHelpTamblorinEnglish.pdf";
        QTest::newRow("French") << 1 << "MacHelpTamblorinFrench.pdf";
        QTest::newRow("German") << 2 << "MacHelpTamblorinGerman.pdf";
    }

    void opensTheGuideOfTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        putGuide(file);
        setLanguage(language);
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(urls_.opened.size(), 1);
        QCOMPARE(urls_.opened.first(),
                 QUrl::fromLocalFile(QDir(resources_.path()).absoluteFilePath(file)));
        QFile::remove(QDir(resources_.path()).filePath(file));
    }

    void missingGuideFallsBackToTheWeb_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("webFile");
        QTest::newRow("English")
            << 0
            << "Unable to find file MacHelpTamblorinEnglish.pdf.\nTry to locate the file on the web."
            << "MacHelpTamblorinEnglish.pdf";
        QTest::newRow("French") << 1
                                << "Impossible de trouver le fichier MacHelpTamblorinFrench.pdf.\n"
                                   "Essai pour localiser le fichier sur le web."
                                << "MacHelpTamblorinFrench.pdf";
        // The German guide has no web copy of its own: the English one stands in.
        QTest::newRow("German") << 2
                                << "Datei nicht gefundenMacHelpTamblorinGerman.pdf.\n"
                                   "Versuch, um die Datei auf dem Web."
                                << "MacHelpTamblorinEnglish.pdf";
    }

    void missingGuideFallsBackToTheWeb()
    {
        QFETCH(int, language);
        QFETCH(QString, message);
        QFETCH(QString, webFile);
        setLanguage(language);
        FakeMessageBoxes boxes;
        // The web copy opens only once the message is dismissed.
        int openedWhileShown = -1;
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
            boxes.shown << request;
            openedWhileShown = static_cast<int>(urls_.opened.size());
            return platform::MsgResult::Ok;
        });
        HelpCommand::DoHelp();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text, message);
        QCOMPARE(boxes.shown.first().flags, 0);
        QVERIFY(boxes.shown.first().title.isEmpty());
        QCOMPARE(openedWhileShown, 0);
        QCOMPARE(urls_.opened.size(), 1);
        const QUrl web = urls_.opened.first();
        QCOMPARE(web.scheme(), QStringLiteral("https"));
        QVERIFY2(web.toString().endsWith(QStringLiteral("/Contents/Tamblorin/") + webFile),
                 qPrintable(web.toString()));
        QCOMPARE(web, QUrl(RiravBasic::URLHelpFileName));
        setLanguage(0);
    }

    // A folder in the guide's place is no document to open.
    void folderInPlaceOfTheGuide()
    {
        setLanguage(0);
        QVERIFY(QDir(resources_.path()).mkdir(RiravBasic::HelpFileName));
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(urls_.opened.size(), 1);
        QCOMPARE(urls_.opened.first().scheme(), QStringLiteral("https"));
        QDir(resources_.path()).rmdir(RiravBasic::HelpFileName);
    }

    // The guides written by the build open as PDF and speak their language.
    void generatedGuides_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("English") << "MacHelpTamblorinEnglish.pdf"
                                 << QStringList{"Tamblorin user guide", "Cropping", "Tolerance",
                                                "Undo and redo"};
        QTest::newRow("French") << "MacHelpTamblorinFrench.pdf"
                                << QStringList{"Guide de l'utilisateur", "Recadrer", "Tolérance",
                                               "Annuler et rétablir"};
        QTest::newRow("German") << "MacHelpTamblorinGerman.pdf"
                                << QStringList{"Benutzerhandbuch", "Zuschneiden", "Toleranz",
                                               "Widerrufen und wiederholen"};
    }

    void generatedGuides()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, words);
        const QString path = QDir(QStringLiteral(TAMBLORIN_TEST_RESOURCES)).filePath(file);
        QPdfDocument document;
        QCOMPARE(document.load(path), QPdfDocument::Error::None);
        QVERIFY(document.pageCount() >= 1);
        QString text;
        for (int page = 0; page < document.pageCount(); ++page)
            text += document.getAllText(page).text() + u'\n';
        text.replace(u'\n', u' ');
        for (const QString& word : words)
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" missing in ") + file));
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
