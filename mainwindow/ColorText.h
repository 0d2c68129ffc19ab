#pragma once

#include <QRgb>
#include <QString>

// A colour as the read-out label shows it: red, green and blue in decimal,
// joined by commas ("255,128,0").
inline QString ColorText(QRgb c)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}
