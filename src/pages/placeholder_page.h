#pragma once

#include <QVariantMap>
#include <QWidget>

// Stands for a screen whose area is not built yet: its title bar and a note.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString& name, const QString& title, const QVariantMap& args = {},
                    QWidget* parent = nullptr);
    QString pageName() const { return objectName(); }
    QVariantMap args() const { return m_args; }

private:
    QVariantMap m_args;
};
