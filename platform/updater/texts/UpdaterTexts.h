#pragma once

#include <QString>

// The updater's own texts in English, French and German. The language is the
// one the program chose for itself, given by the default locale
// (QLocale::setDefault); any other language reads English. Texts with %1, %2
// are completed by the caller with QString::arg.
namespace updateframework {

enum class Text {
    // The host side.
    NotLoaded,
    NoUpdater,
    // The configuration.
    NoConfigFile,
    ConfigUnreadable,
    NoFeedAddress,
    FeedAddressNotHttps,
    // The feed.
    FeedUnreadable,
    NotAnRssFeed,
    FeedWithoutChannel,
    // The signature.
    SignatureNotBase64,
    KeyUnreadable,
    RsaKeyTooShort,
    KeyOfUnknownKind,
    SignatureCheckCannotStart,
    SignatureMismatch,
    // Saving a download.
    FolderCannotBeMade,
    DownloadCannotBeSaved,
    // The course of a check.
    NoProgramVersion,
    CheckingAt,
    RefusedNotHttps,
    CertificatesUnreadable,
    FeedTooLarge,
    DownloadTooLarge,
    FeedCannotBeFetched,
    DownloadCannotBeFetched,
    FeedNotFromHttps,
    DownloadNotFromHttps,
    NewestVersion,
    VersionAvailable,
    NoPublicKey,
    Downloading,
    DownloadWrongSize,
    DownloadBadSignature,
    DownloadSaved,
    // The window.
    WindowTitle,
    DownloadButton,
    ReleaseNotesButton,
    CloseButton,
    Count
};

// The text in the program's language.
QString Tr(Text id);

} // namespace updateframework
