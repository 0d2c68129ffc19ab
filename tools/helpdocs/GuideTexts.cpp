/*
 * Holds the text of the Tamblorin user guide in English, French and German as plain data, ready
 * for code that turns each entry into a document. Each guide carries a PDF file name, a title, an
 * introduction and a list of sections, and each section is a heading with its body. The three
 * guides have the same nine sections in the same order, from opening a picture to undo and redo.
 * Nothing links the translations to one another, so a change in what the program does has to be
 * carried into all three by hand.
 */
#include "GuideTexts.h"

// Builds the whole list anew at each call and returns it by value, so a caller may change its copy
// without affecting the next call. There is no input and no state, and the order is fixed:
// English, French, German. A language is told by its place in the list or its file name, as no
// entry has a language field. The same facts recur in each language, such as the 14 PNG icons from
// 512 down to 16 pixels or the accepted file types, so search for a fact in all three guides
// before changing it.
QList<Guide> Guides()
{
    // Values are matched to fields by position, so swapping a title and an introduction would
    // still compile. The compiler joins neighbouring string pieces with nothing between them, so a
    // piece that ends in the middle of a sentence needs its own trailing space, or two words run
    // together. Line ends in this source do not reach the text; the one break inside a body is the
    // "\n\n" in the tools section, which starts a second paragraph there in each language. The
    // accented letters stand directly in the literals, so the file must stay in the encoding that
    // the compiler reads.
    return {
        {QStringLiteral("MacHelpTamblorinEnglish.pdf"),
         QStringLiteral("Tamblorin user guide"),
         QStringLiteral("Tamblorin makes a transparency mask for a picture and saves the result as a "
                        "family of icons. You open one picture, frame a square of it, pick the "
                        "colour to remove, set a tolerance and let Tamblorin build the mask. Every "
                        "edit can be undone. Hold the mouse over a button to read what it does, or "
                        "press the quick-help button for a guided tour."),
         {
             {QStringLiteral("Opening a picture"),
              QStringLiteral("Press the Open button and choose a picture: JPEG, PNG, GIF, BMP, "
                             "TIFF and PDF files are read, and PSD, PICT, JPEG 2000 and ICNS "
                             "files too; any other file opens as its icon. You can also drop a "
                             "JPG, BMP, PNG, TIFF, GIF or PCT file on the window, or choose one "
                             "of the recent files. When the current work has unsaved changes, "
                             "Tamblorin first asks whether to save them.")},
             {QStringLiteral("Cropping"),
              QStringLiteral("The picture is fitted into the square canvas and the largest centred "
                             "square is drawn as the crop frame. Drag the frame to move it, or its "
                             "top-left or bottom-right corner to resize it, then press the Crop "
                             "button or Return. The framed square becomes the working picture.")},
             {QStringLiteral("Picking the colour"),
              QStringLiteral("Switch the picker on and click the colour to remove in the picture. "
                             "The colour read-out shows its red, green and blue values, and the "
                             "swatches show the lowest and highest colours that the tolerance "
                             "accepts.")},
             {QStringLiteral("Tolerance"),
              QStringLiteral("The tolerance slider sets how far a colour may lie from the picked "
                             "one on each of the red, green and blue channels and still count as "
                             "the same colour. With the mouse over the slider, the \"+\" and \"-\" "
                             "keys move it to the next or previous mark. Start low, and raise it "
                             "and press Mask again until the background is caught.")},
             {QStringLiteral("Building the mask"),
              QStringLiteral("Press the Mask button: every pixel whose colour lies within the "
                             "tolerance becomes transparent, every other pixel stays opaque. "
                             "Pixels that were transparent already stay transparent. The mask can "
                             "then be inverted, softened (blur) or hardened (sharpen).")},
             {QStringLiteral("Tools"),
              QStringLiteral("Right-click the tool-kind button and choose in its menu: erase the "
                             "picture, erase the mask (the picture comes back) or paint with the "
                             "substitution colour. Click the shape button for a segment, an oval "
                             "or a rectangle, and set the width and height with the arrows. "
                             "Switch the tool on, then drag on the canvas; with the segment, click "
                             "the points of the line and click the last one again to end it.\n\n"
                             "With the picker on, a right click on the canvas takes the colour "
                             "there and offers what the tool kind can do at that point: erase "
                             "inside the tool or flood fill (erase picture), bring the picture "
                             "back inside the tool (erase mask), colour fill, colourise or colour "
                             "change (paint, once the colours are chosen).")},
             {QStringLiteral("Effects"),
              QStringLiteral("The Vignette dialog adds a round or square vignette, sharp or smooth, "
                             "with its aperture and corner radius. The Mirror dialog adds a "
                             "reflection below the picture with its height, an optional squeeze "
                             "and side panels in a substitution colour. Both show a preview before "
                             "you accept.")},
             {QStringLiteral("Saving the icons"),
              QStringLiteral("Press Save, choose a base name and a folder. Tamblorin writes 14 PNG "
                             "icons with transparency, from 512 down to 16 pixels, and a JPEG of "
                             "the picture and of its mask at each size. Before it replaces an "
                             "existing file it asks you, and you may tell it to stop asking.")},
             {QStringLiteral("Undo and redo"),
              QStringLiteral("Every edit is stored as an undo step. Use the Undo and Redo buttons to "
                             "go back and forth. The undo files are kept in a temporary folder and "
                             "deleted when you open another picture or quit.")},
         }},
        {QStringLiteral("MacHelpTamblorinFrench.pdf"),
         QStringLiteral("Guide de l'utilisateur de Tamblorin"),
         QStringLiteral("Tamblorin crée un masque de transparence pour une image et enregistre le "
                        "résultat sous forme d'une famille d'icônes. Vous ouvrez une image, en "
                        "cadrez un carré, choisissez la couleur à retirer, réglez une tolérance et "
                        "Tamblorin construit le masque. Chaque modification peut être annulée. "
                        "Laissez la souris sur un bouton pour lire son rôle, ou appuyez sur le "
                        "bouton d'aide rapide pour une visite guidée."),
         {
             {QStringLiteral("Ouvrir une image"),
              QStringLiteral("Appuyez sur le bouton Ouvrir et choisissez une image : les fichiers "
                             "JPEG, PNG, GIF, BMP, TIFF et PDF sont lus, ainsi que PSD, PICT, "
                             "JPEG 2000 et ICNS ; tout autre fichier s'ouvre comme son icône. Vous "
                             "pouvez aussi déposer un fichier JPG, BMP, PNG, TIFF, GIF ou PCT sur "
                             "la fenêtre, ou choisir un fichier récent. Si le travail en cours "
                             "n'est pas enregistré, Tamblorin vous demande d'abord s'il faut "
                             "l'enregistrer.")},
             {QStringLiteral("Recadrer"),
              QStringLiteral("L'image est ajustée au canevas carré et le plus grand carré centré est "
                             "dessiné comme cadre. Faites glisser le cadre pour le déplacer, ou son "
                             "coin supérieur gauche ou inférieur droit pour le redimensionner, "
                             "puis appuyez sur le bouton Recadrer ou sur Entrée. Le carré choisi "
                             "devient l'image de travail.")},
             {QStringLiteral("Choisir la couleur"),
              QStringLiteral("Activez la pipette et cliquez dans l'image sur la couleur à retirer. "
                             "L'affichage indique ses valeurs de rouge, vert et bleu, et les "
                             "pastilles montrent la couleur la plus basse et la plus haute que la "
                             "tolérance accepte.")},
             {QStringLiteral("Tolérance"),
              QStringLiteral("Le curseur de tolérance fixe l'écart permis sur chacun des canaux "
                             "rouge, vert et bleu par rapport à la couleur choisie. La souris sur "
                             "le curseur, les touches \"+\" et \"-\" le mènent au repère suivant ou "
                             "précédent. Commencez bas, puis augmentez et appuyez de nouveau sur "
                             "Masque jusqu'à ce que le fond soit pris.")},
             {QStringLiteral("Construire le masque"),
              QStringLiteral("Appuyez sur le bouton Masque : chaque pixel dont la couleur est dans la "
                             "tolérance devient transparent, les autres restent opaques. Les pixels "
                             "déjà transparents le restent. Le masque peut ensuite être inversé, "
                             "adouci (flou) ou durci (netteté).")},
             {QStringLiteral("Outils"),
              QStringLiteral("Faites un clic droit sur le bouton du genre d'outil et choisissez "
                             "dans son menu : effacer l'image, effacer le masque (l'image revient) "
                             "ou peindre avec la couleur de substitution. Cliquez sur le bouton de "
                             "forme pour un segment, un ovale ou un rectangle, et réglez la largeur "
                             "et la hauteur avec les flèches. Activez l'outil, puis faites glisser "
                             "la souris sur le canevas ; avec le segment, cliquez les points de la "
                             "ligne et cliquez de nouveau le dernier pour la finir.\n\n"
                             "Pipette active, un clic droit sur le canevas prend la couleur à cet "
                             "endroit et propose ce que le genre d'outil peut y faire : effacer "
                             "dans l'outil ou remplir (effacer l'image), faire revenir l'image dans "
                             "l'outil (effacer le masque), remplissage de couleur, colorisation ou "
                             "changement de couleur (peindre, une fois les couleurs choisies).")},
             {QStringLiteral("Effets"),
              QStringLiteral("Le dialogue Vignette ajoute une vignette ronde ou carrée, nette ou "
                             "douce, avec son ouverture et son rayon d'angle. Le dialogue Miroir "
                             "ajoute un reflet sous l'image avec sa hauteur, un écrasement "
                             "facultatif et des bandes latérales d'une couleur de substitution. "
                             "Les deux montrent un aperçu avant validation.")},
             {QStringLiteral("Enregistrer les icônes"),
              QStringLiteral("Appuyez sur Enregistrer, choisissez un nom générique et un dossier. "
                             "Tamblorin écrit 14 icônes PNG avec transparence, de 512 à 16 pixels, "
                             "ainsi qu'un JPEG de l'image et de son masque à chaque taille. Avant "
                             "de remplacer un fichier existant, il vous le demande, et vous pouvez "
                             "lui dire de ne plus demander.")},
             {QStringLiteral("Annuler et rétablir"),
              QStringLiteral("Chaque modification est gardée comme étape d'annulation. Les boutons "
                             "Annuler et Rétablir permettent d'aller et venir. Les fichiers "
                             "d'annulation sont gardés dans un dossier temporaire et effacés quand "
                             "vous ouvrez une autre image ou quittez.")},
         }},
        {QStringLiteral("MacHelpTamblorinGerman.pdf"),
         QStringLiteral("Tamblorin Benutzerhandbuch"),
         QStringLiteral("Tamblorin erstellt eine Transparenzmaske für ein Bild und speichert das "
                        "Ergebnis als Icon-Familie. Sie öffnen ein Bild, wählen ein Quadrat daraus, "
                        "nehmen die zu entfernende Farbe auf, stellen eine Toleranz ein, und "
                        "Tamblorin baut die Maske. Jede Bearbeitung lässt sich widerrufen. Halten "
                        "Sie die Maus über eine Taste, um ihre Aufgabe zu lesen, oder drücken Sie "
                        "die Schnellhilfe-Taste für eine Führung."),
         {
             {QStringLiteral("Ein Bild öffnen"),
              QStringLiteral("Drücken Sie die Taste Öffnen und wählen Sie ein Bild: JPEG-, PNG-, "
                             "GIF-, BMP-, TIFF- und PDF-Dateien werden gelesen, ebenso PSD, PICT, "
                             "JPEG 2000 und ICNS; jede andere Datei öffnet sich als ihr Icon. "
                             "Sie können auch eine JPG-, BMP-, PNG-, TIFF-, GIF- oder PCT-Datei "
                             "auf das Fenster ziehen oder eine zuletzt geöffnete Datei wählen. "
                             "Hat die aktuelle Arbeit ungesicherte Änderungen, fragt Tamblorin "
                             "zuerst, ob sie gesichert werden sollen.")},
             {QStringLiteral("Zuschneiden"),
              QStringLiteral("Das Bild wird in die quadratische Arbeitsfläche eingepasst, und das "
                             "größte zentrierte Quadrat wird als Rahmen gezeichnet. Ziehen Sie den "
                             "Rahmen, um ihn zu verschieben, oder seine linke obere oder rechte "
                             "untere Ecke, um seine Größe zu ändern; drücken Sie dann die Taste "
                             "Zuschneiden oder die Eingabetaste. Das Quadrat wird zum Arbeitsbild.")},
             {QStringLiteral("Die Farbe aufnehmen"),
              QStringLiteral("Schalten Sie die Pipette ein und klicken Sie im Bild auf die zu "
                             "entfernende Farbe. Die Anzeige nennt ihre Rot-, Grün- und Blauwerte, "
                             "und die Farbfelder zeigen die niedrigste und die höchste Farbe, die "
                             "die Toleranz zulässt.")},
             {QStringLiteral("Toleranz"),
              QStringLiteral("Der Toleranzregler legt fest, wie weit eine Farbe auf jedem der Kanäle "
                             "Rot, Grün und Blau von der aufgenommenen abweichen darf. Steht die "
                             "Maus über dem Regler, bringen ihn die Tasten \"+\" und \"-\" zur "
                             "nächsten oder vorigen Marke. Beginnen Sie niedrig, erhöhen Sie und "
                             "drücken Sie erneut Maske, bis der Hintergrund erfasst ist.")},
             {QStringLiteral("Die Maske bauen"),
              QStringLiteral("Drücken Sie die Taste Maske: Jedes Pixel, dessen Farbe innerhalb der "
                             "Toleranz liegt, wird transparent, alle anderen bleiben deckend. "
                             "Bereits transparente Pixel bleiben transparent. Die Maske lässt sich "
                             "danach umkehren, weichzeichnen oder schärfen.")},
             {QStringLiteral("Werkzeuge"),
              QStringLiteral("Ein Rechtsklick auf die Taste der Werkzeugart öffnet ihr Menü: Bild "
                             "radieren, Maske radieren (das Bild kommt zurück) oder mit der "
                             "Ersatzfarbe malen. Klicken Sie auf die Formtaste für Strecke, Oval "
                             "oder Rechteck, und stellen Sie Breite und Höhe mit den Pfeilen ein. "
                             "Schalten Sie das Werkzeug ein und ziehen Sie auf der Arbeitsfläche; "
                             "mit der Strecke klicken Sie die Punkte der Linie und zum Schluss "
                             "den letzten noch einmal.\n\n"
                             "Bei eingeschalteter Pipette nimmt ein Rechtsklick auf die "
                             "Arbeitsfläche die Farbe dort auf und bietet an, was die Werkzeugart "
                             "an dieser Stelle kann: im Werkzeug radieren oder füllen (Bild "
                             "radieren), das Bild im Werkzeug zurückholen (Maske radieren), "
                             "Farbfüllung, Einfärben oder Farbwechsel (malen, sobald die Farben "
                             "gewählt sind).")},
             {QStringLiteral("Effekte"),
              QStringLiteral("Der Dialog Vignette fügt eine runde oder eckige Vignette hinzu, scharf "
                             "oder weich, mit Öffnung und Eckenradius. Der Dialog Spiegel fügt "
                             "eine Spiegelung unter dem Bild hinzu, mit Höhe, wahlweiser Stauchung "
                             "und Seitenflächen in einer Ersatzfarbe. Beide zeigen eine Vorschau.")},
             {QStringLiteral("Die Icons sichern"),
              QStringLiteral("Drücken Sie Sichern, wählen Sie einen Grundnamen und einen Ordner. "
                             "Tamblorin schreibt 14 PNG-Icons mit Transparenz, von 512 bis 16 "
                             "Pixel, und zu jeder Größe ein JPEG des Bildes und seiner Maske. Bevor "
                             "eine vorhandene Datei ersetzt wird, fragt es nach; Sie können das "
                             "Fragen abstellen.")},
             {QStringLiteral("Widerrufen und wiederholen"),
              QStringLiteral("Jede Bearbeitung wird als Schritt gespeichert. Mit den Tasten "
                             "Widerrufen und Wiederholen gehen Sie vor und zurück. Die Dateien "
                             "dazu liegen in einem temporären Ordner und werden gelöscht, wenn Sie "
                             "ein anderes Bild öffnen oder das Programm beenden.")},
         }},
    };
}
