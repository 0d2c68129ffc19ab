#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace platform {

// Untrusted files are decoded by programs of our own run apart (the PDF page
// drawer, the picture importer's decoder): a file that would take too long,
// or that crashes its decoder, then costs the program no more than the
// deadline, and such a program never outlives the program that started it.

// What such a program writes on its standard output: this header, then, when
// width and height are not 0, the picture's rows of width pixels of four
// bytes in that QImage format (RGB32 or ARGB32), top to bottom.
struct ChildPictureHeader {
    quint32 outcome; // the program's own code for what it found
    quint32 width;
    quint32 height;
    quint32 format;
};

// Below 2 s, so that starting the program, its work, stopping it (some 200 ms
// for one that holds a gigabyte) and saying that the file cannot be read all
// fit in them.
constexpr int kChildDeadlineMs = 1600;
// Tests that expect a picture from a file that takes real work give the
// programs more time, so that a busy machine cannot turn the picture into the
// message; 0 puts the deadline back. At most kChildLifetimeSeconds.
void SetChildDeadlineForTests(int milliseconds);
// How long such a program may live whatever happens to its parent; well
// beyond the deadline, after which its parent stops it anyway.
constexpr unsigned kChildLifetimeSeconds = 5;

// What such a program found in its file: its own code, and the picture or none.
struct ChildAnswer {
    quint32 outcome = 0;
    QImage image;
};

// The whole of such a program, run on one file, its only argument: it ends
// after kChildLifetimeSeconds whatever it is doing then, and writes what work
// finds to the standard output. Its exit code.
int RunChild(int argc, char* argv[], const std::function<ChildAnswer(const QString& file)>& work);

struct ChildPicture {
    enum class Status {
        Done, // the program gave an outcome, and a picture or none
        Failed, // it crashed, gave garbage or took longer than the deadline
        NotStarted,
    };
    Status status = Status::Failed;
    quint32 outcome = 0;
    QImage image; // null when no picture came
};

// Runs the program with those arguments and reads what it writes within
// kChildDeadlineMs; it is killed at the deadline, and by the system when this
// process ends first. A picture over our caps is not read. NotStarted also
// when the program is not an executable file given by its absolute path.
ChildPicture RunPictureChild(const QString& program, const QStringList& arguments);

// The program to run: set when not empty, else the one of that name beside
// this program's executable.
QString HelperProgram(const QString& set, const QString& name);

} // namespace platform
