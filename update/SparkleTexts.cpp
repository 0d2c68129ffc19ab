/*
 * Fills the update check's visible texts in one of three languages and hands captions to the
 * controls that show them. SetLangageSparkle() copies one column of a static table into the
 * QString variables, builds the two texts that need a line end or the set-up name, then passes
 * captions to the menu item, the start-up check box, the update dialog and the event log. Language
 * 0 is English, 1 French and 2 German. Code outside, such as the update dialog, reads the
 * variables when it builds a message, so it follows the last language set. ReleaseTexts() empties
 * the variables through the same table.
 */
#include "SparkleModule.h"
#include "SparkleTexts.h"
#include "UpdateDlg.h"
#include "WEventLog.h"

#include "appstate/AppShared.h"
#include "app/shell/MainMenuBar.h"
#include "localisation/RiravBasic.h"

#include <QAction>
#include <QPushButton>
#include <array>

namespace SparkleModule {

// Several of these are fragments joined around a value, so their outer spaces and brackets count:
// StrNewerVersion ends in the opening bracket that StrOf closes.
QString StrSparkleInitError, StrYourApp, StrUptoDate, StrNewerVersion, StrOf, StrwWishUpdate,
    StrNotWebConnected, StrVersionNumbers, StrBadFormat, StrOr, StrErrorInCompression,
    StrWebPatient, StrNotFound, StrWarningDowload, StrWarningForUpdate, StrTheSearch,
    StrNotASuccess, StrDescriptionFile, StrWasNotFound;
// applyCaptions() passes these on to the menu item and the check box; assigning to them alone
// changes nothing on the menu.
QString MenuCheckUpdateText, CBUpdAtStartCaption;

namespace {

// Captions of the update dialog and the event-log window.
QString UpdateDlgTitle, UpdateDlgOk, UpdateDlgYes, UpdateDlgNo, UpdateDlgAbort, WEventLogTitle;

using Texts = std::array<QString, 3>;  // English, French, German

// The plain texts; the two composed ones are made below.
const std::array<std::pair<QString*, Texts>, 25>& table()
{
    // Each row pairs a variable's address with its three texts, so the filling and the clearing
    // loop can share the table. The row count is part of the type: a row too many does not
    // compile, while a count too high adds empty rows whose null pointers the loops would follow.
    static const std::array<std::pair<QString*, Texts>, 25> rows{{
        {&StrSparkleInitError, {"Failed to initialize Sparkle", "Echec à l'initialisation de Sparkle",
                                "Fehler bei der Initialisierung von Sparkle"}},
        {&MenuCheckUpdateText, {"Check for update", "Vérifier les mises à jour", "Nach Updates suchen"}},
        {&StrYourApp, {"Your application ", "Votre application ", "Ihre Anwendung "}},
        {&StrUptoDate, {" is uptodate.", " est à jour.", " aktuell ist."}},
        {&StrNewerVersion, {"There is a newer version (", "Il existe une version plus récente (",
                            "Es gibt eine neuere Version ("}},
        {&StrOf, {") of ", ") de ", ") von"}},
        {&StrwWishUpdate, {" Do you wish to obtain the update ?", " Voulez-vous obtenir la mise à jour ?",
                           " Möchten Sie das Update zu erhalten?"}},
        {&CBUpdAtStartCaption, {"Check for updates at start", "Vérifier les mises à jour au démarrage",
                                "Nach Updates beim Start"}},
        {&UpdateDlgTitle, {"Checking update", "Vérification des mises à jour", "Update-Prüfung aus"}},
        {&UpdateDlgOk, {"Ok", "Ok", "Ok"}},
        {&UpdateDlgYes, {"Yes", "Oui", "Ja"}},
        {&UpdateDlgNo, {"No", "Non", "Nein"}},
        {&UpdateDlgAbort, {"Abort", "Abandonner", "Aufgeben"}},
        {&StrVersionNumbers, {"Warging ! The version numbers", "Attention ! Les numéros de version",
                              "Achtung! Die Versionsnummern"}},
        {&StrBadFormat, {" are not well formatted", " ne sont pas correctement formatés",
                         " nicht korrekt formatiert"}},
        {&StrOr, {" or ", " ou ", " oder "}},
        {&StrErrorInCompression, {"The compression of the application has failed.",
                                  "Échec de la compression de l'application.",
                                  "Fehler bei der Komprimierung der Anwendung."}},
        {&WEventLogTitle, {"Events Log", "Registre des événements", "Bericht der Ereignisse"}},
        {&StrWebPatient, {"Please wait, searching for updates on the web...",
                          "Patientez SVP, recherche des mises à jour sur le web...",
                          "Bitte warten, Suche nach Updates im Internet..."}},
        {&StrNotFound, {"Not Found.", "est introuvable", "nicht gefunden"}},
        {&StrWarningForUpdate,
         {"If the web link you seem blocked, during the audit of updates, click the menu Tamblorin",
          "Si la liaison web vous parait bloquée, durant la vérification des mises à jour, cliquez sur le menu Tamblorin",
          "Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, klicken Sie auf das Menü Tamblorin"}},
        {&StrTheSearch, {"Research at:", "La recherche à l'adresse:", "Die Forschung an:"}},
        {&StrNotASuccess, {"is unsuccessful. Do you want to continue ?",
                           "est infructueuse. Voulez-vous continuer ?",
                           "fehlgeschlagen ist. Wollen Sie fortfahren ?"}},
        {&StrDescriptionFile, {"The description file:", "Le fichier de description:",
                               "Die Beschreibungsdatei:"}},
        {&StrWasNotFound, {" was not found.", " n'a pas été trouvé.", " wurde nicht gefunden."}},
    }};
    return rows;
}

// Indexes both arrays unchecked; SetLangageSparkle() has already limited language to 0..2.
QString notWebConnected(int language)
{
    const Texts first{"You are not connected to a network.", "Vous n'êtes pas connectés à un réseau.",
                      "Sie sind nicht mit einem Netzwerk verbunden sind."};
    const Texts second{"You cannot check for update...", "Vous ne pouvez vérifier les mises à jour...",
                       "Sie können nicht nach Updates suchen..."};
    return first[language] + RiravBasic::EndOfLine() + second[language];
}

// SetupName is joined in as it stands at the call, so a later change to it shows only after
// SetLangageSparkle() has run again.
QString warningDownload(int language)
{
    const QString eol = RiravBasic::EndOfLine();
    const QString app = QStringLiteral("Tamblorin");
    switch (language) {
    case 0:
        return "TamblorinGo download" + SetupName + "." + eol + "Before execute " + SetupName
               + " exit " + app + ". ";
    case 1:
        return "TamblorinVa télécharger " + SetupName + "." + eol + "Avant d'éxécuter " + SetupName
               + " quittez " + app + ".";
    // Reached for 2 alone, since the caller turns other values away; being the default, it also
    // gives the function a result on every path.
    default:
        return "Go Tamblorinzum Download " + SetupName + "." + eol + "Vor der Durchführung von "
               + SetupName + " verlassen " + app + ".";
    }
}

// The captions of the other windows, each reached through its accessor.
void applyCaptions()
{
    // Without a menu item the text simply stays in its variable.
    if (QAction* item = MenuCheckUpdate())
        item->setText(MenuCheckUpdateText);
    // The check box is reached through a callback, which is skipped while none is installed.
    if (App().Update.SetCBUpdAtStartCaption)
        App().Update.SetCBUpdAtStartCaption(CBUpdAtStartCaption);
    // The dialog's constructor gives its buttons fixed captions, Oui and Non beside Ok and Abort;
    // these calls replace them with the chosen language's.
    UpdateDlg& dialog = UpdateDlg::Instance();
    dialog.setWindowTitle(UpdateDlgTitle);
    dialog.PBOk()->setText(UpdateDlgOk);
    dialog.PBYes()->setText(UpdateDlgYes);
    dialog.PBNo()->setText(UpdateDlgNo);
    dialog.PBAbort()->setText(UpdateDlgAbort);
    WEventLog::Instance().setWindowTitle(WEventLogTitle);
}

} // namespace

void SetLangageSparkle()
{
    const int language = RiravBasic::Langage;
    // An unknown language leaves the earlier texts and captions as they were, and keeps the index
    // within the three columns.
    if (language < 0 || language > 2)
        return;
    // The table is const but the strings its pointers lead to are not, so they can be assigned
    // here.
    for (const auto& [text, texts] : table())
        *text = texts[language];
    StrNotWebConnected = notWebConnected(language);
    StrWarningDowload = warningDownload(language);
    // Has to follow the loop, because the captions are read from the variables it fills.
    applyCaptions();
}

void ReleaseTexts()
{
    // Only the variables are emptied; captions already given to the dialog and the event log stay
    // there.
    for (const auto& [text, texts] : table())
        text->clear();
    // These two are not in the table and need clearing by name, as would any further composed
    // text.
    StrNotWebConnected.clear();
    StrWarningDowload.clear();
}

} // namespace SparkleModule
