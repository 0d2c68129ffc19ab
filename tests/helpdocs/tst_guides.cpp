// What the user guides say that a test can hold against the program. The
// program's side of each statement is tested with its subsystem (the sliders'
// "+" and "-", the tool-kind menu on a contextual click only, the file kinds);
// here the guides must say the same and nothing that the program does not do.
#include "GuideTexts.h"
#include "engine/PicLoader.h"

#include <QTest>

namespace {

const Guide& guide(int language)
{
    static const QList<Guide> guides = Guides();
    return guides.at(language);
}

QString section(const Guide& guide, const QString& heading)
{
    for (const GuideSection& s : guide.sections)
        if (s.heading == heading)
            return s.body;
    return {};
}

QString wholeText(const Guide& guide)
{
    QString text = guide.title + u'\n' + guide.introduction;
    for (const GuideSection& s : guide.sections)
        text += u'\n' + s.heading + u'\n' + s.body;
    return text;
}

} // namespace

class GuidesTest : public QObject {
    Q_OBJECT
private slots:
    void oneGuideALanguage()
    {
        QCOMPARE(Guides().size(), 3);
        QCOMPARE(guide(0).fileName, QStringLiteral("MacHelpTamblorinEnglish.pdf"));
        QCOMPARE(guide(1).fileName, QStringLiteral("MacHelpTamblorinFrench.pdf"));
        QCOMPARE(guide(2).fileName, QStringLiteral("MacHelpTamblorinGerman.pdf"));
        for (int language = 0; language < 3; ++language)
            QCOMPARE(guide(language).sections.size(), guide(0).sections.size());
    }

    void statements_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tolerance");    // the tolerance section's heading
        QTest::addColumn<QString>("tools");        // the tools section's heading
        QTest::addColumn<QStringList>("arrowKeys"); // words for the keyboard's arrow keys
        QTest::addColumn<QString>("rightClick");
        QTest::newRow("English") << 0 << "Tolerance" << "Tools"
                                 << QStringList{"arrow key", "arrow-key"} << "Right-click";
        QTest::newRow("French") << 1 << "Tolérance" << "Outils"
                                << QStringList{"flèches du clavier", "touches fléchées"} << "clic droit";
        QTest::newRow("German") << 2 << "Toleranz" << "Werkzeuge"
                                << QStringList{"Pfeiltaste", "Cursortaste"} << "Rechtsklick";
    }

    void statements()
    {
        QFETCH(int, language);
        QFETCH(QString, tolerance);
        QFETCH(QString, tools);
        QFETCH(QStringList, arrowKeys);
        QFETCH(QString, rightClick);
        const Guide& g = guide(language);
        const QString all = wholeText(g);

        // The slider steps with "+" and "-", never with the arrow keys.
        const QString slider = section(g, tolerance);
        QVERIFY(!slider.isEmpty());
        QVERIFY(slider.contains(u"\"+\"") && slider.contains(u"\"-\""));
        for (const QString& words : arrowKeys)
            QVERIFY2(!all.contains(words, Qt::CaseInsensitive), qPrintable(words));

        // The tool kinds are in the tool-kind button's menu, opened by a right click.
        const QString toolText = section(g, tools);
        QVERIFY(toolText.section(u'.', 0, 0).contains(rightClick));
        // Three shapes, not two.
        QVERIFY(!toolText.contains(u"round or square") && !toolText.contains(u"ronde ou carrée")
                && !toolText.contains(u"runde oder eckige"));

        // SVG is offered by the open dialog but opens as its file icon: no guide
        // says it is read.
        QVERIFY(!all.contains(u"SVG"));
    }

    // The program's side of the last statement.
    void svgIsNoPictureKind()
    {
        PicLoader::FileFacts facts;
        facts.name = QStringLiteral("drawing.svg");
        facts.head = QByteArray("<svg xmlns");
        facts.readable = true;
        QCOMPARE(PicLoader::DetectKind(facts), QString());
    }
};

QTEST_APPLESS_MAIN(GuidesTest)
#include "tst_guides.moc"
