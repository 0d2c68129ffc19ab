#pragma once

#include <QString>
#include <optional>

struct AppShared;

// The preferences file: label lines and value lines in a fixed order, read
// once at start and rewritten whole by every change that must persist.
namespace Preferences {

// Reads app.PrefFile into app, the recent files and the update check's
// setting. A missing file, and a file that cannot be read, is rewritten from
// the values in force through app.WritePreferences; a file that cannot be
// read is reported first. The saved position of the main window lands in
// app.MWTop (at least 100) and app.MWLeft (at least toolsPaletteWidth).
void Read(AppShared& app, int toolsPaletteWidth);

// Replaces app.PrefFile atomically with the values in force and the main
// window's position; false after a file-error message.
bool Write(AppShared& app, int mainWindowTop, int mainWindowLeft);

// The calibration length as the file holds it: no leading zero, the system's
// decimal separator, five decimals (135.00000, .50000).
QString FormatLength(double length);
// Reads it back with the system's decimal separator; none for no number.
std::optional<double> LengthIn(const QString& line);
// The same, 0 for no number.
double ParseLength(const QString& line);

} // namespace Preferences
