#pragma once

#include <memory>

class AppObject;
class QApplication;

// Wires the subsystems together (translations, message boxes, file icons, the
// language routines, the engine's and the quick help's hooks) and makes the
// application object with the editing window as its main window. The caller
// runs its Event_Open inside the event loop.
std::unique_ptr<AppObject> BuildProgram(QApplication& application);
