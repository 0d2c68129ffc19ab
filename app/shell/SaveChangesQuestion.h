#pragma once

// The one question that protects unsaved work: "Do you want to save your
// changes ?" with the program's own Save, Don't Save and Cancel buttons.
enum class SaveChangesAnswer { Save, DontSave, Cancel };

// Shows the question application-modal in the current language and waits.
// The close box and Escape answer Cancel.
SaveChangesAnswer AskToSaveChanges();
