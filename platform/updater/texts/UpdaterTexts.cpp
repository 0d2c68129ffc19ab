/*
 * Turns a Text value into a sentence in the program's current language by looking it up in one
 * constant table. The enum value picks the row and the default locale picks the column, with
 * English as the fallback. Nothing is cached between calls, so a change of the default locale
 * takes effect at the next call. Texts already handed out do not change, which is why a widget has
 * to ask for its texts again after a language change, as UpdateWindow does.
 */
#include "platform/updater/texts/UpdaterTexts.h"

#include <QLocale>
#include <array>

namespace updateframework {

// The id must be a real text: Count is one past the last row and would read beyond the table.
// Place markers come back unfilled, and the caller has to supply as many values as the row has
// markers. For VersionAvailable, the values 2.1, 2.0 and an empty third one give "Version 2.1 is
// available; you have version 2.0." followed by a line break.
QString Tr(Text id)
{
    using Row = std::array<const char*, 3>;  // English, French, German (UTF-8)
    // Rows stand in the order of the Text enum, since the enum value is used directly as the
    // index: NotLoaded is row 0 and CloseButton is row 37. A new text therefore needs its enum
    // value and its row at the same position. The three strings of a row must carry the same
    // markers with the same meaning, because the caller fills them without knowing the language; a
    // translation may place them in another order, as arg goes by number. The text for NoPublicKey
    // begins with two line breaks so that it can follow another text as a paragraph of its own.
    static constexpr Row kTexts[] = {
        {"The update framework is not loaded.", "Le module de mise à jour n'est pas chargé.",
         "Das Update-Modul ist nicht geladen."},
        {"The update framework made no updater.", "Le module de mise à jour n'a pas démarré.",
         "Das Update-Modul ist nicht gestartet."},
        {"The updater has no configuration file (%1).",
         "Le module de mise à jour n'a pas de fichier de réglages (%1).",
         "Dem Update-Modul fehlt die Einstellungsdatei (%1)."},
        {"The updater's configuration file cannot be read (%1).",
         "Le fichier de réglages des mises à jour est illisible (%1).",
         "Die Einstellungsdatei der Updates kann nicht gelesen werden (%1)."},
        {"No update feed address is configured.",
         "Aucune adresse de flux de mises à jour n'est réglée.",
         "Es ist keine Adresse für den Update-Feed eingestellt."},
        {"The update feed address must be an https:// address: %1",
         "L'adresse du flux de mises à jour doit être une adresse https:// : %1",
         "Die Adresse des Update-Feeds muss eine https://-Adresse sein: %1"},
        {"The update feed cannot be read: %1 (line %2).",
         "Le flux de mises à jour est illisible : %1 (ligne %2).",
         "Der Update-Feed kann nicht gelesen werden: %1 (Zeile %2)."},
        {"the document is not an RSS feed", "le document n'est pas un flux RSS",
         "das Dokument ist kein RSS-Feed"},
        {"the feed has no channel", "le flux n'a pas de canal", "der Feed hat keinen Kanal"},
        {"The signature is not valid base64.", "La signature n'est pas en base64 valide.",
         "Die Signatur ist kein gültiges Base64."},
        {"The public key cannot be read.", "La clé publique est illisible.",
         "Der öffentliche Schlüssel kann nicht gelesen werden."},
        {"The RSA public key is shorter than 2048 bits.",
         "La clé publique RSA a moins de 2048 bits.",
         "Der öffentliche RSA-Schlüssel hat weniger als 2048 Bit."},
        {"The public key is neither Ed25519 nor RSA.",
         "La clé publique n'est ni Ed25519 ni RSA.",
         "Der öffentliche Schlüssel ist weder Ed25519 noch RSA."},
        {"The signature check cannot start.", "La vérification de la signature ne peut pas commencer.",
         "Die Prüfung der Signatur kann nicht beginnen."},
        {"The signature does not match the download.",
         "La signature ne correspond pas au téléchargement.",
         "Die Signatur passt nicht zum Download."},
        {"The folder %1 cannot be made.", "Le dossier %1 ne peut pas être créé.",
         "Der Ordner %1 kann nicht angelegt werden."},
        {"The download cannot be saved as %1: %2.",
         "Le téléchargement ne peut pas être enregistré sous %1 : %2.",
         "Der Download kann nicht als %1 gesichert werden: %2."},
        {"The program does not tell its version.", "Le programme n'indique pas sa version.",
         "Das Programm nennt seine Version nicht."},
        {"Checking for updates at %1…", "Recherche des mises à jour à %1…",
         "Suche nach Updates bei %1…"},
        {"Refused: %1 is not an https:// address.", "Refusé : %1 n'est pas une adresse https://.",
         "Abgelehnt: %1 ist keine https://-Adresse."},
        {"The certificates in %1 cannot be read.", "Les certificats de %1 sont illisibles.",
         "Die Zertifikate in %1 können nicht gelesen werden."},
        {"The update feed is larger than announced; it was discarded.",
         "Le flux de mises à jour est plus grand qu'annoncé ; il a été rejeté.",
         "Der Update-Feed ist größer als angekündigt; er wurde verworfen."},
        {"The download is larger than announced; it was discarded.",
         "Le téléchargement est plus grand qu'annoncé ; il a été rejeté.",
         "Der Download ist größer als angekündigt; er wurde verworfen."},
        {"The update feed cannot be fetched: %1",
         "Le flux de mises à jour ne peut pas être obtenu : %1",
         "Der Update-Feed kann nicht abgerufen werden: %1"},
        {"The download cannot be fetched: %1", "Le téléchargement ne peut pas être obtenu : %1",
         "Der Download kann nicht abgerufen werden: %1"},
        {"The update feed came from %1, which is not an https:// address.",
         "Le flux de mises à jour vient de %1, qui n'est pas une adresse https://.",
         "Der Update-Feed kam von %1, das ist keine https://-Adresse."},
        {"The download came from %1, which is not an https:// address.",
         "Le téléchargement vient de %1, qui n'est pas une adresse https://.",
         "Der Download kam von %1, das ist keine https://-Adresse."},
        {"You have the newest version (%1).", "Vous avez la version la plus récente (%1).",
         "Sie haben die neueste Version (%1)."},
        {"Version %1 is available; you have version %2.\n%3",
         "La version %1 est disponible ; vous avez la version %2.\n%3",
         "Version %1 ist erhältlich; Sie haben Version %2.\n%3"},
        {"\n\nNo public key is configured to check the download's signature, so it cannot be "
         "downloaded here.",
         "\n\nAucune clé publique n'est réglée pour vérifier la signature du téléchargement : il "
         "ne peut donc pas être téléchargé ici.",
         "\n\nEs ist kein öffentlicher Schlüssel zur Prüfung der Signatur eingestellt; der "
         "Download ist deshalb hier nicht möglich."},
        {"Downloading version %1…", "Téléchargement de la version %1…",
         "Version %1 wird geladen…"},
        {"The download has %1 bytes instead of the %2 announced; it was discarded and nothing was "
         "saved.",
         "Le téléchargement a %1 octets au lieu des %2 annoncés ; il a été rejeté et rien n'a été "
         "enregistré.",
         "Der Download hat %1 Byte statt der angekündigten %2; er wurde verworfen, nichts wurde "
         "gesichert."},
        {"The download failed its signature check and was discarded; nothing was saved.\n%1",
         "Le téléchargement a échoué à la vérification de sa signature et a été rejeté ; rien "
         "n'a été enregistré.\n%1",
         "Der Download hat die Prüfung der Signatur nicht bestanden und wurde verworfen; nichts "
         "wurde gesichert.\n%1"},
        {"Version %1 was downloaded and its signature checked.\nIt was saved as %2.\nIt has not "
         "been opened, run or installed: quit the program before you install it.",
         "La version %1 a été téléchargée et sa signature vérifiée.\nElle a été enregistrée sous "
         "%2.\nElle n'a été ni ouverte, ni lancée, ni installée : quittez le programme avant de "
         "l'installer.",
         "Version %1 wurde geladen und ihre Signatur geprüft.\nSie wurde als %2 gesichert.\nSie "
         "wurde weder geöffnet noch ausgeführt noch installiert: Beenden Sie das Programm, bevor "
         "Sie sie installieren."},
        {"Software update", "Mise à jour du logiciel", "Software-Update"},
        {"Download", "Télécharger", "Laden"},
        {"Release notes", "Notes de version", "Versionshinweise"},
        {"Close", "Fermer", "Schließen"},
    };
    // Stops the build when a row is added or removed without its enum value, or the other way
    // round. It compares only the counts, so two swapped rows would still compile and show the
    // wrong message; the order has to be kept by hand. Count must stay the last enum value for
    // this to work.
    static_assert(std::size(kTexts) == static_cast<std::size_t>(Text::Count));
    // Column 0 is English and stays chosen unless a case below matches. A further language needs a
    // longer Row, a string in each row and a case here; a row left short would hold a null pointer
    // there, which reads as an empty text.
    std::size_t language = 0;
    // A default-constructed QLocale is the one given to QLocale::setDefault, or the system's if
    // none was given. Only the language counts and not the country, so Austrian and Swiss German
    // both read column 2 and Canadian French reads column 1.
    switch (QLocale().language()) {
    case QLocale::French: language = 1; break;
    case QLocale::German: language = 2; break;
    default: break;
    }
    // The literals hold accented letters, typographic dots and umlauts as UTF-8 bytes, so they
    // must be decoded as such; a Latin-1 conversion would turn each of these characters into two
    // or more wrong ones. The result is a string of its own, which the caller may change or
    // complete freely.
    return QString::fromUtf8(kTexts[static_cast<std::size_t>(id)][language]);
}

} // namespace updateframework
