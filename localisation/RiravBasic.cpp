/*
 * Holds the shared interface texts and settings and refills them for the language in Langage.
 * SetLangage drives it in a fixed order: language-independent values, then the tables of the
 * chosen language, then the button codes, then the registered language routines. Texts reach their
 * globals through pointers in a table, while menu texts stay in an array parallel to the menu
 * table and are read by item name. Windows join in by registering routines that run at set points
 * of this sequence; a slot left empty is skipped.
 */
#include "RiravBasic.h"

#include "RiravMask.h"
#include "localisation/AutoLangModule.h"
#include "localisation/BuildSettings.h"
#include "localisation/LanguageTable.h"

#include <array>
#include <string_view>

namespace RiravBasic {

// Used as an index into every three-language table here: 0 English, 1 French, 2 German. Assigning
// it changes no text until SetLangage runs.
int Langage = 0;

QString WebFolder, ZarvoSiteURL, ZarvoSiteMail, HelpFileName, URLHelpFileName, STCopyrightText;
// These stay 0 until the first SetLangage gives them the distinct values 1 to 7.
int OKPressed = 0, CancelPressed = 0, AbortPressed = 0, RetryPressed = 0, IgnorePressed = 0,
    YesPressed = 0, NoPressed = 0;
int PBHeight = 0;

// These strings start empty. Most are filled through kModuleTexts; AboutStr is joined from
// aboutLines, and STmailName comes from the build settings.
QString AboutDlgTitle, STVersionText, STLocalIPText, STUpdateText, AboutStr;
QString PrefsDlgTitle, STLangageText;
QString AutomaticLangage, EnglishLangage, FrenchLangage, GermanLangage;
QString GBScalingCaption, MMUnits, InchesUnits;
QString STOrientationText, CBOrientationPortrait, CBOrientationLandscape;
QString StrOk, StrCancel;
QString LastWarningBeforeLiving, StrNoSaveWarning, StrSave, StrNoSave;
QString StrDestDoesNotExistError, StrFileNotFound, StrAccessDenied, StrNotEnoughMemory,
    StrFileInUse, StrInvalidName, UnKnownError;
QString UnableToOpenFile, LookFileOnTheWeb, ReadFileError;
QString HelpViewerTitle;
QString Warning, StrVeryBadError;
QString STemailTo, STmailName;

QString EndOfLine()
{
    return QStringLiteral("\n");
}

namespace {

using localisation::Texts;
using localisation::TextRow;

// Menu items; AideApropos has no texts of its own: it is composed from
// AboutDlgTitle.
struct MenuRow {
    // The key that MenuText and menuIndex compare exactly, case included; it is never translated.
    const char* item;
    Texts texts;
};
// A row's position is also its index in menuValues. The table is constexpr so that menuIndex can
// search it at compile time. The empty braces of AideApropos hold three null pointers, which
// QString::fromUtf8 turns into an empty string until the composed text replaces it.
constexpr MenuRow kMenuTexts[] = {
    {"FichierMenu", {"File", "&Fichier", "Ablage"}},
    {"FilePrtOptions", {"Printer options...", "Mise en page...", "Papierformat ..."}},
    {"EditMenu", {"Edit", "Édition", "Bearbeiten"}},
    {"EditUndo", {"Undo", "Annuler", "Widerrufen"}},
    {"EditCut", {"Cut", "Couper", "Ausschneiden"}},
    {"EditCopy", {"Copy", "Copier", "Kopieren"}},
    {"EditPaste", {"Paste", "Coller", "Einsetzen"}},
    {"EditEffacer", {"Clear", "Effacer", "Löschen"}},
    {"EditSelectAll", {"Select All", "Tout Sélectionner", "Alles auswählen"}},
    {"AideMenu", {"Help", "Aide", "Hilfe"}},
    {"MenuTools", {"Tools", "Outils", "Werkzeuge"}},
    {"MenuShowHideTools", {"Show tools", "Montrer les outils", "Werkzeugepalette einblenden"}},
    {"AideApropos", {}},
    {"AidePreferences", {"Preferences...", "Préférences...", "Einstellungen ..."}},
    {"AideHelp", {"Tamblorin help...", "Aide de Tamblorin...", "Hilfe Tamblorin..."}},
};
constexpr std::size_t kMenuCount = std::size(kMenuTexts);

constexpr std::size_t menuIndex(std::string_view item)
{
    for (std::size_t i = 0; i < kMenuCount; ++i)
        if (item == kMenuTexts[i].item)
            return i;
    // The count itself means "not found", as valid indices end one below it.
    return kMenuCount;
}
constexpr std::size_t kAboutItem = menuIndex("AideApropos");
// Renaming or removing the AideApropos row stops the build here instead of writing past the end of
// the menu values.
static_assert(kAboutItem < kMenuCount);

// The current menu texts, row by row of the table.
std::array<QString, kMenuCount>& menuValues()
{
    // The entries are empty strings until the first language branch runs, so MenuText returns an
    // empty text before that, even for a known item.
    static std::array<QString, kMenuCount> values;
    return values;
}

// Each row needs all three values in the order English, French, German, since the language code
// picks the column; a value left out would be a null pointer and give an empty text. Trailing
// blanks count where the text is joined to another: "About " becomes "About Tamblorin..." in the
// menu.
const TextRow kModuleTexts[] = {
    {&AboutDlgTitle, {"About ", "À propos de ", "Über "}},
    {&STVersionText, {"Version ", "Version ", "Version"}},
    {&STLocalIPText, {"Local IP adress", "Adresse IP locale", "lokale IP-Adresse"}},
    {&STUpdateText, {"For updates, visit the site:", "Pour les mises à jour visiter le site:",
                     "Für die Aktualisierung besuchen der Website:"}},
    {&PrefsDlgTitle, {"Preferences", "Préférences", "Einstellungen"}},
    {&STLangageText, {"Langage choice", "Choix du langage", "Auswahl der Sprache"}},
    {&AutomaticLangage, {"Automatic", "Automatique", "Automatik"}},
    {&EnglishLangage, {"English", "Anglais", "Englisch"}},
    {&FrenchLangage, {"French", "Français", "Französisch"}},
    {&GermanLangage, {"German", "Allemand", "Deutsch"}},
    {&GBScalingCaption,
     {"Screen calibration", "Étalonnage de l'écran", "Kalibrierung des Bildschirms"}},
    {&MMUnits, {"mm", "mm", "mm"}},
    {&InchesUnits, {"inches", "pouces", "inch"}},
    {&STOrientationText,
     {"Paper orientation", "Orientation du papier", "Ausrichtung des Papiers"}},
    {&CBOrientationPortrait, {"Portrait", "Portrait", "Portrait"}},
    {&CBOrientationLandscape, {"Landscape", "Paysage", "Landschaft"}},
    {&StrOk, {"Ok", "Ok", "Ok"}},
    {&StrCancel, {"Cancel", "Annuler", "Abbrechen"}},
    {&LastWarningBeforeLiving,
     {"Do you want to save your changes ?", "Voulez-vous enregistrer vos modifications ?",
      "Sie wollen um die Änderungen zu sichern ?"}},
    {&StrNoSaveWarning,
     {"If you don't save, your changes will be lost.",
      "Si vous n'enregistrez pas, vos modifications seront perdues.",
      "Wenn Sie nicht sichern, gehen Ihre Änderungen verloren."}},
    {&StrSave, {"Save", "Enregistrer", "Sichern"}},
    {&StrNoSave, {"Don’t Save", "Ne pas enregistrer", "Nicht sichern"}},
    {&StrDestDoesNotExistError,
     {"Destination does not exist", "La destination n'existe pas",
      "Das Ziel ist nicht vorhanden"}},
    {&StrFileNotFound, {"File not found", "Fichier introuvable", "Datei nicht gefunden"}},
    {&StrAccessDenied,
     {"Access denied. Adjust your access right in folder ",
      "Accès non autorisé. Ajuster vos droits d'accés dans le répertoire ",
      "Zugriff verweigert. Anpassen der Zugriffsberechtigungen in das Verzeichnis"}},
    {&StrNotEnoughMemory, {"Out of memory", "Mémoire insuffisante", "Nicht genügend Speicher"}},
    {&StrFileInUse, {"File in use", "Fichier en cours d'utilisation", "Datei wird verwendet"}},
    {&StrInvalidName, {"Invalid name", "Nom invalide", "Ungültiger Name"}},
    {&UnKnownError, {"Unknown error I/O ", "Erreur inconnue E/S ", "Unbekannter Fehler I / O"}},
    {&UnableToOpenFile,
     {"Unable to find file ", "Impossible de trouver le fichier ", "Datei nicht gefunden"}},
    {&LookFileOnTheWeb,
     {"Try to locate the file on the web.", "Essai pour localiser le fichier sur le web.",
      "Versuch, um die Datei auf dem Web."}},
    {&ReadFileError, {"Read error.", "Erreur de lecture.", "Fehler beim Lesen."}},
    {&HelpViewerTitle,
     {"Tamblorin user guide", "Guide de l'utilisateur de Tamblorin", "Tamblorin Benutzerhandbuch"}},
    {&Warning, {"Warning", "Attention", "Warnung"}},
    {&StrVeryBadError,
     {"You are the victim of a near fatal mistake...",
      "Vous êtes victime d'une erreur presque fatale...",
      "Sie sind das Opfer einer beinahe tödlichen Fehler..."}},
    {&STemailTo,
     {"Suggestions and comments, write to:", "Suggestions et remarques, écrivez à:",
      "Anregungen und Anmerkungen schreiben Sie bitte an:"}},
};

// The lines of the About text, with their leading blanks; an empty line is
// one more line end.
const std::array<QStringList, 3>& aboutLines()
{
    // Indexed by the language code and built once. The lists may differ in length because they are
    // joined with a line end between entries: four entries give three line ends, and none follows
    // the last line.
    static const std::array<QStringList, 3> lines = {
        QStringList{
            QStringLiteral("     Tamblorin is an utility for creating pictures masks and icons."),
            QStringLiteral("     Type F1 for access to the help file."),
            QStringLiteral("     Modification date: January 10, 2012"),
            QStringLiteral("           Creation date: March 4 2008"),
        },
        QStringList{
            QStringLiteral("     Tamblorin est un utilitaire pour créer des masques d'images et des "
                           "icones."),
            QStringLiteral("     Tapez F1 fpour accéder au fichier d'aide."),
            QStringLiteral("     Date de modification: 10 janvier 2012"),
            QStringLiteral("            Date de création: 4 mars 2008"),
        },
        QStringList{
            QStringLiteral("   Tamblorin ist ein Werkzeug zum Erstellen von Bildmasken und Icons."),
            QStringLiteral("   Geben Sie F1 für Zugriff in der Hilfe."),
            QString(),
            QStringLiteral("   Datum der Änderung: 10. Januar 2011"),
            QStringLiteral("         Erstellungsdatum: 4. März 2008"),
        },
    };
    return lines;
}

// The language word of the local help document and of its web copy.
struct HelpWords {
    // Completes HelpFileName, while web completes URLHelpFileName. They differ for German, whose
    // web address leads to the English document.
    const char* local;
    const char* web;
};
constexpr HelpWords kHelpWords[] = {
    {"English.pdf", "English.pdf"},
    {"French.pdf", "French.pdf"},
    {"German.pdf", "English.pdf"},
};

std::array<std::function<void()>, 4>& languageRoutines()
{
    // One slot per LanguageRoutine value. The third is filled from the start with the mask
    // module's routine; the others stay empty until SetLanguageRoutine fills them.
    static std::array<std::function<void()>, 4> table = {
        {{}, {}, RiravMask::SetLangageMask, {}}};
    return table;
}

std::array<std::function<void()>, 4>& shellWindowRoutines()
{
    static std::array<std::function<void()>, 4> table;
    return table;
}

void runShellWindowRoutine(ShellWindowRoutine which)
{
    // An empty std::function tests false, so a window that has not registered yet is passed over;
    // calling it would throw.
    if (const auto& routine = shellWindowRoutines()[static_cast<std::size_t>(which)])
        routine();
}

void applyCommonFirstSteps()
{
    const QString site = QString::fromUtf8(BuildSettings::SiteBaseAddress);
    ZarvoSiteMail = QStringLiteral("mailto:") + QString::fromUtf8(BuildSettings::ContactEmail);
    WebFolder = QStringLiteral("Tamblorin");
    // Assigned afresh on each run because the language branch appends to it: "MacHelp" becomes
    // "MacHelpTamblorinFrench.pdf" for French. Without this reset, a second language change would
    // append a second ending.
    HelpFileName = QStringLiteral("MacHelp");
    // Needs WebFolder from above. The language branch completes this one too, giving for French a
    // path ending in "/Contents/Tamblorin/MacHelpTamblorinFrench.pdf".
    URLHelpFileName = site + QStringLiteral("/Contents/") + WebFolder + QStringLiteral("/MacHelp");
    ZarvoSiteURL = site + QStringLiteral("/index.html");
    STmailName = QString::fromUtf8(BuildSettings::ContactName);
    // Runs once the mail address and contact name are set, but before the language branch, so the
    // table texts still hold their values from before this call.
    runShellWindowRoutine(ShellWindowRoutine::AboutDlgContact);
    STCopyrightText = QString::fromUtf8(BuildSettings::CopyrightNotice);
}

// The language must be 0..2, as it indexes the tables unchecked; SetLangage tests it first. The
// first steps must have run, since the help names are extended here.
void applyLanguageBranch(int language)
{
    auto& menus = menuValues();
    for (std::size_t i = 0; i < kMenuCount; ++i)
        menus[i] = QString::fromUtf8(kMenuTexts[i].texts[language]);
    localisation::ApplyTexts(kModuleTexts, language);
    // Has to follow both the loop, which blanks this entry, and ApplyTexts, which puts the new
    // language into AboutDlgTitle.
    menus[kAboutItem] = AboutDlgTitle + QStringLiteral("Tamblorin") + QStringLiteral("...");

    HelpFileName += QStringLiteral("Tamblorin") + QString::fromUtf8(kHelpWords[language].local);
    URLHelpFileName += QStringLiteral("Tamblorin") + QString::fromUtf8(kHelpWords[language].web);

    AboutStr = aboutLines()[language].join(EndOfLine());

    // Called after the menu values and module texts are in place, so the menu bar and the e-mail
    // line can read the new language.
    runShellWindowRoutine(ShellWindowRoutine::MenuBar);
    runShellWindowRoutine(ShellWindowRoutine::AboutDlgEmailTo);
    // Qt's own dialogs and buttons speak the same language.
    AutoLangModule::InstallQtTranslations(language);
}

void applyCommonLastSteps()
{
    OKPressed = 1;
    CancelPressed = 2;
    AbortPressed = 3;
    RetryPressed = 4;
    IgnorePressed = 5;
    YesPressed = 6;
    NoPressed = 7;
    // Comes after the language branch, so the button texts it may need, such as StrOk and
    // StrCancel, are already in the new language.
    runShellWindowRoutine(ShellWindowRoutine::PrefsDlgButtons);
    PBHeight = 20;
}

} // namespace

QString MenuText(QStringView itemName)
{
    // An unknown name falls out of the loop and gives a null string, which looks the same as a
    // known item whose text is still empty.
    for (std::size_t i = 0; i < kMenuCount; ++i)
        if (itemName == QLatin1String(kMenuTexts[i].item))
            return menuValues()[i];
    return {};
}

// The names come in table order and include AideApropos, so each one can be passed to MenuText.
QStringList MenuItemNames()
{
    QStringList names;
    for (const auto& row : kMenuTexts)
        names << QLatin1String(row.item);
    return names;
}

// Replaces whatever the slot held, including the preset mask routine, and an empty function clears
// it. Nothing runs at registration: the routine is first called by the next SetLangage. The value
// of which is used as an index without a check, so it must be 0..3.
void SetLanguageRoutine(LanguageRoutine which, std::function<void()> routine)
{
    languageRoutines()[static_cast<std::size_t>(which)] = std::move(routine);
}

void SetShellWindowRoutine(ShellWindowRoutine which, std::function<void()> routine)
{
    // Also only stores the routine; a window registered after SetLangage has run gets its call at
    // the next language change.
    shellWindowRoutines()[static_cast<std::size_t>(which)] = std::move(routine);
}

void SetLangage()
{
    applyCommonFirstSteps();
    // With an unknown code the table texts, menu values and Qt translation stay as they were, and
    // the help names keep only their common beginnings. The common steps and the language routines
    // still run.
    if (localisation::IsKnownLanguage(Langage))
        applyLanguageBranch(Langage);
    applyCommonLastSteps();
    // Last, so that each routine finds Langage, the texts and the button codes settled. They run
    // in slot order.
    for (const auto& routine : languageRoutines())
        if (routine)
            routine();
}

} // namespace RiravBasic
