#pragma once

#include <QString>
#include <array>
#include <span>

// The shape shared by the text tables: one row per text, its three values in
// the order English, French, German.
namespace localisation {

constexpr int kLanguageCount = 3;

using Texts = std::array<const char*, kLanguageCount>;  // UTF-8

struct TextRow {
    QString* target;
    Texts texts;
};

constexpr bool IsKnownLanguage(int language)
{
    return language >= 0 && language < kLanguageCount;
}

// Writes the texts of language (0..2) into their targets.
inline void ApplyTexts(std::span<const TextRow> rows, int language)
{
    for (const TextRow& row : rows)
        *row.target = QString::fromUtf8(row.texts[static_cast<std::size_t>(language)]);
}

} // namespace localisation
