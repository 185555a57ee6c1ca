/*
 * Two tests on key events for the till: whether a key is a bare Enter, and which printable text a
 * key types.
 */
#include "pages/kasir/till_key.h"

#include <QKeyEvent>
#include <algorithm>

namespace TillKey {

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QString typedText(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    const QString text = key->text();
    // Every character must print, so Tab or Backspace yields empty.
    const bool printable = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                                          [](QChar c) { return c.isPrint(); });
    return printable ? text : QString();
}

}  // namespace TillKey
