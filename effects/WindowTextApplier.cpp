/*
 * Routes the entries of a language table to a window's title or to child widgets looked up by
 * object name.
 */
#include "WindowTextApplier.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

void ApplyWindowText(QWidget& window, const RiravMask::WindowText& text)
{
    using RiravMask::TextProperty;
    // An empty control name means the window itself, where only a title applies.
    if (text.control.isEmpty()) {
        if (text.property == TextProperty::Title)
            window.setWindowTitle(text.text);
        return;
    }
    QWidget* control = window.findChild<QWidget*>(text.control);
    if (!control)
        return;
    switch (text.property) {
    case TextProperty::HelpTag:
        control->setToolTip(text.text);
        break;
    // Both are handled alike: the widget's class picks the setter, and one that is neither label
    // nor button stays unchanged.
    case TextProperty::Text:
    case TextProperty::Caption:
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(text.text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text.text);
        break;
    case TextProperty::Title:
        break;
    }
}

void ApplyWindowTexts(QWidget& window, RiravMask::EditorWindow which)
{
    for (const RiravMask::WindowText& text : RiravMask::WindowTexts(which))
        ApplyWindowText(window, text);
}
