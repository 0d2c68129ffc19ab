#include "appstate/InterfacePictures.h"
#include "app/shell/HelpCommand.h"
#include "app/shell/HelpViewer.h"
#include "localisation/RiravBasic.h"
#include "support/FakeMessageBoxes.h"
#include "tests/platform/support/StandInCommand.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QPdfWriter>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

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
    QTemporaryDir desktopBin_;
    QByteArray savedPath_;
    OpenedUrls urls_;

    // The desktop's answer to which application opens PDF files, from a
    // stand-in xdg-mime alone on the PATH.
    void answerPdfApplication(const QByteArray& application)
    {
        QVERIFY(WriteStandInCommand(desktopBin_.path(), QStringLiteral("xdg-mime"),
                                    "echo '" + application + "'"));
        qputenv("PATH", QFile::encodeName(desktopBin_.path()));
    }

    static void setLanguage(int language)
    {
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
    }

    QString guidePath(const QString& name) const
    {
        return QDir(resources_.path()).absoluteFilePath(QStringLiteral("Documentation Mac/") + name);
    }

    void putGuide(const QString& name)
    {
        QVERIFY(QDir(resources_.path()).mkpath(QStringLiteral("Documentation Mac")));
        QFile file(guidePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }

    // A real guide of A4 pages (three so that the viewer has something to scroll).
    void putRealGuide(const QString& name, int pages = 3)
    {
        QVERIFY(QDir(resources_.path()).mkpath(QStringLiteral("Documentation Mac")));
        QPdfWriter writer(guidePath(name));
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QPointF(200, 400), QStringLiteral("Page %1").arg(page + 1));
        }
    }

    // The English cannot-find message, then the web copy.
    void expectMessageAndWebCopy(const FakeMessageBoxes& boxes)
    {
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text,
                 QStringLiteral("Unable to find file MacHelpTamblorinEnglish.pdf.\n"
                                "Try to locate the file on the web."));
        QCOMPARE(urls_.opened.size(), 1);
        QCOMPARE(urls_.opened.first().scheme(), QStringLiteral("https"));
    }

    static HelpViewer* shownViewer()
    {
        HelpViewer* viewer = HelpViewer::Existing();
        return viewer && viewer->isVisible() ? viewer : nullptr;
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

    void init()
    {
        urls_.opened.clear();
        savedPath_ = qgetenv("PATH");
    }

    void cleanup()
    {
        qputenv("PATH", savedPath_);
        HelpCommand::SetDocumentOpener({});
        if (HelpViewer* viewer = HelpViewer::Existing())
            viewer->hide();
        QDir(guidePath(QString())).removeRecursively();
        setLanguage(0);
    }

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
        answerPdfApplication("org.example.viewer.desktop");
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(urls_.opened.size(), 1);
        QCOMPARE(urls_.opened.first(), QUrl::fromLocalFile(guidePath(file)));
        QVERIFY(!shownViewer());
    }

    // A guide directly in Resources/ is not where the program looks for it.
    void guideOutsideItsFolderIsMissing()
    {
        QFile file(QDir(resources_.path()).filePath(QStringLiteral("MacHelpTamblorinEnglish.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        setLanguage(0);
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        file.remove();
        expectMessageAndWebCopy(boxes);
    }

    // No application opens PDF files: the guide is shown in the program's own
    // window, titled in the current language, with no message and no web copy.
    void unopenedGuideShowsInTheViewer_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << 0 << "MacHelpTamblorinEnglish.pdf" << "Tamblorin user guide";
        QTest::newRow("French") << 1 << "MacHelpTamblorinFrench.pdf"
                                << "Guide de l'utilisateur de Tamblorin";
        QTest::newRow("German") << 2 << "MacHelpTamblorinGerman.pdf" << "Tamblorin Benutzerhandbuch";
    }

    void unopenedGuideShowsInTheViewer()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        QFETCH(QString, title);
        putRealGuide(file);
        setLanguage(language);
        QList<QUrl> handed;
        HelpCommand::SetDocumentOpener([&](const QUrl& url) {
            handed << url;
            return false;
        });
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QCOMPARE(handed, QList<QUrl>{QUrl::fromLocalFile(guidePath(file))});
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(urls_.opened.isEmpty());
        HelpViewer* viewer = shownViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), title);
        QCOMPARE(viewer->Document()->pageCount(), 3);
        QCOMPARE(viewer->View()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        QCOMPARE(viewer->View()->pageMode(), QPdfView::PageMode::MultiPage);
    }

    // The language changes while the viewer is open: its title follows and it
    // shows the guide of the new language; a language whose guide is missing
    // or unreadable leaves the shown guide in place.
    void openViewerFollowsTheLanguage()
    {
        putRealGuide(QStringLiteral("MacHelpTamblorinEnglish.pdf"), 3);
        putRealGuide(QStringLiteral("MacHelpTamblorinFrench.pdf"), 2);
        putGuide(QStringLiteral("MacHelpTamblorinGerman.pdf"));
        HelpCommand::SetDocumentOpener([](const QUrl&) { return false; });
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        HelpViewer* viewer = shownViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->Document()->pageCount(), 3);

        setLanguage(1);
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("Guide de l'utilisateur de Tamblorin"));
        QCOMPARE(viewer->Document()->pageCount(), 2);
        setLanguage(2);
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("Tamblorin Benutzerhandbuch"));
        QCOMPARE(viewer->Document()->pageCount(), 2);
        setLanguage(0);
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("Tamblorin user guide"));
        QCOMPARE(viewer->Document()->pageCount(), 3);
        QVERIFY(boxes.shown.isEmpty());

        // A closed viewer takes only the new title; the next help loads the guide.
        viewer->hide();
        setLanguage(1);
        QTRY_COMPARE(viewer->windowTitle(), QStringLiteral("Guide de l'utilisateur de Tamblorin"));
        QCOMPARE(viewer->Document()->pageCount(), 3);
    }

    // The desktop would accept the guide but names no application for PDF
    // files, so nothing would open: the program shows the guide itself.
    void desktopWithoutPdfApplicationShowsTheViewer()
    {
        putRealGuide(QStringLiteral("MacHelpTamblorinEnglish.pdf"));
        answerPdfApplication("");
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(urls_.opened.isEmpty());
        QVERIFY(shownViewer());
    }

    // The pages fill the window's width and scroll; Escape and Ctrl+W close it.
    void viewerFitsTheWidthScrollsAndCloses_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }

    void viewerFitsTheWidthScrollsAndCloses()
    {
        QFETCH(QKeySequence, key);
        putRealGuide(QStringLiteral("MacHelpTamblorinEnglish.pdf"));
        HelpCommand::SetDocumentOpener([](const QUrl&) { return false; });
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        HelpViewer* viewer = shownViewer();
        QVERIFY(viewer);
        viewer->resize(600, 500);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QPdfView* view = viewer->View();
        // An A4 page fitted to about 600 pixels is taller than the window: three
        // of them scroll, and nothing scrolls sideways.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 1000);
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        viewer->resize(400, 500);
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QTest::keySequence(viewer, key);
        QVERIFY(!viewer->isVisible());
    }

    // A file in the guide's place that is no PDF cannot be shown: the message
    // and the web copy, as for a missing guide.
    void unreadableGuideFallsBackToTheWeb()
    {
        putGuide(QStringLiteral("MacHelpTamblorinEnglish.pdf"));
        HelpCommand::SetDocumentOpener([](const QUrl&) { return false; });
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QVERIFY(!shownViewer());
        expectMessageAndWebCopy(boxes);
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
        bool handedToDesktop = false;
        HelpCommand::SetDocumentOpener([&](const QUrl&) { return handedToDesktop = true; });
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
        QVERIFY(!handedToDesktop);
        QVERIFY(!shownViewer());
    }

    // What stands in the guide's place is no document to open: it is neither
    // handed to the desktop nor read (a pipe or a device would never end).
    void noDocumentInPlaceOfTheGuide_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a device") << "device";
    }

    void noDocumentInPlaceOfTheGuide()
    {
        QFETCH(QString, kind);
        setLanguage(0);
        QVERIFY(QDir(resources_.path()).mkpath(QStringLiteral("Documentation Mac")));
        const QString guide = guidePath(RiravBasic::HelpFileName);
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(guide));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(guide).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), guide));
        bool handedToDesktop = false;
        HelpCommand::SetDocumentOpener([&](const QUrl&) { return handedToDesktop = true; });
        FakeMessageBoxes boxes;
        HelpCommand::DoHelp();
        QVERIFY(!handedToDesktop);
        QVERIFY(!shownViewer());
        expectMessageAndWebCopy(boxes);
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
        const QString path = QDir(QStringLiteral(TAMBLORIN_TEST_RESOURCES))
                                 .filePath(QStringLiteral("Documentation Mac/") + file);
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
