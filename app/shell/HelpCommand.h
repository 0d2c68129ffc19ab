#pragma once

#include <QString>

// The help command: the user guide of the interface language, a PDF in the
// resources folder, opened in the default viewer; when it is missing or
// cannot be opened, the user is told so and the guide's web copy is opened.
namespace HelpCommand {

// The guide of the current language in the resources folder.
QString HelpDocumentPath();

void DoHelp();

} // namespace HelpCommand
