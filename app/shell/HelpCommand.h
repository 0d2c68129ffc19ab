#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The help command: the user guide of the interface language, a PDF in the
// resources folder, opened in the default viewer, or in the program's own
// viewer when the desktop cannot open it; when the guide is missing, the user
// is told so and the guide's web copy is opened.
namespace HelpCommand {

// The guide of the current language: Resources/Documentation Mac/<name>.
QString HelpDocumentPath();

// Hands a local document to the desktop; true when an application took it.
using DocumentOpener = std::function<bool(const QUrl&)>;
// Replaces the desktop's opener (QDesktopServices::openUrl, once the desktop
// names an application for PDF files); an empty opener puts it back.
void SetDocumentOpener(DocumentOpener opener);

void DoHelp();

} // namespace HelpCommand
