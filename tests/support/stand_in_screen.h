#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>

namespace TestSupport {

// Takes the place of a real screen in the tests of a screen that opens it: it
// keeps the name it was opened under and the arguments it was handed, and
// reaches for nothing (the real screen has tests of its own).
class StandInScreen : public QWidget {
    Q_OBJECT
public:
    StandInScreen(const QString& name, QVariantMap args);

    QString name() const { return objectName(); }
    QVariantMap args() const { return m_args; }

    // Registers a stand-in under each name, in place of the real screen, for
    // the rest of the test program.
    static void standInFor(const QStringList& names);

private:
    QVariantMap m_args;
};

}  // namespace TestSupport
