/*
 * Maps the system's language to a language code, converts between that code and a pop-up row, and
 * swaps Qt's own translation. The code starts as a decimal string that Val and Int turn into the
 * number kept in AutoLangage or RiravBasic::Langage. Choosing a row changes only Automatic and
 * Langage; the texts follow when RiravBasic::SetLangage runs, which in turn calls
 * InstallQtTranslations here.
 */
#include "AutoLangModule.h"

#include "RiravBasic.h"
#include "localisation/LanguageTable.h"
#include "platform/core/Truncate.h"
#include "platform/core/Val.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace AutoLangModule {

int AutoLangage = 0;
bool Automatic = false;

QString kAutoLangage(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return QStringLiteral("0");
    // Only the first entry counts and its region is ignored: "fr-CA" gives "1", while the list
    // "es-ES", "fr-FR" gives "0".
    switch (QLocale(uiLanguages.first()).language()) {
    case QLocale::French:
        return QStringLiteral("1");
    case QLocale::German:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

QString kAutoLangage()
{
    return kAutoLangage(QLocale::system().uiLanguages());
}

int GetAutomaticLangage()
{
    AutoLangage = platform::Int(platform::Val(kAutoLangage()));
    Automatic = true;
    return AutoLangage;
}

QStringList PrefsLangageRows()
{
    return {RiravBasic::AutomaticLangage, RiravBasic::EnglishLangage, RiravBasic::FrenchLangage,
            RiravBasic::GermanLangage};
}

int PrefsLangageRow(bool automatic, int langage)
{
    if (automatic)
        return 0;
    // Row 0 is Automatic, so each code sits one row lower: code 2 gives row 3, code 3 gives -1.
    return localisation::IsKnownLanguage(langage) ? langage + 1 : -1;
}

bool ChoosePrefsLangageRow(int row)
{
    if (row == 0) {
        Automatic = true;
        RiravBasic::Langage = platform::Int(platform::Val(kAutoLangage()));
        return true;
    }
    if (row >= 1 && row <= localisation::kLanguageCount) {
        Automatic = false;
        RiravBasic::Langage = row - 1;
        return true;
    }
    return false;
}

namespace {
PrefsLangagePopupFiller& popupFiller()
{
    // Built at the first call, so a registration during static initialisation already finds it
    // constructed.
    static PrefsLangagePopupFiller filler;
    return filler;
}
} // namespace

void SetPrefsLangagePopupFiller(PrefsLangagePopupFiller filler)
{
    popupFiller() = std::move(filler);
}

void SetPrefsLangage()
{
    if (popupFiller())
        popupFiller()(PrefsLangageRows(), PrefsLangageRow(Automatic, RiravBasic::Langage));
}

bool InstallQtTranslations(int language)
{
    // The QPointer becomes null when the application deletes the translator, so a later call
    // cannot delete it twice.
    static QPointer<QTranslator> installed;  // owned by the application
    // Indexed by the language code, so the order must match that of localisation::Texts; the range
    // check below guards the index.
    static const QLocale::Language kLanguages[] = {QLocale::English, QLocale::French,
                                                   QLocale::German};
    if (!localisation::IsKnownLanguage(language))
        return installed;
    const QLocale::Language wanted = kLanguages[language];
    // The system's own variant when it speaks that language (en_GB keeps its dates).
    QLocale::setDefault(QLocale::system().language() == wanted ? QLocale::system() : QLocale(wanted));

    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The old translation goes before the English return and before the load, so neither English
    // nor a failed load leaves the previous language installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (wanted == QLocale::English)
        return false;  // Qt's own texts are English
    auto* translator = new QTranslator(app);
    // The name "fr_FR" is cut to "fr", which gives qtbase_fr.
    if (!translator->load(QStringLiteral("qtbase_") + QLocale(wanted).name().left(2),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace AutoLangModule
