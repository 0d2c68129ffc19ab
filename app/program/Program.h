#pragma once

#include <memory>

class AppObject;
class QApplication;

// Wires the subsystems together (translations, message boxes, file icons, the
// language routines, the engine's and the quick help's hooks, the update check) and makes the
// application object with the editing window as its main window. The caller
// runs its Event_Open inside the event loop.
std::unique_ptr<AppObject> BuildProgram(QApplication& application);

// Lets go of what BuildProgram set up outside the application object.
void ReleaseProgram();
