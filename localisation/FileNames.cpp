#include "RiravBasic.h"

// A name is split at every "."; empty fields count, so "a..b" has three.
namespace RiravBasic {

QString GetExtension(const QString& name)
{
    const qsizetype lastDot = name.lastIndexOf(u'.');
    return lastDot < 0 ? QString() : name.mid(lastDot + 1);
}

QString GetNameWithoutExtension(const QString& name)
{
    const qsizetype lastDot = name.lastIndexOf(u'.');
    if (lastDot < 0)
        return {};
    QString rest = name.left(lastDot);
    rest.remove(u'.');
    return rest;
}

} // namespace RiravBasic
