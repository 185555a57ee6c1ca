#pragma once

#include <QVariantMap>

#include "widgets/scaffold.h"

// Stands for a screen whose area is not built yet: its frame, title and a note.
class PlaceholderPage : public Scaffold {
    Q_OBJECT
public:
    PlaceholderPage(const QString& name, const QString& title, Scaffold::Menu menu,
                    const QVariantMap& args = {}, QWidget* parent = nullptr);
    QString pageName() const { return objectName(); }
    QVariantMap args() const { return m_args; }

private:
    QVariantMap m_args;
};
