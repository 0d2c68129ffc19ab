// Every text in every language, written out once more from the tables the
// translators delivered; a difference with the program's tables is a typo on
// one side.
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"

#include <QTest>
#include <functional>

using RiravMask::EditorWindow;
using RiravMask::TextProperty;

namespace {

// One text in its three languages. The macros below supply the first two members, and the table
// adds the third.
struct Expected {
    // Identifies the text in the name of a test row and in the message of a failed check.
    const char* name;
    // Fetches the text at the time of the call. A copy made while the table is built would stay as
    // it was before any language was applied, and no later SetLangage would reach it.
    std::function<QString()> read;
    // Indexed by the value of Langage: 0 English, 1 French, 2 German. A new row has to keep this
    // order, or it is compared with the wrong language. The texts are UTF-8 and become a QString
    // only in everyText.
    const char* texts[3];
};

// Expands to two members at once, the label and the function that reads the variable, so a table
// row is the macro followed by the three texts. BASIC(StrOk) gives "StrOk" and a lambda returning
// RiravBasic::StrOk. A name that does not exist fails to compile.
#define BASIC(n) #n, [] { return RiravBasic::n; }
// The same for the variables of RiravMask; the label does not show the namespace.
#define MASK(n) #n, [] { return RiravMask::n; }
// Menu texts are looked up by name at run time. The empty u"" in front turns the name made by #
// into a UTF-16 literal, as adjacent literals are joined. A misspelt item still compiles, but
// MenuText then returns an empty string and everyText fails for that row. The label starts with
// "menu " to tell it from a variable.
#define MENU(n) "menu " #n, [] { return RiravBasic::MenuText(u"" #n); }
// Takes the window and the control: TAG(MW, BBOpen) gives the label "MW.BBOpen" and reads the
// HelpTag of BBOpen in EditorWindow::MW. The window is part of the key because controls of the
// same name occur in more than one window, such as BBInvert in MW and in WVignette, and each has
// its own row.
#define TAG(w, c) #w "." #c, [] { return RiravMask::WindowTextOf(EditorWindow::w, u"" #c, TextProperty::HelpTag); }
// For properties other than the help tag. The property is used both in the label and as the
// TextProperty value, so that WMirror.CBSquize.Caption stays distinct from WMirror.CBSquize, the
// help tag of the same control.
#define PROP(w, c, p) #w "." #c "." #p, [] { return RiravMask::WindowTextOf(EditorWindow::w, u"" #c, TextProperty::p); }
// The title belongs to the window itself and is therefore looked up with an empty control name.
#define TITLE(w) #w ".Title", [] { return RiravMask::WindowTextOf(EditorWindow::w, u"", TextProperty::Title); }

// Each row is written out by hand and not taken from the program, since a table derived from the
// program would agree with any mistake in it. The texts are compared character by character, so
// blanks at either end, line ends and odd spellings count: "Version " ends in a blank in English
// and French, but "Version" in German does not. Change a text here only together with the
// program's table. The table is filled before main runs, which is harmless to the lambdas because
// they read nothing until they are called.
const Expected kExpected[] = {
    // Menu items and About labels.
    {MENU(FichierMenu), {"File", "&Fichier", "Ablage"}},
    {MENU(FilePrtOptions), {"Printer options...", "Mise en page...", "Papierformat ..."}},
    {MENU(EditMenu), {"Edit", "Édition", "Bearbeiten"}},
    {MENU(EditUndo), {"Undo", "Annuler", "Widerrufen"}},
    {MENU(EditCut), {"Cut", "Couper", "Ausschneiden"}},
    {MENU(EditCopy), {"Copy", "Copier", "Kopieren"}},
    {MENU(EditPaste), {"Paste", "Coller", "Einsetzen"}},
    {MENU(EditEffacer), {"Clear", "Effacer", "Löschen"}},
    {MENU(EditSelectAll), {"Select All", "Tout Sélectionner", "Alles auswählen"}},
    {MENU(AideMenu), {"Help", "Aide", "Hilfe"}},
    {MENU(MenuTools), {"Tools", "Outils", "Werkzeuge"}},
    {MENU(MenuShowHideTools), {"Show tools", "Montrer les outils", "Werkzeugepalette einblenden"}},
    {MENU(AideApropos), {"About Tamblorin...", "À propos de Tamblorin...", "Über Tamblorin..."}},
    {MENU(AidePreferences), {"Preferences...", "Préférences...", "Einstellungen ..."}},
    {MENU(AideHelp), {"Tamblorin help...", "Aide de Tamblorin...", "Hilfe Tamblorin..."}},
    {BASIC(STemailTo), {"Suggestions and comments, write to:", "Suggestions et remarques, écrivez à:", "Anregungen und Anmerkungen schreiben Sie bitte an:"}},

    // Application texts.
    {BASIC(AboutDlgTitle), {"About ", "À propos de ", "Über "}},
    {BASIC(STVersionText), {"Version ", "Version ", "Version"}},
    {BASIC(STLocalIPText), {"Local IP adress", "Adresse IP locale", "lokale IP-Adresse"}},
    {BASIC(STUpdateText), {"For updates, visit the site:", "Pour les mises à jour visiter le site:", "Für die Aktualisierung besuchen der Website:"}},
    {BASIC(PrefsDlgTitle), {"Preferences", "Préférences", "Einstellungen"}},
    {BASIC(STLangageText), {"Langage choice", "Choix du langage", "Auswahl der Sprache"}},
    {BASIC(AutomaticLangage), {"Automatic", "Automatique", "Automatik"}},
    {BASIC(EnglishLangage), {"English", "Anglais", "Englisch"}},
    {BASIC(FrenchLangage), {"French", "Français", "Französisch"}},
    {BASIC(GermanLangage), {"German", "Allemand", "Deutsch"}},
    {BASIC(GBScalingCaption), {"Screen calibration", "Étalonnage de l'écran", "Kalibrierung des Bildschirms"}},
    {BASIC(MMUnits), {"mm", "mm", "mm"}},
    {BASIC(InchesUnits), {"inches", "pouces", "inch"}},
    {BASIC(STOrientationText), {"Paper orientation", "Orientation du papier", "Ausrichtung des Papiers"}},
    {BASIC(CBOrientationPortrait), {"Portrait", "Portrait", "Portrait"}},
    {BASIC(CBOrientationLandscape), {"Landscape", "Paysage", "Landschaft"}},
    {BASIC(StrOk), {"Ok", "Ok", "Ok"}},
    {BASIC(StrCancel), {"Cancel", "Annuler", "Abbrechen"}},
    {BASIC(LastWarningBeforeLiving), {"Do you want to save your changes ?", "Voulez-vous enregistrer vos modifications ?", "Sie wollen um die Änderungen zu sichern ?"}},
    {BASIC(StrNoSaveWarning), {"If you don't save, your changes will be lost.", "Si vous n'enregistrez pas, vos modifications seront perdues.", "Wenn Sie nicht sichern, gehen Ihre Änderungen verloren."}},
    {BASIC(StrSave), {"Save", "Enregistrer", "Sichern"}},
    {BASIC(StrNoSave), {"Don\u2019t Save", "Ne pas enregistrer", "Nicht sichern"}},
    {BASIC(StrDestDoesNotExistError), {"Destination does not exist", "La destination n'existe pas", "Das Ziel ist nicht vorhanden"}},
    {BASIC(StrFileNotFound), {"File not found", "Fichier introuvable", "Datei nicht gefunden"}},
    {BASIC(StrAccessDenied), {"Access denied. Adjust your access right in folder ", "Accès non autorisé. Ajuster vos droits d'accés dans le répertoire ", "Zugriff verweigert. Anpassen der Zugriffsberechtigungen in das Verzeichnis"}},
    {BASIC(StrNotEnoughMemory), {"Out of memory", "Mémoire insuffisante", "Nicht genügend Speicher"}},
    {BASIC(StrFileInUse), {"File in use", "Fichier en cours d'utilisation", "Datei wird verwendet"}},
    {BASIC(StrInvalidName), {"Invalid name", "Nom invalide", "Ungültiger Name"}},
    {BASIC(UnKnownError), {"Unknown error I/O ", "Erreur inconnue E/S ", "Unbekannter Fehler I / O"}},
    {BASIC(UnableToOpenFile), {"Unable to find file ", "Impossible de trouver le fichier ", "Datei nicht gefunden"}},
    {BASIC(LookFileOnTheWeb), {"Try to locate the file on the web.", "Essai pour localiser le fichier sur le web.", "Versuch, um die Datei auf dem Web."}},
    {BASIC(ReadFileError), {"Read error.", "Erreur de lecture.", "Fehler beim Lesen."}},
    {BASIC(HelpViewerTitle), {"Tamblorin user guide", "Guide de l'utilisateur de Tamblorin", "Tamblorin Benutzerhandbuch"}},
    {BASIC(Warning), {"Warning", "Attention", "Warnung"}},
    {BASIC(StrVeryBadError), {"You are the victim of a near fatal mistake...", "Vous êtes victime d'une erreur presque fatale...", "Sie sind das Opfer einer beinahe tödlichen Fehler..."}},
    {BASIC(AboutStr),
     {"     Tamblorin is an utility for creating pictures masks and icons.\n"
      "     Type F1 for access to the help file.\n"
      "     Modification date: January 10, 2012\n"
      "           Creation date: March 4 2008",
      "     Tamblorin est un utilitaire pour créer des masques d'images et des icones.\n"
      "     Tapez F1 fpour accéder au fichier d'aide.\n"
      "     Date de modification: 10 janvier 2012\n"
      "            Date de création: 4 mars 2008",
      "   Tamblorin ist ein Werkzeug zum Erstellen von Bildmasken und Icons.\n"
      "   Geben Sie F1 für Zugriff in der Hilfe.\n"
      "\n"
      "   Datum der Änderung: 10. Januar 2011\n"
      "         Erstellungsdatum: 4. März 2008"}},

    // Editor texts.
    {MASK(StrThisKind1), {"Sorry, this file type (", "Désolé, ce type de fichier (", "Leider kann diesen Dateityp ("}},
    {MASK(StrThisKind2), {") can not be read.", ") ne peut être lu.", ") nicht gelesen werden."}},
    {MASK(StrTheFile), {"The file ", "Le fichier ", "Die Datei "}},
    {MASK(StrAlreadyExist), {" already exist.\nDo you want to overwrite it ?", " existe déja.\nVoulez-vous l'écraser ?", " existiert bereits.\nWollen Sie sie überschreiben?"}},
    {MASK(StrTolerance), {"Tolerance", "Tolérance", "Toleranz"}},
    {MASK(StrReducedWorkSpace), {"Your screen being too small, your workspace has been reduced to ", "Votre écran étant trop petit, votre espace de travail a été réduit à ", "Ihr Bildschirm zu klein ist, hat Ihr Arbeitsbereich wurden verkleinert, um "}},
    {MASK(StrSaveTempo), {"An error occurred when saving temporary file.", "Une erreur s'est produite lors de la sauvegarde du fichier temporaire.", "Fehler beim Speichern von temporären Dateien."}},
    {MASK(StrRecentFilesLost), {"You really want to delete the list of recent files ?", "Vous voulez vraiment effacer la liste des fichiers récents ?", "Sie wollen wirklich in die Liste der zuletzt geöffneten Dateien löschen?"}},
    {MASK(StrSubstitutionColorChoice), {"Click to choose the 'substitution color'", "Choisissez la couleur de substitution", "Wählen Sie die Farbe der Substitution"}},
    {MASK(StrEraseImage), {"Clear the image inside of the tool", "Efface l'image à l'intérieur de l'outil", "Löscht das Bild im Inneren der Werkzeug"}},
    {MASK(StrEraseMask), {"Clear the the mask inside of the tool", "Efface le masque à l'intérieur de l'outil", "Löscht der Maske im Inneren der Werkzeug"}},
    {MASK(StrSelectColorToChange), {"Select the color to change", "Sélectionnez la couleur à changer", "Wählen Sie die Farbe zu ändern"}},
    {MASK(StrCM00), {"Click to change the 'color choosen' by the 'substitution color' inside of the tool", "Cliquez pour changer la couleur choisie par la couleur de substitution à l'intérieur de l'outil", "Klicken Sie für die gewünschte Farbe durch die Substitution Farbe innerhalb der Werkzeug zu ändern"}},
    {MASK(StrCM01), {"Click to change the 'color choosen' color by the 'substitution color' in the entire image", "Cliquez pour changer la couleur choisie par la couleur de substitution dans toute l'image", "Klicken Sie für die gewünschte Farbe durch die Substitution Farbe innerhalb das ganze Bild zu ändern"}},
    {MASK(StrCM02), {"Click to apply the substitution color within the tool", "Cliquez pour appliquer la couleur de substitution à l'intérieur de l'outil", "Klicken Sie für die Farbe Substitution innerhalb der Werkzeug anwenden"}},
    {MASK(StrCM03), {"Click to apply the substitution color to the local color", "Cliquez pour appliquer la couleur de substitution à la couleur locale", "Klicken Sie auf die Substitution Farbe, um die lokale Farbe anwenden"}},
    {MASK(StrCM04), {"Click to erase the image with the local color", "Cliquez pour effacer l'image à partir de la couleur locale", "Klicken Sie auf das Bild mit dem lokalen Farbe zu löschen"}},
    {MASK(StrVignetteTitre), {"Vignetting", "Vignettage", "Vignettierung"}},
    {MASK(StrCannotReadThisPictureFile), {"This image format is not readable", "Ce format d'image n'est pas lisible", "Das Bildformat ist nicht lesbar"}},
    {MASK(StrModeErasePicture), {"Erase picture Mode", "Mode efface image", "Löschen-Modus Bild"}},
    {MASK(StrModeEraseMask), {"Erase mask Mode", "Mode efface mask", "Erase-Modus Maske"}},
    {MASK(StrModePainting), {"Paint Mode", "Mode peinture", "Modus Farbe"}},

    // Main window help tags.
    {TAG(MW, BBOpen), {"Open a picture", "Ouvrir une image", "Bild öffnen"}},
    {TAG(MW, BBSaveAs), {"Save image to jpg and png formats)", "Enregistrer l'image aux formats png et jpg", "Speichern Das Bild Unter jpg und png-Format"}},
    {TAG(MW, BBGetCrop), {"Validate the framing of the image", "Validation du cadrage de l'image", "Validierung der Rahmung des Bildes"}},
    {TAG(MW, BBPicker), {"The color picker is used to select the color to mask", "La pipette permet de choisir la couleur à masquer", "Die Farbauswahl wird verwendet, um die Farbe zu maskieren wählen"}},
    {TAG(MW, BBWork), {"Activate/deactivate a tool", "Activer/désactiver un outil", "Aktivieren/Deaktivieren eines Werkzeugs"}},
    {TAG(MW, CBgk), {"Choice of the background color", "Choix de la couleur du fond", "Wählen Hintergrundfarbe"}},
    {TAG(MW, BBToolMode), {"Choice of the tool kind:erase the picture, erase the mask or paint the picture", "Choix du type d'outil:efface l'image,le masque ou peinture", "Die Wahl der Art Tool: Löschen des Bildes, löschen Sie die Maske oder das Bild malen"}},
    {TAG(MW, BBShapeKind), {"Tool shape choice: segment, oval or rectangle", "Choix de la forme de l'outil: segment, ovale ou rectangle", "Die Wahl der Form des Werkzeugs: Segment, oval oder Rechteck"}},
    {TAG(MW, BBHasChanged), {"Modification indicator", "Indicateur de modification", "Geändert Indikator"}},
    {TAG(MW, BBUndo), {"Undo previous modification", "Défait la dernière modification", "Undo der letzten Änderung"}},
    {TAG(MW, BBRedo), {"Redo previous modification", "Refait la dernière modification", "Stellt die letzte Änderung"}},
    {TAG(MW, BBBlur), {"Soften the mask", "Adouci le masque", "Abgezogen Maske"}},
    {TAG(MW, BBSharper), {"Hardened the mask", "Durci le masque", "Die Maske Cast"}},
    {TAG(MW, BBVignette), {"Vignetting", "Vignettage", "Vignettierung"}},
    {TAG(MW, BBInvert), {"Click to reverse the mask", "Cliquez pour inverser le masque", "Klicken Sie auf die Maske umkehren"}},
    {TAG(MW, BBGo), {"Launch masking with the color selected by the color picker", "Lance le masquage de la couleur choisie par la pipette", "Starten Maskierung mit der Farbe durch der Farbauswahl gewählt"}},
    {TAG(MW, BBHelp), {"Click to get Tamblorin Help...", "Cliquez pour obtenir l'aide de Tamblorin...", "Hilfe Tamblorin ..."}},
    {TAG(MW, BBUpdate), {"Click to check for update...", "Cliquez ici pour vérifier les mises à jour disponibles...", "Nach Updates suchen ..."}},
    {TAG(MW, BBPrefs), {"Click to get the preferences dialog...", "Cliquez ici pour régler les préférences...", "Einstellungen ..."}},
    {TAG(MW, BBAbout), {"Click to get the About dialog Tamblorin", "Cliquez ici pour atteindre le dialogue À propos de Tamblorin", "Über Tamblorin"}},
    {TAG(MW, BBRecents), {"Open a recent file", "Ouverture d'un fichier récent", "Öffnen Sie zuletzt geöffneten Dateien"}},
    {TAG(MW, OvalIntant), {"Color under the cursor", "Couleur sous le curseur", "Farbe unter dem Mauszeiger"}},
    {TAG(MW, OvalPerm), {"Flag of authorization", "Indicateur d'autorisation", "Indikator Ermächtigung"}},
    {TAG(MW, BBMirror), {"Mirror effect", "Effet miroir", "Spiegel effekt"}},
    {TAG(MW, RectColorToChange), {"Color to change", "Cliquez pour définir la couleur à changer", "Farbe zu ändern"}},
    {TAG(MW, RectSubStitutionColor), {"Substitute color", "Cliquez pour définir la couleur de substitution", "Ersatzfarbe"}},
    {TAG(MW, BBIndic), {"If enabled, changes the color to change by the color of substitution on the whole design", "Si activé, change la couleur à changer par la couleur de substituion sur tout le dessin", "Wenn aktiviert, ändert sich die Farbe zu ändern durch die FErsatzfarbe auf das gesamte Design ändern"}},
    {TAG(MW, CSliderH1), {"Adjusting the color tolerance", "Réglage de la tolérance de couleur", "Einstellen der Farbe Toleranz"}},
    {TAG(MW, RPickerMax), {"Lightest color", "Couleur la plus claire", "Hellsten Farbe"}},
    {TAG(MW, RPicker), {"Median color", "Couleur médiane", "Median Farbe"}},
    {TAG(MW, RPickerMin), {"Darker color", "Couleur la plus sombre", "Dunklere Farben"}},
    {TAG(MW, LabelSizeX), {"Tool's width", "Largeur de l'outil", "Breite des Werkzeugs"}},
    {TAG(MW, LabelSizeY), {"Tool's height", "Hauteur de outil", "Höhe des Werkzeugs"}},
    {TAG(MW, BBEraseMask), {"Erase the mask", "Efface le masque", "Löscht der Maske"}},

    // Generic-name dialog.
    {PROP(AskForGenericName, STNameChoice, Text), {"Choose a generic name for images in PNG format.", "Choisissez un nom générique pour les images au format PNG.", "Wählen Sie eine Gattungsbezeichnung für Bilder im PNG-Format."}},
    {TITLE(AskForGenericName), {"Choose the name", "Choisissez le nom", "Wählen Sie den Namen"}},

    // Vignette dialog.
    {TITLE(WVignette), {"Choice of vignetting", "Choix du vignettage", "Wahl der Vignettierung"}},
    {TAG(WVignette, CSliderH3), {"Choice of the radius of the corners", "Choix du rayon des coins", "Wahl des Radius der Ecken"}},
    {TAG(WVignette, CSliderH2), {"Size of the non-masked part", "Taille de la partie non masquée", "Größe des nicht-maskierten Teil"}},
    {TAG(WVignette, BBCircleSharp), {"Thumbnail circular sharp", "Vignette circulaire nette", "Vorschaubild kreisförmigen scharf"}},
    {TAG(WVignette, BBCircleSmooth), {"Thumbnail circular fuzzy", "Vignette circulaire floue", "Vorschaubild kreisförmigen unscharf"}},
    {TAG(WVignette, BBSquareSharp), {"Thumbnail square sharp", "Vignette carrée nette", "Vorschaubild quadrat scharf"}},
    {TAG(WVignette, BBSquareSmooth), {"Thumbnail square fuzzy", "Vignette carrée floue", "Vorschaubild quadrat unscharf"}},
    {TAG(WVignette, BBInvert), {"Click to reverse the mask", "Cliquez pour inverser le masque", "Klicken Sie auf die Maske umkehren"}},

    // Mirror dialog.
    {TITLE(WMirror), {"Picture with mirror image", "Image avec mirroir", "Bild mit Spiegelbild"}},
    {PROP(WMirror, CBSquize, Caption), {"Compress the reflection", "Comprimer le reflet", "Komprimieren die Reflexion"}},
    {TAG(WMirror, XRectSubStitutionColor), {"Click to apply or not a color to exterior panels", "Cliquer pour appliquer ou non une couleur aux panneaux extérieurs", "Klicken Sie auf die Anwendung oder Nichtanwendung einer Farbe zu Außenverkleidungen"}},
    {TAG(WMirror, CSliderV1), {"Height adjustment of the mirror effect", "Réglage de la hauteur de l'effet mirroir", "Höhenverstellung der Spiegel-Effekt"}},
    {TAG(WMirror, CBSquize), {"Apply a compression effect to the image of the mirror", "Appliquer un effet de compression à l'image du miroir", "Tragen Sie eine Kompression Effekt auf das Bild des Spiegels"}},

    // Colour-choice dialog.
    {TITLE(WChooseColor), {"Choice of color", "Choix de couleur", "Wahl der Farbe"}},
    {PROP(WChooseColor, PBIndrawing, Caption), {"In the picture", "Dans l'image", "Auf dem Bild"}},
    {PROP(WChooseColor, PBArbitrary, Caption), {"Arbitrary", "Arbitraire", "Willkürlich"}},
};

} // namespace

