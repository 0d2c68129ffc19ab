#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the layer tests do with files, cmake and the compiler.
namespace cmakeruns {

// Writes the file, making its folder first.
bool WriteFile(const QString& path, const QByteArray& text);

// Runs the program to its end in the folder; the exit code (-1 when it
// crashed or did not start) and its output with every run of blanks and line
// ends as one blank.
int Run(const QString& program, const QStringList& arguments, const QString& folder, QString* output);

// Whether the compiler's output says it did not find the header (GCC and
// Clang word it so).
bool HeaderNotFound(const QString& output, const QString& header);

} // namespace cmakeruns
