/*
 * Holds the editor's texts in three languages and switches them all in one run. SetLangageMask
 * reads the language from RiravBasic::Langage, fills the module strings, then one value for each
 * row of the window table, and last calls the routines that windows have registered. Those
 * routines fetch their texts through WindowTexts or WindowTextOf, which read the same array of
 * values that the run has just filled. Table rows and values are tied together by their index
 * alone. The order matters: one help tag takes the text of a module string, and the routines must
 * find finished values.
 */
#include "RiravMask.h"

#include "RiravBasic.h"
#include "localisation/LanguageTable.h"

#include <array>

namespace RiravMask {

// Each string defined here needs either a row in kModuleTexts, which stores its address, or its
// own assignment in SetLangageMask; without one it stays empty in every language. These two
// enclose a file extension: in English, "Sorry, this file type (" + "xyz" + ") can not be read."
QString StrThisKind1, StrThisKind2;
// The file name goes between the two, so StrTheFile ends with a space and StrAlreadyExist begins
// with one. In English, "a.png" gives "The file a.png already exist.", then a line end, then "Do
// you want to overwrite it ?".
QString StrTheFile, StrAlreadyExist;
QString StrTolerance;
// Ends with a space in all three languages because it is only the beginning of a message; whoever
// shows it adds the rest.
QString StrReducedWorkSpace;
QString StrSaveTempo;
QString StrRecentFilesLost;
QString StrSubstitutionColorChoice, StrSelectColorToChange;
QString StrEraseImage, StrEraseMask;
QString StrCM00, StrCM01, StrCM02, StrCM03, StrCM04;
// Has two uses: it is a text in its own right and also the source of the help tag of BBVignette in
// MW, so a change to its row in kModuleTexts changes both.
QString StrVignetteTitre;
QString StrCannotReadThisPictureFile;
QString StrModeErasePicture, StrModeEraseMask, StrModePainting;

namespace {

using localisation::Texts;
using localisation::TextRow;

// StrAlreadyExist is composed of two literals around the line end, below.
const TextRow kModuleTexts[] = {
    {&StrThisKind1, {"Sorry, this file type (", "Désolé, ce type de fichier (",
                     "Leider kann diesen Dateityp ("}},
    {&StrThisKind2, {") can not be read.", ") ne peut être lu.", ") nicht gelesen werden."}},
    {&StrTheFile, {"The file ", "Le fichier ", "Die Datei "}},
    {&StrTolerance, {"Tolerance", "Tolérance", "Toleranz"}},
    {&StrReducedWorkSpace,
     {"Your screen being too small, your workspace has been reduced to ",
      "Votre écran étant trop petit, votre espace de travail a été réduit à ",
      "Ihr Bildschirm zu klein ist, hat Ihr Arbeitsbereich wurden verkleinert, um "}},
    {&StrSaveTempo,
     {"An error occurred when saving temporary file.",
      "Une erreur s'est produite lors de la sauvegarde du fichier temporaire.",
      "Fehler beim Speichern von temporären Dateien."}},
    {&StrRecentFilesLost,
     {"You really want to delete the list of recent files ?",
      "Vous voulez vraiment effacer la liste des fichiers récents ?",
      "Sie wollen wirklich in die Liste der zuletzt geöffneten Dateien löschen?"}},
    {&StrSubstitutionColorChoice,
     {"Click to choose the 'substitution color'", "Choisissez la couleur de substitution",
      "Wählen Sie die Farbe der Substitution"}},
    {&StrEraseImage,
     {"Clear the image inside of the tool", "Efface l'image à l'intérieur de l'outil",
      "Löscht das Bild im Inneren der Werkzeug"}},
    {&StrEraseMask,
     {"Clear the the mask inside of the tool", "Efface le masque à l'intérieur de l'outil",
      "Löscht der Maske im Inneren der Werkzeug"}},
    {&StrSelectColorToChange,
     {"Select the color to change", "Sélectionnez la couleur à changer",
      "Wählen Sie die Farbe zu ändern"}},
    {&StrCM00,
     {"Click to change the 'color choosen' by the 'substitution color' inside of the tool",
      "Cliquez pour changer la couleur choisie par la couleur de substitution à l'intérieur "
      "de l'outil",
      "Klicken Sie für die gewünschte Farbe durch die Substitution Farbe innerhalb der "
      "Werkzeug zu ändern"}},
    {&StrCM01,
     {"Click to change the 'color choosen' color by the 'substitution color' in the entire "
      "image",
      "Cliquez pour changer la couleur choisie par la couleur de substitution dans toute "
      "l'image",
      "Klicken Sie für die gewünschte Farbe durch die Substitution Farbe innerhalb das ganze "
      "Bild zu ändern"}},
    {&StrCM02,
     {"Click to apply the substitution color within the tool",
      "Cliquez pour appliquer la couleur de substitution à l'intérieur de l'outil",
      "Klicken Sie für die Farbe Substitution innerhalb der Werkzeug anwenden"}},
    {&StrCM03,
     {"Click to apply the substitution color to the local color",
      "Cliquez pour appliquer la couleur de substitution à la couleur locale",
      "Klicken Sie auf die Substitution Farbe, um die lokale Farbe anwenden"}},
    {&StrCM04,
     {"Click to erase the image with the local color",
      "Cliquez pour effacer l'image à partir de la couleur locale",
      "Klicken Sie auf das Bild mit dem lokalen Farbe zu löschen"}},
    {&StrVignetteTitre, {"Vignetting", "Vignettage", "Vignettierung"}},
    {&StrCannotReadThisPictureFile,
     {"This image format is not readable", "Ce format d'image n'est pas lisible",
      "Das Bildformat ist nicht lesbar"}},
    {&StrModeErasePicture, {"Erase picture Mode", "Mode efface image", "Löschen-Modus Bild"}},
    {&StrModeEraseMask, {"Erase mask Mode", "Mode efface mask", "Erase-Modus Maske"}},
    {&StrModePainting, {"Paint Mode", "Mode peinture", "Modus Farbe"}},
};

// The two halves of StrAlreadyExist.
constexpr Texts kAlreadyExistStart = {" already exist.", " existe déja.", " existiert bereits."};
// Kept apart from the first half because the line end between them comes from
// RiravBasic::EndOfLine() at run time and cannot be part of a constant literal.
constexpr Texts kAlreadyExistEnd = {"Do you want to overwrite it ?", "Voulez-vous l'écraser ?",
                                    "Wollen Sie sie überschreiben?"};

using P = TextProperty;
using W = EditorWindow;

// One text of one window, as literals only, so that the table can be constexpr. The QString for
// the current language lives in windowValues() under the same index.
struct WindowRow {
    // Part of the key, since control names repeat between windows: BBInvert has a row under MW and
    // another under WVignette.
    W window;
    // Must match the name that callers pass exactly, including case. It is read as Latin-1, unlike
    // the texts, which are UTF-8.
    const char* control;  // "" for the window itself
    // Also part of the key, because one control can have several texts: CBSquize of WMirror has a
    // row for its Caption and another for its HelpTag.
    P property;
    // Indexed by the language number, so the order is English, French, German. For BBUndo,
    // texts[1] is "Défait la dernière modification".
    Texts texts;          // all null: the text of StrVignetteTitre
};

// Window by window, in the order in which the windows are reached.
constexpr WindowRow kWindowTexts[] = {
    {W::MW, "BBOpen", P::HelpTag, {"Open a picture", "Ouvrir une image", "Bild öffnen"}},
    {W::MW, "BBSaveAs", P::HelpTag,
     {"Save image to jpg and png formats)", "Enregistrer l'image aux formats png et jpg",
      "Speichern Das Bild Unter jpg und png-Format"}},
    {W::MW, "BBGetCrop", P::HelpTag,
     {"Validate the framing of the image", "Validation du cadrage de l'image",
      "Validierung der Rahmung des Bildes"}},
    {W::MW, "BBPicker", P::HelpTag,
     {"The color picker is used to select the color to mask",
      "La pipette permet de choisir la couleur à masquer",
      "Die Farbauswahl wird verwendet, um die Farbe zu maskieren wählen"}},
    {W::MW, "BBWork", P::HelpTag,
     {"Activate/deactivate a tool", "Activer/désactiver un outil",
      "Aktivieren/Deaktivieren eines Werkzeugs"}},
    {W::MW, "CBgk", P::HelpTag,
     {"Choice of the background color", "Choix de la couleur du fond",
      "Wählen Hintergrundfarbe"}},
    {W::MW, "BBToolMode", P::HelpTag,
     {"Choice of the tool kind:erase the picture, erase the mask or paint the picture",
      "Choix du type d'outil:efface l'image,le masque ou peinture",
      "Die Wahl der Art Tool: Löschen des Bildes, löschen Sie die Maske oder das Bild malen"}},
    {W::MW, "BBShapeKind", P::HelpTag,
     {"Tool shape choice: segment, oval or rectangle",
      "Choix de la forme de l'outil: segment, ovale ou rectangle",
      "Die Wahl der Form des Werkzeugs: Segment, oval oder Rechteck"}},
    {W::MW, "BBHasChanged", P::HelpTag,
     {"Modification indicator", "Indicateur de modification", "Geändert Indikator"}},
    {W::MW, "BBUndo", P::HelpTag,
     {"Undo previous modification", "Défait la dernière modification",
      "Undo der letzten Änderung"}},
    {W::MW, "BBRedo", P::HelpTag,
     {"Redo previous modification", "Refait la dernière modification",
      "Stellt die letzte Änderung"}},
    {W::MW, "BBBlur", P::HelpTag, {"Soften the mask", "Adouci le masque", "Abgezogen Maske"}},
    {W::MW, "BBSharper", P::HelpTag, {"Hardened the mask", "Durci le masque", "Die Maske Cast"}},
    {W::MW, "BBVignette", P::HelpTag, {}},
    {W::MW, "BBInvert", P::HelpTag,
     {"Click to reverse the mask", "Cliquez pour inverser le masque",
      "Klicken Sie auf die Maske umkehren"}},
    {W::MW, "BBGo", P::HelpTag,
     {"Launch masking with the color selected by the color picker",
      "Lance le masquage de la couleur choisie par la pipette",
      "Starten Maskierung mit der Farbe durch der Farbauswahl gewählt"}},
    {W::MW, "BBHelp", P::HelpTag,
     {"Click to get Tamblorin Help...", "Cliquez pour obtenir l'aide de Tamblorin...",
      "Hilfe Tamblorin ..."}},
    {W::MW, "BBUpdate", P::HelpTag,
     {"Click to check for update...",
      "Cliquez ici pour vérifier les mises à jour disponibles...", "Nach Updates suchen ..."}},
    {W::MW, "BBPrefs", P::HelpTag,
     {"Click to get the preferences dialog...", "Cliquez ici pour régler les préférences...",
      "Einstellungen ..."}},
    {W::MW, "BBAbout", P::HelpTag,
     {"Click to get the About dialog Tamblorin",
      "Cliquez ici pour atteindre le dialogue À propos de Tamblorin", "Über Tamblorin"}},
    {W::MW, "BBRecents", P::HelpTag,
     {"Open a recent file", "Ouverture d'un fichier récent",
      "Öffnen Sie zuletzt geöffneten Dateien"}},
    {W::MW, "OvalIntant", P::HelpTag,
     {"Color under the cursor", "Couleur sous le curseur", "Farbe unter dem Mauszeiger"}},
    {W::MW, "OvalPerm", P::HelpTag,
     {"Flag of authorization", "Indicateur d'autorisation", "Indikator Ermächtigung"}},
    {W::MW, "BBMirror", P::HelpTag, {"Mirror effect", "Effet miroir", "Spiegel effekt"}},
    {W::MW, "RectColorToChange", P::HelpTag,
     {"Color to change", "Cliquez pour définir la couleur à changer", "Farbe zu ändern"}},
    {W::MW, "RectSubStitutionColor", P::HelpTag,
     {"Substitute color", "Cliquez pour définir la couleur de substitution", "Ersatzfarbe"}},
    {W::MW, "BBIndic", P::HelpTag,
     {"If enabled, changes the color to change by the color of substitution on the whole "
      "design",
      "Si activé, change la couleur à changer par la couleur de substituion sur tout le dessin",
      "Wenn aktiviert, ändert sich die Farbe zu ändern durch die FErsatzfarbe auf das gesamte "
      "Design ändern"}},
    {W::MW, "CSliderH1", P::HelpTag,
     {"Adjusting the color tolerance", "Réglage de la tolérance de couleur",
      "Einstellen der Farbe Toleranz"}},
    {W::MW, "RPickerMax", P::HelpTag,
     {"Lightest color", "Couleur la plus claire", "Hellsten Farbe"}},
    {W::MW, "RPicker", P::HelpTag, {"Median color", "Couleur médiane", "Median Farbe"}},
    {W::MW, "RPickerMin", P::HelpTag,
     {"Darker color", "Couleur la plus sombre", "Dunklere Farben"}},
    {W::MW, "LabelSizeX", P::HelpTag,
     {"Tool's width", "Largeur de l'outil", "Breite des Werkzeugs"}},
    {W::MW, "LabelSizeY", P::HelpTag,
     {"Tool's height", "Hauteur de outil", "Höhe des Werkzeugs"}},
    {W::MW, "BBEraseMask", P::HelpTag, {"Erase the mask", "Efface le masque", "Löscht der Maske"}},

    {W::AskForGenericName, "STNameChoice", P::Text,
     {"Choose a generic name for images in PNG format.",
      "Choisissez un nom générique pour les images au format PNG.",
      "Wählen Sie eine Gattungsbezeichnung für Bilder im PNG-Format."}},
    {W::AskForGenericName, "", P::Title,
     {"Choose the name", "Choisissez le nom", "Wählen Sie den Namen"}},

    {W::WVignette, "", P::Title,
     {"Choice of vignetting", "Choix du vignettage", "Wahl der Vignettierung"}},
    {W::WVignette, "CSliderH3", P::HelpTag,
     {"Choice of the radius of the corners", "Choix du rayon des coins",
      "Wahl des Radius der Ecken"}},
    {W::WVignette, "CSliderH2", P::HelpTag,
     {"Size of the non-masked part", "Taille de la partie non masquée",
      "Größe des nicht-maskierten Teil"}},
    {W::WVignette, "BBCircleSharp", P::HelpTag,
     {"Thumbnail circular sharp", "Vignette circulaire nette",
      "Vorschaubild kreisförmigen scharf"}},
    {W::WVignette, "BBCircleSmooth", P::HelpTag,
     {"Thumbnail circular fuzzy", "Vignette circulaire floue",
      "Vorschaubild kreisförmigen unscharf"}},
    {W::WVignette, "BBSquareSharp", P::HelpTag,
     {"Thumbnail square sharp", "Vignette carrée nette", "Vorschaubild quadrat scharf"}},
    {W::WVignette, "BBSquareSmooth", P::HelpTag,
     {"Thumbnail square fuzzy", "Vignette carrée floue", "Vorschaubild quadrat unscharf"}},
    {W::WVignette, "BBInvert", P::HelpTag,
     {"Click to reverse the mask", "Cliquez pour inverser le masque",
      "Klicken Sie auf die Maske umkehren"}},

    {W::WMirror, "", P::Title,
     {"Picture with mirror image", "Image avec mirroir", "Bild mit Spiegelbild"}},
    {W::WMirror, "CBSquize", P::Caption,
     {"Compress the reflection", "Comprimer le reflet", "Komprimieren die Reflexion"}},
    {W::WMirror, "XRectSubStitutionColor", P::HelpTag,
     {"Click to apply or not a color to exterior panels",
      "Cliquer pour appliquer ou non une couleur aux panneaux extérieurs",
      "Klicken Sie auf die Anwendung oder Nichtanwendung einer Farbe zu Außenverkleidungen"}},
    {W::WMirror, "CSliderV1", P::HelpTag,
     {"Height adjustment of the mirror effect", "Réglage de la hauteur de l'effet mirroir",
      "Höhenverstellung der Spiegel-Effekt"}},
    {W::WMirror, "CBSquize", P::HelpTag,
     {"Apply a compression effect to the image of the mirror",
      "Appliquer un effet de compression à l'image du miroir",
      "Tragen Sie eine Kompression Effekt auf das Bild des Spiegels"}},

    {W::WChooseColor, "", P::Title, {"Choice of color", "Choix de couleur", "Wahl der Farbe"}},
    {W::WChooseColor, "PBIndrawing", P::Caption,
     {"In the picture", "Dans l'image", "Auf dem Bild"}},
    {W::WChooseColor, "PBArbitrary", P::Caption, {"Arbitrary", "Arbitraire", "Willkürlich"}},
};
// Taken from the table itself, so a row can be added or removed without touching a count, and the
// array of values always has the same length.
constexpr std::size_t kWindowTextCount = std::size(kWindowTexts);
// Must equal the number of enumerators in EditorWindow, whose values 0 to 4 index the table of
// routines. A new window needs this raised as well, since operator[] of std::array does not check
// its index.
constexpr std::size_t kWindowCount = 5;

// The texts in the current language: element i belongs to kWindowTexts[i]. It returns a reference,
// so what SetLangageMask writes is what the two lookup functions read.
std::array<QString, kWindowTextCount>& windowValues()
{
    // Built at the first call with empty strings, which is why lookups before the first language
    // give empty texts and not an error.
    static std::array<QString, kWindowTextCount> values;
    return values;
}

// One slot for each EditorWindow, in enumerator order, which is also the order of the calls in
// SetLangageMask. An empty slot means that no routine is registered.
std::array<std::function<void()>, kWindowCount>& windowRoutines()
{
    // Being local to the function, the table is constructed on first use. A routine may therefore
    // be registered even while the static objects of another source file are being initialised.
    static std::array<std::function<void()>, kWindowCount> table;
    return table;
}

} // namespace

// Scans the whole table and keeps the window's rows in table order; WMirror, for example, gives
// five entries, the first being its Title with an empty control name. The result is a separate
// copy that does not follow a later change of language, so a window has to ask again each time its
// routine runs.
QList<WindowText> WindowTexts(EditorWindow window)
{
    QList<WindowText> texts;
    for (std::size_t i = 0; i < kWindowTextCount; ++i)
        if (kWindowTexts[i].window == window)
            texts.append({QString::fromLatin1(kWindowTexts[i].control), kWindowTexts[i].property,
                          windowValues()[i]});
    return texts;
}

// Finds a single text by window, control and property together. An empty control asks for a text
// of the window itself: WMirror, "" and Title give "Bild mit Spiegelbild" when the language is 2.
QString WindowTextOf(EditorWindow window, QStringView control, TextProperty property)
{
    // The first matching row wins, so a second row with the same window, control and property
    // would never be found here, although WindowTexts would still list it.
    for (std::size_t i = 0; i < kWindowTextCount; ++i) {
        const WindowRow& row = kWindowTexts[i];
        // The cheap enum comparisons come first, so names are compared only for rows of the right
        // window and property. Comparing with QLatin1String avoids building a QString for each
        // row.
        if (row.window == window && row.property == property &&
            control == QLatin1String(row.control))
            return windowValues()[i];
    }
    // Before the first language a row that exists also gives an empty text, so an empty result
    // alone does not prove that the row is absent.
    return {};
}

// A second registration for the same window replaces the first, and an empty function clears the
// slot. Nothing is called here: a window that registers after a language was applied gets its
// texts at the next SetLangageMask, unless it copies them itself.
void SetWindowLanguageRoutine(EditorWindow window, std::function<void()> routine)
{
    windowRoutines()[static_cast<std::size_t>(window)] = std::move(routine);
}

// Reads the language from RiravBasic::Langage and takes no argument, so Langage must be set before
// the call. Calling it again with the same language is harmless: it writes the same texts and runs
// the window routines once more.
void SetLangageMask()
{
    const int language = RiravBasic::Langage;
    // Must come before any indexing, as each text has just three entries and a negative number
    // would turn into a huge std::size_t below. Returning here leaves the texts of the previous
    // language in place.
    if (!localisation::IsKnownLanguage(language))
        return;
    const auto l = static_cast<std::size_t>(language);

    // Writes through the addresses held in kModuleTexts. StrAlreadyExist has no row there and is
    // composed by the next statement.
    localisation::ApplyTexts(kModuleTexts, language);
    StrAlreadyExist = QString::fromUtf8(kAlreadyExistStart[l]) + RiravBasic::EndOfLine() +
                      QString::fromUtf8(kAlreadyExistEnd[l]);

    // StrVignetteTitre is set above, so BBVignette takes this run's text.
    auto& values = windowValues();
    // Every value is rewritten in each run, so no text of the former language can remain in the
    // array.
    for (std::size_t i = 0; i < kWindowTextCount; ++i) {
        // A null pointer marks a row without a text of its own; an empty literal would not be null
        // and would give an empty text.
        const char* text = kWindowTexts[i].texts[l];
        // With language 1, the row of BBOpen gives "Ouvrir une image", while the row of BBVignette
        // has null and takes "Vignettage" from StrVignetteTitre.
        values[i] = text ? QString::fromUtf8(text) : StrVignetteTitre;
    }

    // Runs last, so a routine may read the texts of any window, not just its own. The loop looks
    // at the slots themselves: if a routine registers another window that comes later in
    // EditorWindow, that one is still called in this run. A routine must not call SetLangageMask,
    // which would start this loop again without end, nor replace its own slot while it is running.
    for (const auto& routine : windowRoutines())
        if (routine)
            routine();
}

} // namespace RiravMask
