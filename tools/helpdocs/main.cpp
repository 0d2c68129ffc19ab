// Writes the user guides as PDF files into the folder "Documentation Mac" of
// the resources folder given as the argument.

#include "GuideTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

// Escaping happens on each piece after the split, so an ampersand or angle bracket in a guide
// prints literally. A single newline stays inside its paragraph and is shown as a space; an empty
// body still gives one empty paragraph.
QString paragraphs(const QString& body)
{
    QString html;
    for (const QString& paragraph : body.split(QStringLiteral("\n\n")))
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

QString guideHtml(const Guide& guide)
{
    QString html = QStringLiteral("<h1>") + guide.title.toHtmlEscaped() + QStringLiteral("</h1>")
        + paragraphs(guide.introduction);
    for (const GuideSection& section : guide.sections)
        html += QStringLiteral("<h2>") + section.heading.toHtmlEscaped() + QStringLiteral("</h2>")
            + paragraphs(section.body);
    return html;
}

// Neither setHtml nor print returns a result, so the outcome is judged by the size of the file at
// the path afterwards.
bool write(const Guide& guide, const QDir& folder)
{
    const QString path = folder.filePath(guide.fileName);
    QPdfWriter writer(path);
    writer.setTitle(guide.title);
    writer.setCreator(QStringLiteral("Tamblorin"));
    // Page size, margins and resolution come before print(), which lays the text out for them. At
    // 300 dots per inch a 20 mm margin is about 236 dots.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);

    QTextDocument document;
    // The style sheet is applied while HTML is parsed, so it must be set before setHtml.
    document.setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: 20pt; } h2 { font-size: 14pt; margin-top: 12px; } p { font-size: 11pt; }"));
    document.setHtml(guideHtml(guide));
    document.print(&writer);
    return QFileInfo(path).size() > 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Text layout needs the font support that QGuiApplication sets up.
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamblorin_helpdocs <resources folder>\n");
        return 2;
    }
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Documentation Mac")));
    // mkpath also returns true for a folder that already exists, so repeated runs get past this
    // point.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    // The first failure ends the run; guides written before it stay on disk.
    for (const Guide& guide : Guides())
        if (!write(guide, folder)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(guide.fileName));
            return 1;
        }
    return 0;
}