// The table drives the tests in both directions. everyText goes from the table to the program and
// finds texts that differ; the last two tests go from the program to the table and find window
// texts and menu items that have been added or removed. All of them share the texts of the one
// process, which the first call of SetLangage fills.
class TextsTest : public QObject {
    Q_OBJECT
private slots:
    // Has to stay the first slot: Qt Test runs them in this order, and everyText fills the texts
    // for the rest of the process.
    void emptyBeforeTheFirstLanguage();
    void everyText_data();
    void everyText();
    void everyWindowTextIsChecked();
    void everyMenuItemIsChecked();
};

// Holds because this program has not called SetLangage yet at this point. It also shows that the
// texts have no built-in default language: until one is applied, every entry of the table reads as
// empty.
void TextsTest::emptyBeforeTheFirstLanguage()
{
    // QVERIFY2 leaves the function at the first text that is not empty, and the name in its
    // message tells which entry it was.
    for (const Expected& e : kExpected)
        QVERIFY2(e.read().isEmpty(), e.name);
}

// Makes one test row for each pair of language and table entry, so a wrong text is reported by
// itself and does not hide the ones after it. All entries come in English first, then in French,
// then in German.
void TextsTest::everyText_data()
{
    QTest::addColumn<int>("language");
    // Only the index into kExpected is passed on; a column needs a type known to Qt's meta-type
    // system, which a plain struct like Expected is not until it is declared.
    QTest::addColumn<int>("row");
    // In the order of the language codes, because the loop uses the same number for the name and
    // for Langage.
    static const char* kLanguageNames[] = {"English", "French", "German"};
    // The upper limit 3 is the size of texts in Expected and of the names above; another language
    // would have to be added in all three places. The number of entries is taken from the table,
    // so new rows are picked up by themselves. addRow formats the row name, for instance "French
    // menu EditCut" or "German WMirror.Title", which can be given on the command line to run that
    // one row.
    for (int language = 0; language < 3; ++language)
        for (int row = 0; row < int(std::size(kExpected)); ++row)
            QTest::addRow("%s %s", kLanguageNames[language], kExpected[row].name) << language << row;
}

// Applies the language afresh for every row, although neighbouring rows mostly share it. Each row
// thus stands on its own and can be run alone. It also means that the texts are replaced correctly
// when the language changes, as at the step from the last English row to the first French one,
// where every variable still holds English.
void TextsTest::everyText()
{
    QFETCH(int, language);
    QFETCH(int, row);
    // SetLangage takes the language from this variable and has no parameter, so the assignment
    // must come first.
    RiravBasic::Langage = language;
    RiravBasic::SetLangage();
    // The left side is read only now, after the language was applied. fromUtf8 is needed for the
    // accents and umlauts, as in "Édition" or "Löschen", which take more than one byte in the
    // table.
    QCOMPARE(kExpected[row].read(), QString::fromUtf8(kExpected[row].texts[language]));
}

// The program's tables hold no text that this test does not know.
void TextsTest::everyWindowTextIsChecked()
{
    // Compares only the number of texts per window. Their content is covered by everyText, so the
    // two together leave no room for an extra window text.
    int rows = 0;
    for (auto window : {EditorWindow::MW, EditorWindow::AskForGenericName, EditorWindow::WVignette,
                        EditorWindow::WMirror, EditorWindow::WChooseColor})
        rows += int(RiravMask::WindowTexts(window).size());
    // The parts are the rows of kExpected for MW, the generic name, the vignette, the mirror and
    // the colour choice, in the order of the loop, 52 in all. WVignette's 8, for example, are its
    // title and seven help tags. Whoever adds a text to a window has to add a row to the table and
    // raise the matching number here.
    QCOMPARE(rows, 34 + 2 + 8 + 5 + 3);
    // Checks the largest window by itself, so that a text missing there can't be balanced by one
    // too many in another window.
    QCOMPARE(RiravMask::WindowTexts(EditorWindow::MW).size(), 34);
}

// The menu names are compared one by one, not just counted, as MenuItemNames gives them directly.
void TextsTest::everyMenuItemIsChecked()
{
    // The fifteen names also stand in kExpected, in MENU rows of the same order. A new menu item
    // belongs in both places: here for its name and there for its texts.
    const QStringList expected = {"FichierMenu", "FilePrtOptions", "EditMenu", "EditUndo",
                                  "EditCut", "EditCopy", "EditPaste", "EditEffacer",
                                  "EditSelectAll", "AideMenu", "MenuTools", "MenuShowHideTools",
                                  "AideApropos", "AidePreferences", "AideHelp"};
    // Comparing lists fixes the order too, so moving an item in the program's table fails here
    // even if no text has changed.
    QCOMPARE(RiravBasic::MenuItemNames(), expected);
    // An unknown name gives an empty string, not an error. This is what makes a misspelt MENU row
    // fail in everyText, since no expected menu text is empty.
    QVERIFY(RiravBasic::MenuText(u"NoSuchItem").isEmpty());
}

// Runs without an application object, so reading the texts and changing the language must not
// depend on one.
QTEST_APPLESS_MAIN(TextsTest)
#include "tst_texts.moc"
